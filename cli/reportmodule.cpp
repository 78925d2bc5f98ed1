/*
 * Keeps the report module's entry points for the rest of the program and uses them to write the
 * requested reports. setReportModule must run before reportModule is asked, or the answer is the
 * default reason.
 */
#include "cli/reportmodule.h"

#include "cli/batch.h"
#include "cli/output.h"
#include "cli/outputfile.h"
#include "report/report.h"

namespace cli {

namespace {
// Borrowed, not owned: nothing here frees it.
const ReportModule* loaded = nullptr;
QString notLoaded = QStringLiteral("the report module was not loaded");
} // namespace

void setReportModule(const ReportModule* module, const QString& whyNot)
{
    loaded = module;
    notLoaded = whyNot;
}

const ReportModule* reportModule(QString* whyNot)
{
    // The reason is filled in only when there is no module; otherwise the caller's string stays
    // untouched.
    if (!loaded && whyNot) {
        *whyNot = notLoaded;
    }
    return loaded;
}

int writeReports(const ReportModule& module, const ReportInput& input, const QByteArray& htmlPath,
    const QByteArray& pdfPath)
{
    if (!htmlPath.isEmpty()) {
        if (const std::optional<QString> failed =
                writeNamedFile(htmlPath, report::reportBytes(module.html(input)))) {
            printMessage(stderr, *failed);
            return Failed;
        }
    }
    // Reached only once any HTML is written, so a PDF failure leaves that file in place.
    if (!pdfPath.isEmpty()) {
        QString error;
        const QByteArray bytes = module.pdf(input, &error);
        if (bytes.isEmpty()) {
            printMessage(stderr, QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(pdfPath), error));
            return Failed;
        }
        if (const std::optional<QString> failed = writeNamedFile(pdfPath, bytes)) {
            printMessage(stderr, *failed);
            return Failed;
        }
    }
    return Computed;
}

} // namespace cli
