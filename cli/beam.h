#pragma once

#include "request/calcrequest.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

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

// The texts as given, before anything is read from them, and the texts of
// the batch columns passed through unread (--keep-columns), in the file's
// order.
struct Beam {
    std::array<QString, columnCount> texts;
    std::vector<QString> kept;
};

// The support text the request knows for none or free, pin and fix in any
// letter case, blanks around them ignored: "None", "Pin", "Fix". Any other
// text is handed on unchanged, and the request refuses it.
QString supportChoice(const QString& given);

// The request's inputs. With decimalComma the comma of a number that holds
// one comma and no point reads as its decimal point ("1,5" is 1.5); any
// other text, and the supports, are handed on as given.
request::CalcInputs calcInputs(const Beam& beam, bool decimalComma = false);

// Whether a beam reads from B: A fixed and B pinned or free, the cases whose
// L1 and x are measured from B, whose R1 is the reaction at B and R2 the one
// at A, and whose couple is positive clockwise. A computed record says it;
// otherwise the supports as given do, and none where a support is not one
// the command line knows.
std::optional<bool> readsFromB(const Beam& beam, const request::CalcRecord& record);

// "from B" or "from A".
const char* readingText(bool fromB);

// The line on standard error that says how a beam that reads from B reads:
// "A is fixed and B pinned: L1 and x are measured from B, ...".
QString readingNote(const Beam& beam);

} // namespace cli
