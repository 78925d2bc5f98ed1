#pragma once

// poppler's pdfinfo, pdftotext and pdffonts on a PDF file; the tests that
// read PDF skip, saying so, where they are not installed.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace pdftest {

inline bool havePoppler()
{
    for (const char* tool : { "pdfinfo", "pdftotext", "pdffonts" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            return false;
        }
    }
    return true;
}

inline const char* const noPoppler =
    "pdfinfo, pdftotext and pdffonts are not installed (Debian: poppler-utils); the PDF is not read back";

inline QString output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Info {
    int pages = 0;
    QString size; // "595 x 842"
};

inline Info info(const QString& pdf)
{
    const QString text = output(QStringLiteral("pdfinfo"), { pdf });
    Info out;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    out.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)")).match(text);
    out.size = size.hasMatch() ? size.captured(1) : QString();
    return out;
}

// The text of one page (from 1), or of all with page 0, as pdftotext reads
// it in reading order.
inline QString text(const QString& pdf, int page = 0)
{
    QStringList args;
    if (page > 0) {
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    }
    return output(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

// The fonts of the file that are not embedded, by name; "none" is an empty list.
inline QStringList fontsNotEmbedded(const QString& pdf, int* fonts = nullptr)
{
    const QStringList lines = output(QStringLiteral("pdffonts"), { pdf }).split(QLatin1Char('\n'));
    QStringList missing;
    int n = 0;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cols =
            lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (cols.size() < 6) {
            continue;
        }
        ++n;
        // name type... encoding emb sub uni object ID: emb is fifth from the end.
        if (cols[cols.size() - 5] != QLatin1String("yes")) {
            missing << cols.first();
        }
    }
    if (fonts) {
        *fonts = n;
    }
    return missing;
}

} // namespace pdftest
