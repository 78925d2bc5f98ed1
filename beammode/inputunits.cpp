/*
 * Turns the name of a unit system into the unit texts that input labels carry, and builds those
 * labels and the tool tips as plain text.
 */
#include "beammode/inputunits.h"

#include "request/units.h"

#include <QTextDocument>

namespace beammode {

InputUnits inputUnits(const QString& preset)
{
    const std::optional<request::Units> units = request::preset(preset);
    if (!units || units->consistent) {
        return {};
    }
    using request::Field;
    InputUnits u;
    u.length = request::unitOf(*units, Field::x);
    u.force = request::unitOf(*units, Field::W);
    u.distributed = request::unitOf(*units, Field::w);
    u.couple = request::unitOf(*units, Field::Mo);
    // Joined from the two texts set above, so these must come first: kN and m give kN·m².
    u.EI = u.force + QStringLiteral("\u00b7") + u.length + QStringLiteral("\u00b2");
    u.E = request::unitOf(*units, Field::E);
    u.I = request::unitOf(*units, Field::I);
    u.k = u.distributed;
    u.kr = u.couple + QStringLiteral("/rad");
    u.settlement = request::unitText(units->shownDeflection);
    return u;
}

QString withUnit(const QString& name, const QString& unit)
{
    return unit.isEmpty() ? name : name + QStringLiteral(" (") + unit + QLatin1Char(')');
}

QString plainTip(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    // Escaping alone would still let HTML collapse runs of spaces and line breaks; pre-wrap keeps
    // them.
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace beammode
