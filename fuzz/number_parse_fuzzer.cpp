// Any byte string through the number parse, read both as UTF-8 (invalid
// sequences included) and as raw UTF-16. An accepted text's number text must
// parse back to the same double, bit for bit; a NaN only to a NaN.
#include "calculate/number.h"
#include "request/numberparse.h"

#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void checkRoundTrip(const QString& text)
{
    const std::optional<double> value = request::parseNumber(text);
    if (!value) {
        return;
    }
    const std::string printed = calculate::numberText(*value);
    const std::optional<double> again = request::parseNumber(QString::fromStdString(printed));
    if (!again) {
        std::fprintf(stderr, "number text \"%s\" of an accepted input does not parse\n", printed.c_str());
        std::abort();
    }
    const bool same = std::isnan(*value)
        ? std::isnan(*again)
        : std::bit_cast<std::uint64_t>(*value) == std::bit_cast<std::uint64_t>(*again);
    if (!same) {
        std::fprintf(
            stderr, "number text \"%s\" reads back as %a instead of %a\n", printed.c_str(), *again, *value);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    checkRoundTrip(QString::fromUtf8(chars, static_cast<qsizetype>(size)));

    QString utf16(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(utf16.data(), data, (size / 2) * 2);
    checkRoundTrip(utf16);
    return 0;
}
