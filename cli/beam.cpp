/*
 * Ties the thirteen inputs to their column numbers, names and places in the request, and words how
 * a beam is read. The names come from request::fields behind the two supports, so the lookup of a
 * name and the layout of a request share one order. calcInputs turns a Beam's raw texts into the
 * request's inputs; once there is a record, readsFromB decides from it or from the supports
 * whether the text of readingNote applies.
 */
#include "cli/beam.h"

namespace cli {

namespace {

// Columns 0 and 1 are the supports, so column 2 is request::fields[0] and column 12 is fields[10].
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

request::CalcInputs calcInputs(const Beam& beam, bool decimalComma)
{
    request::CalcInputs in;
    in.A = supportChoice(beam.texts[0]);
    in.B = supportChoice(beam.texts[1]);
    for (std::size_t i = 0; i < request::fields.size(); ++i) {
        in.texts[i] = beam.texts[firstField + i];
        // One comma and no point: "1.500,5" is left to be refused as typed.
        QString& t = in.texts[i];
        // With the option set "1,5" becomes "1.5", while "1,500,5" has two commas and stays as it
        // is.
        if (decimalComma && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        }
    }
    return in;
}

std::optional<bool> readsFromB(const Beam& beam, const request::CalcRecord& record)
{
    // A computed record carries its own answer. Without one the supports are compared in their
    // normalised spelling, so " FIX " counts as Fix; Fix at both ends gives false.
    if (record.ok()) {
        return record.mirrored;
    }
    const QString a = supportChoice(beam.texts[0]);
    const QString b = supportChoice(beam.texts[1]);
    const QString fix = request::supportChoice(calculate::End::Fixed);
    const QString pin = request::supportChoice(calculate::End::Pin);
    const QString none = request::supportChoice(calculate::End::Free);
    const auto known = [&](const QString& s) { return s == fix || s == pin || s == none; };
    if (!known(a) || !known(b)) {
        return std::nullopt;
    }
    return a == fix && b != fix;
}

const char* readingText(bool fromB)
{
    return fromB ? "from B" : "from A";
}

QString readingNote(const Beam& beam)
{
    // Any B other than free is worded as pinned, so this is only for a beam for which readsFromB
    // gave true.
    const bool free = supportChoice(beam.texts[1]) == request::supportChoice(calculate::End::Free);
    return QStringLiteral("A is fixed and B %1: L1 and x are measured from B, R1 is the reaction at B and R2 "
                          "the one at A, and the couple Mo is positive clockwise")
        .arg(free ? QStringLiteral("free") : QStringLiteral("pinned"));
}

} // namespace cli
