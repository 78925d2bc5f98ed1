/*
 * Ties the fixed column order to the input names, and a beam's raw texts to a calculation request.
 * Columns 0 and 1 are the supports; the rest index request::fields after a shift by two, so
 * naming, lookup and conversion agree only while that order holds. Texts are not checked here.
 */
#include "cli/beam.h"

namespace cli {

namespace {

constexpr std::size_t firstField = 2;

} // namespace

const char* columnName(std::size_t column)
{
    if (column == 0) {
        return "A";
    }
    if (column == 1) {
        return "B";
    }
    // Needs column below columnCount; column 4, say, reads request::fields[2].
    return request::name(request::fields[column - firstField]);
}

std::optional<std::size_t> columnNamed(QStringView name)
{
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (name == QLatin1String(columnName(c))) {
            return c;
        }
    }
    return std::nullopt;
}

bool columnMayBeLeftOut(std::size_t column)
{
    if (column < firstField) {
        return false;
    }
    switch (request::fields[column - firstField]) {
    case request::Field::W:
    case request::Field::w:
    case request::Field::Mo:
    case request::Field::L3:
        return true;
    default:
        return false;
    }
}

QString supportChoice(const QString& given)
{
    const QString t = given.trimmed();
    if (t.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("free"), Qt::CaseInsensitive) == 0) {
        return request::supportChoice(calculate::End::Free);
    }
    if (t.compare(QLatin1String("pin"), Qt::CaseInsensitive) == 0) {
        return request::supportChoice(calculate::End::Pin);
    }
    if (t.compare(QLatin1String("fix"), Qt::CaseInsensitive) == 0) {
        return request::supportChoice(calculate::End::Fixed);
    }
    return given;
}

request::CalcInputs calcInputs(const Beam& beam)
{
    request::CalcInputs in;
    in.A = supportChoice(beam.texts[0]);
    in.B = supportChoice(beam.texts[1]);
    // texts[0] comes from column 2. The loop needs request::fields to hold no more than
    // columnCount - 2 entries, or it would read past beam.texts.
    for (std::size_t i = 0; i < request::fields.size(); ++i) {
        in.texts[i] = beam.texts[firstField + i];
    }
    return in;
}

} // namespace cli
