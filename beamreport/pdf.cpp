/*
 * Makes the whole PDF in memory before replacing the file at the path; the two report overloads
 * build a Document and go through the same writer.
 */
#include "beamreport/pdf.h"

#include "report/safefile.h"

#include <QDir>

namespace beamreport {

std::optional<QString> writePdf(const QString& path, const Document& document, PageSize size)
{
    QString error;
    const QByteArray bytes = pdfBytes(document, size, &error);
    // No bytes means the PDF failed; returning here leaves a file already at path as it was.
    if (bytes.isEmpty()) {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error);
    }
    if (const auto failed = safefile::replaceFile(path, bytes)) {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), failed->reason);
    }
    return std::nullopt;
}

std::optional<QString> writePdf(const QString& path, const AnyBeamReport& report, PageSize size)
{
    return writePdf(path, anyBeamDocument(report), size);
}

std::optional<QString> writePdf(const QString& path, const FormReport& report, PageSize size)
{
    return writePdf(path, formDocument(report), size);
}

} // namespace beamreport
