#include "frontend/beamreport.h"

#include "frontend/beamdiagram.h"
#include "frontend/beamscreen.h"
#include "request/precision.h"

#include <QDate>

namespace frontend {

namespace {

QString escaped(const QString& text)
{
    QString plain;
    for (const QChar c : text) {
        plain += c.unicode() < 0x20 && c != QLatin1Char('\n') ? QChar(0xfffd) : c;
    }
    QString html = plain.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<bdi>") + html + QStringLiteral("</bdi>");
}

QString number(double v)
{
    return request::significantText(v, 4);
}

QString cell(const QString& text)
{
    return QStringLiteral("<td>") + text + QStringLiteral("</td>");
}

QString header(const QStringList& names)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& n : names) {
        row += QStringLiteral("<th>") + n.toHtmlEscaped() + QStringLiteral("</th>");
    }
    return row + QStringLiteral("</tr>");
}

QString withUnit(const QString& name, const QString& unit)
{
    return unit.isEmpty() ? name : name + QStringLiteral(" (") + unit + QLatin1Char(')');
}

QString place(const request::ShownExtreme& e)
{
    return e.to > e.x ? number(e.x) + QStringLiteral(" to ") + number(e.to) : number(e.x);
}

} // namespace

QStringList beamReportLines(const BeamScreen& screen)
{
    if (!screen.shown() || !screen.analysis()) {
        return {};
    }
    const request::BeamRequest beam = screen.request();
    const request::Shown& shown = *screen.shown();
    const request::DisplayUnits& u = shown.units;
    QStringList lines;
    lines << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"en\">")
          << QStringLiteral("<head>") << QStringLiteral("<meta charset=\"utf-8\">")
          << QStringLiteral("<title>Beam report</title>")
          << QStringLiteral("<style>body{font-family:sans-serif;margin:2em;max-width:60em}"
                            "table{border-collapse:collapse;margin:0.5em 0 1.5em}"
                            "th,td{border:1px solid #999;padding:2px 8px;text-align:right}"
                            "th{background:#eee}tr{break-inside:avoid}"
                            ".drawing{break-inside:avoid}</style>")
          << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<h1>Beam</h1>");
    const std::pair<const char*, const QString*> parts[] = { { "Project", &beam.project },
        { "Title", &beam.title }, { "Engineer", &beam.engineer }, { "Note", &beam.note } };
    for (const auto& [label, text] : parts) {
        if (!text->isEmpty()) {
            lines << QStringLiteral("<p>%1: %2</p>").arg(QString::fromLatin1(label), escaped(*text));
        }
    }
    lines << QStringLiteral("<p>Units: %1. Date: %2. Spanlet 1.0.</p>")
                 .arg(beam.units.toHtmlEscaped(), QDate::currentDate().toString(Qt::ISODate));
    lines << QStringLiteral("<p>Length %1 %2; ").arg(number(beam.length), u.length.toHtmlEscaped())
            + (beam.EI                 ? QStringLiteral("EI %1").arg(number(*beam.EI))
                    : beam.E && beam.I ? QStringLiteral("E %1, I %2").arg(number(*beam.E), number(*beam.I))
                                       : QStringLiteral("EI by segments"))
            + QStringLiteral("</p>");

    lines << QStringLiteral("<h2>Supports</h2>") << QStringLiteral("<table>")
          << header({ withUnit(QStringLiteral("x"), u.length), QStringLiteral("Type"),
                 withUnit(QStringLiteral("Force"), u.force), withUnit(QStringLiteral("Moment"), u.moment),
                 withUnit(QStringLiteral("Slope"), u.slope) });
    for (const request::ShownSupport& s : shown.supports) {
        lines << QStringLiteral("<tr>") + cell(number(s.at)) + cell(request::supportTypeName(s.type))
                + cell(number(s.force)) + cell(number(s.moment)) + cell(number(s.slope.right))
                + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");

    lines << QStringLiteral("<h2>Loads</h2>") << QStringLiteral("<table>")
          << header({ QStringLiteral("Type"), QStringLiteral("Value"), QStringLiteral("At or from"),
                 QStringLiteral("To") });
    for (const request::LoadRequest& l : beam.loads) {
        const bool spread = l.type == request::LoadType::Uniform || l.type == request::LoadType::Linear;
        const QString value = l.type == request::LoadType::Linear
            ? number(l.w1) + QStringLiteral(" to ") + number(l.w2)
            : number(l.value);
        lines << QStringLiteral("<tr>") + cell(request::loadTypeName(l.type)) + cell(value)
                + cell(number(spread ? l.from : l.at)) + cell(spread ? number(l.to) : QString())
                + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");

    lines << QStringLiteral("<h2>Spans</h2>") << QStringLiteral("<table>")
          << header({ withUnit(QStringLiteral("From"), u.length), withUnit(QStringLiteral("To"), u.length),
                 withUnit(QStringLiteral("Sagging M"), u.moment), QStringLiteral("at"),
                 withUnit(QStringLiteral("Hogging M"), u.moment), QStringLiteral("at"),
                 withUnit(QStringLiteral("Largest V"), u.force), QStringLiteral("at"),
                 withUnit(QStringLiteral("Largest v"), u.deflection), QStringLiteral("at") });
    const auto largest = [](const request::ShownExtremes& e) -> const request::ShownExtreme& {
        return std::abs(e.min.value) > std::abs(e.max.value) ? e.min : e.max;
    };
    for (const request::ShownSpan& s : shown.spans) {
        const request::ShownExtreme& v = largest(s.shear);
        const request::ShownExtreme& d = largest(s.deflection);
        lines << QStringLiteral("<tr>") + cell(number(s.from)) + cell(number(s.to))
                + cell(number(s.moment.max.value)) + cell(place(s.moment.max))
                + cell(number(s.moment.min.value)) + cell(place(s.moment.min)) + cell(number(v.value))
                + cell(place(v)) + cell(number(d.value)) + cell(place(d)) + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
    lines << QStringLiteral("<h2>The beam and its diagrams</h2>")
          << QStringLiteral("<div class=\"drawing\">");
    lines << beamSvg(*screen.drawing());
    lines << QStringLiteral("</div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

} // namespace frontend
