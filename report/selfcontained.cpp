#include "report/selfcontained.h"

#include <QRegularExpression>

namespace report {

namespace {

const QString stylesheetLink = QStringLiteral("<link rel=\"stylesheet\" href=\"print.css\">");

// The stylesheet's own lines inside a style element. A "</style" in the
// sheet would end the element early; "<\/" reads the same to CSS.
QStringList styleElement(const QByteArray& stylesheet)
{
    QString css = QString::fromUtf8(stylesheet);
    css.replace(QRegularExpression(QStringLiteral("</(style)"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral("<\\/\\1"));
    QStringList sheet = css.split(QLatin1Char('\n'));
    for (QString& line : sheet) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    if (!sheet.isEmpty() && sheet.last().isEmpty()) {
        sheet.removeLast();
    }
    return QStringList { QStringLiteral("<style>") } + sheet + QStringList { QStringLiteral("</style>") };
}

} // namespace

QStringList selfContainedLines(const ReportData& data, const EmbeddedAssets& assets)
{
    ReportData linked = data;
    if (assets.modelPicture.isEmpty()) {
        linked.modelPicture.clear();
    }
    const QStringList lines = reportLines(linked);

    const QString dataUrl = QStringLiteral("src=\"data:image/png;base64,")
        + QString::fromLatin1(assets.modelPicture.toBase64()) + QLatin1Char('"');
    // The picture reference is one quoted attribute value with its quotes
    // escaped inside, so the first src="..." is the whole of it.
    static const QRegularExpression src(QStringLiteral("src=\"[^\"]*\""));

    QStringList out;
    out.reserve(lines.size() + 400);
    for (const QString& line : lines) {
        if (line == stylesheetLink) {
            out << styleElement(assets.stylesheet);
        } else if (!assets.modelPicture.isEmpty() && line.startsWith(QLatin1String("<img "))) {
            QString img = line;
            out << img.replace(src, dataUrl);
        } else {
            out << line;
        }
    }
    return out;
}

} // namespace report
