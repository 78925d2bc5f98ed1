// The case-file reader with any bytes: it gives a case or a one-sentence
// reason, never both and never neither; a case it gives is one the window
// can save and read back as the same case.
#include "request/casefile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const request::CaseFileRead read = request::readCaseFile(bytes);
    if (read.file.has_value() == !read.error.isEmpty()) {
        fail("a case and a reason, or neither");
    }
    if (!read.file) {
        if (read.error.contains(QLatin1Char('\n')) || read.error.contains(QChar(0))) {
            fail("the reason is not one line of text");
        }
        return 0;
    }
    const request::CaseFileRead again = request::readCaseFile(request::caseFileBytes(*read.file));
    if (!again.file) {
        fail("a case read is not read back once saved");
    }
    if (!(*again.file == *read.file)) {
        fail("a case saved and read back is another case");
    }
    return 0;
}
