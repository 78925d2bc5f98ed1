/*
 * Asks Qt's own markup test first, so escaping touches only text that looks like rich text.
 */
#include "frontend/plaintext.h"

#include <QTextDocument>

namespace frontend {

QString plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace frontend
