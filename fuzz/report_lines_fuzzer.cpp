// The report line builder with arbitrary texts: any bytes as UTF-8, lists
// shorter or longer than their counts. The document has 72 lines plus one per
// non-empty auxiliary formula, and the picture reference stays one quoted
// attribute value whatever the paths hold.
#include "report/report.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes at most 64 bytes from the input. Once the input is used up each call gives an empty text,
// so short inputs also cover empty fields.
QString text(FuzzedDataProvider& in)
{
    const std::string bytes = in.ConsumeRandomLengthString(64);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Aborts, so that libFuzzer counts the broken rule as a crash and keeps the input.
void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    report::ReportData d;
    for (request::Labelled l : request::labelledInputs) {
        d.record.setLabelled(l, text(in));
    }
    for (request::Quantity q : request::quantities) {
        // A braced list is evaluated left to right, so the same bytes fill the same members on
        // each compiler.
        d.record.setResult(q, { text(in), text(in), {}, {}, {} });
    }
    int auxiliary = 0;
    for (request::Auxiliary a : request::auxiliaries) {
        d.record.setAuxiliary(a, text(in));
        // Counted from what the record holds after the set, which is what the line builder reads.
        auxiliary += d.record.auxiliary(a).isEmpty() ? 0 : 1;
    }
    d.modelPicture = text(in);
    d.baseDir = text(in);

    const QStringList lines = report::reportLines(d);
    // 48 fixed lines plus a formula and a reading for each quantity: 48 + 2 * 12 = 72. Project
    // texts, note and diagrams stay unset because they would add lines.
    if (lines.size() != 72 + auxiliary) {
        fail("wrong number of report lines");
    }
    const QString document = lines.join(QLatin1Char('\n'));
    for (request::Quantity q : request::quantities) {
        if (!document.contains(d.record.result(q).text)) {
            fail("a result text is missing from the report");
        }
    }

    const QString ref = report::pictureReference(d.baseDir, d.modelPicture);
    if (d.modelPicture.isEmpty() != ref.isNull()) {
        fail("picture reference present without a picture, or missing with one");
    }
    if (!ref.isNull()) {
        // The size comes first: a lone quote would pass as both start and end.
        if (ref.size() < 2 || !ref.startsWith(QLatin1Char('"')) || !ref.endsWith(QLatin1Char('"'))) {
            fail("picture reference is not quoted");
        }
        const QString inner = ref.mid(1, ref.size() - 2);
        // "&" is not in the list, since the reference itself writes it as "&amp;".
        for (const QChar c : { u'"', u'<', u'>', u'#', u'?' }) {
            if (inner.contains(c)) {
                fail("picture reference carries an unescaped special character");
            }
        }
        if (!lines.contains(QStringLiteral("<img src=") + ref + QStringLiteral(" />"))) {
            fail("the picture line does not carry the picture reference");
        }
    }
    const QString path = report::reportPath(d.baseDir);
    if (!path.endsWith(QStringLiteral("report.html"))) {
        fail("report path does not name report.html");
    }
    return 0;
}
