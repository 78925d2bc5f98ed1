#include "frontend/copytext.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>
#include <utility>

namespace frontend {

using request::Field;
using request::Quantity;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("frontend::CopyText", text);
}

// Tabs and line ends inside a text would break the rows and columns.
QString cell(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// One row of cells, without the empty cells at its end.
QString row(QStringList cells)
{
    while (!cells.isEmpty() && cells.last().isEmpty()) {
        cells.removeLast();
    }
    return cells.join(QLatin1Char('\t'));
}

// "Project: Depot · Title: Lintel L1"; empty when no text is set. The note
// stays out: it is the report's.
QString heading(const ProjectTexts& texts)
{
    QStringList parts;
    const std::pair<QString, const QString*> named[] = { { tr("Project"), &texts.project },
        { tr("Title"), &texts.title }, { tr("Engineer"), &texts.engineer } };
    for (const auto& [label, text] : named) {
        if (!text->isEmpty()) {
            parts << label + QStringLiteral(": ") + cell(*text);
        }
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

// The supports, then the inputs as they were typed, each in its own unit;
// the span is the record's, as no one types it.
QStringList inputRows(const request::CalcRecord& record, const request::CalcInputs& typed)
{
    QStringList rows;
    rows << row({ QStringLiteral("A"), cell(typed.A) }) << row({ QStringLiteral("B"), cell(typed.B) });
    for (request::Labelled l : request::labelledInputs) {
        const std::optional<Field> f = request::fieldNamed(request::name(l));
        const QString text = f ? cell(typed[*f]) : record.span.value_or(QString());
        rows << row({ request::readingLabel(l, record.mirrored), text, record.unit(l) });
    }
    return rows;
}

QStringList resultRows(const request::CalcRecord& record, const MaximaPlaces& places)
{
    QStringList rows;
    for (Quantity q : request::quantities) {
        const request::Result& result = record.result(q);
        rows << row({ request::readingLabel(q, record.mirrored), result.text, record.unit(q),
            cell(result.formula), placeOf(q, places), result.exactText });
    }
    return rows;
}

} // namespace

QString placeOf(Quantity q, const MaximaPlaces& places)
{
    switch (q) {
    case Quantity::Smax:
    case Quantity::Taumax:
        return places.shear;
    case Quantity::Mmax:
    case Quantity::Sgmmax:
        return places.moment;
    case Quantity::dmax:
        return places.deflection;
    default:
        return {};
    }
}

QString copyText(const request::CalcRecord& record, const request::CalcInputs& typed,
    const MaximaPlaces& places, const ProjectTexts& texts)
{
    QStringList rows;
    if (const QString head = heading(texts); !head.isEmpty()) {
        rows << head;
    }
    rows << tr("Quantity\tValue\tUnit\tFormula\tWhere\tExact");
    rows << inputRows(record, typed) << resultRows(record, places);
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace frontend
