#pragma once

#include "request/calcrequest.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// One beam as the command line or a line of a batch file gives it, and the
// request the beam makes.
namespace cli {

// The thirteen inputs in their column order: the supports A and B, then the
// eleven fields of the form.
inline constexpr std::size_t columnCount = 13;

// "A", "B", "W", "x", ..., "E".
const char* columnName(std::size_t column);

// The column of a name, matched exactly ("W" is not "w"); none for a name of
// no input.
std::optional<std::size_t> columnNamed(QStringView name);

// The loads and the third segment may be left out; they read as "0".
bool columnMayBeLeftOut(std::size_t column);

// The texts as given, before anything is read from them.
struct Beam {
    std::array<QString, columnCount> texts;
};

// The support text the request knows for none or free, pin and fix in any
// letter case, blanks around them ignored: "None", "Pin", "Fix". Any other
// text is handed on unchanged, and the request refuses it.
QString supportChoice(const QString& given);

request::CalcInputs calcInputs(const Beam& beam);

} // namespace cli
