/*
 * Carries a beam from its JSON form to a JSON answer. beamRequestFromJson checks keys and kinds
 * and fills a BeamRequest, build checks the values and makes the Model for the beam library,
 * analyse solves it, present turns the solution into the numbers shown, and toJson writes them
 * out. Reading, building and solving stop at their first refusal, which holds a sentence and the
 * item of the file it concerns. The steps depend on their order: build relies on units that
 * reading has accepted, and on its own checks before it reads optional members.
 */
#include "request/beamrequest.h"

#include "request/jsonwrite.h"

#include "request/units.h"

#include <QJsonArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string_view>

namespace request {

namespace {

QString number(double v)
{
    // The JSON answer writes its numbers with the same json::appendShortest, so a value reads
    // alike in a sentence and in the answer.
    return QString::fromLatin1(shortestNumber(v));
}

// A key of the file as an item names it: control characters as U+FFFD, at
// most 40 characters.
QString keyText(const QString& key)
{
    QString shown;
    for (const QChar c : key) {
        const QChar::Category kind = c.category();
        // The line and paragraph separators U+2028 and U+2029 have categories of their own, so
        // they are named beside the control characters; they too could break a sentence over two
        // lines.
        const bool breaks = kind == QChar::Other_Control || kind == QChar::Separator_Line
            || kind == QChar::Separator_Paragraph;
        shown += breaks ? QChar(0xFFFD) : c;
    }
    if (shown.size() > 40) {
        // The cut counts UTF-16 units. When the 40th unit is the first half of a surrogate pair
        // the text is cut at 39, so that no half character is left before the ellipsis.
        shown.truncate(shown.at(39).isHighSurrogate() ? 39 : 40);
        shown += QStringLiteral("…");
    }
    return shown;
}

// A text of the file as a reason quotes it: on one line (a control
// character stands as U+FFFD) and at most 40 characters, then an ellipsis.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + keyText(text) + QLatin1Char('\'');
}

// One object of the JSON being read: its keys against the ones it may hold,
// its members by kind, and where it stands ("loads[2]") for the items, which
// are made only when something is refused.
class Reader {
public:
    Reader(const json::Value& object, std::string place)
        : m_object(object)
        , m_place(std::move(place))
    {
    }

    QString where() const { return QString::fromStdString(m_place); }
    QString item(std::string_view key) const
    {
        // With the place "loads[2]" the key "at" gives "loads[2].at"; with the empty place of the
        // top-level object it gives just "at".
        const QString k = keyText(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        return m_place.empty() ? k : where() + QLatin1Char('.') + k;
    }

    // The first key that is not among the known ones.
    std::optional<BeamRefusal> unknownKey(
        std::initializer_list<std::string_view> known, const QString& what) const
    {
        for (const std::string& key : m_object.keys) {
            // Keys are compared exactly, so "ei" is refused where "EI" is known.
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                return BeamRefusal { QStringLiteral("%1 has a key that is not known: %2")
                                         .arg(what, quoted(QString::fromStdString(key))),
                    item(key) };
            }
        }
        return std::nullopt;
    }

    bool has(std::string_view key) const { return m_object.member(key) != nullptr; }
    const json::Value* get(std::string_view key) const { return m_object.member(key); }

    // A missing key and a value of another kind get the same refusal, so a caller that wants to
    // say that a key is missing asks has() or needs() first. out is written only on success.
    std::optional<BeamRefusal> number(std::string_view key, double& out) const
    {
        const json::Value* v = get(key);
        if (v == nullptr || !v->isNumber()) {
            return BeamRefusal { QStringLiteral("%1 must be a number").arg(item(key)), item(key) };
        }
        out = v->number;
        return std::nullopt;
    }

    // The form for optional members: a missing key is accepted and leaves out as it was. A key
    // that is there must hold a number, so null is refused and not taken for a missing value.
    std::optional<BeamRefusal> number(std::string_view key, std::optional<double>& out) const
    {
        if (!has(key)) {
            return std::nullopt;
        }
        double v = 0;
        // v is a plain double, so this call picks the overload above; passing out itself would
        // call this function again without end.
        if (auto refused = number(key, v)) {
            return refused;
        }
        out = v;
        return std::nullopt;
    }

    std::optional<BeamRefusal> text(std::string_view key, QString& out) const
    {
        // A missing key is accepted and out keeps the text it came with. Callers that cannot do
        // without the key test has() first.
        const json::Value* v = get(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->isString()) {
            return BeamRefusal { QStringLiteral("%1 must be a text").arg(item(key)), item(key) };
        }
        out = QString::fromStdString(v->text);
        return std::nullopt;
    }

    // A list, or none where the key is missing.
    std::optional<BeamRefusal> array(std::string_view key, const json::Value*& out) const
    {
        // After success a null out means that the key is missing, which the callers treat as an
        // empty list. A value of another kind also sets out, but then the refusal is returned and
        // out is not used.
        out = get(key);
        if (out != nullptr && !out->isArray()) {
            return BeamRefusal { QStringLiteral("%1 must be a list").arg(item(key)), item(key) };
        }
        return std::nullopt;
    }

    // The numbers of a list.
    std::optional<BeamRefusal> numbers(std::string_view key, std::vector<double>& out) const
    {
        const json::Value* list = nullptr;
        if (auto refused = array(key, list)) {
            return refused;
        }
        if (list == nullptr) {
            return std::nullopt;
        }
        // Numbers are appended as they are read, so a refusal at the second item leaves the first
        // in out; the request being filled is dropped in that case. The item counts from 0, as in
        // "beam.hinges[1]".
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            if (!list->items[i].isNumber()) {
                const QString at = item(key) + QStringLiteral("[%1]").arg(i);
                return BeamRefusal { QStringLiteral("%1 must be a number").arg(at), at };
            }
            out.push_back(list->items[i].number);
        }
        return std::nullopt;
    }

    // Each key of keys the object must hold.
    std::optional<BeamRefusal> needs(std::initializer_list<std::string_view> keys, const QString& what) const
    {
        // The first key missing in the order given is the one named. Only presence is tested here;
        // the kind of the value is left to number().
        for (std::string_view key : keys) {
            if (!has(key)) {
                return BeamRefusal {
                    QStringLiteral("%1 needs '%2'")
                        .arg(what, QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()))),
                    item(key)
                };
            }
        }
        return std::nullopt;
    }

private:
    const json::Value& m_object;
    std::string m_place;
};

std::string placeOf(const char* list, std::size_t i)
{
    return std::string(list) + '[' + std::to_string(i) + ']';
}

// Reader looks up members by key, so each entry of a list has to pass here before a Reader is made
// for it.
std::optional<BeamRefusal> notAnObject(const json::Value& v, const std::string& place)
{
    if (v.isObject()) {
        return std::nullopt;
    }
    const QString at = QString::fromStdString(place);
    return BeamRefusal { QStringLiteral("%1 must be an object").arg(at), at };
}

// Checks the keys, the type, the place and the kinds of the numbers. Whether k, kr and settlement
// suit the type is left to checkSupports, so a pin with a k is still read here.
std::optional<BeamRefusal> readSupport(const json::Value& o, const std::string& place, SupportRequest& s)
{
    const Reader r(o, place);
    if (auto refused = r.unknownKey({ "at", "type", "k", "kr", "settlement" }, r.where())) {
        return refused;
    }
    // text() accepts a missing key; without this test a missing type would go on as an empty text
    // and be refused as an unknown type.
    if (!r.has("type")) {
        return BeamRefusal { QStringLiteral("%1 needs a type: pin, fixed or spring").arg(r.where()),
            r.item("type") };
    }
    QString type;
    if (auto refused = r.text("type", type)) {
        return refused;
    }
    const std::optional<SupportType> t = supportTypeNamed(type);
    if (!t) {
        return BeamRefusal {
            QStringLiteral("%1: the type %2 is not known: pin, fixed or spring").arg(r.where(), quoted(type)),
            r.item("type")
        };
    }
    s.type = *t;
    if (!r.has("at")) {
        return BeamRefusal { QStringLiteral("%1 needs its place 'at'").arg(r.where()), r.item("at") };
    }
    // The braces run all four reads, left to right, before the loop looks at a result, and the
    // first refusal in that order is returned. Members filled by the other reads do no harm,
    // because the request is then dropped.
    for (auto refused : { r.number("at", s.at), r.number("k", s.k), r.number("kr", s.kr),
             r.number("settlement", s.settlement) }) {
        if (refused) {
            return refused;
        }
    }
    return std::nullopt;
}

// The type is read before the keys are checked, because it decides which keys are known: "at"
// belongs to a point load but is refused in a uniform one, which takes "from" and "to".
std::optional<BeamRefusal> readLoad(const json::Value& o, const std::string& place, LoadRequest& l)
{
    const Reader r(o, place);
    if (!r.has("type")) {
        return BeamRefusal {
            QStringLiteral("%1 needs a type: point, uniform, linear or couple").arg(r.where()), r.item("type")
        };
    }
    QString type;
    if (auto refused = r.text("type", type)) {
        return refused;
    }
    const std::optional<LoadType> t = loadTypeNamed(type);
    if (!t) {
        return BeamRefusal { QStringLiteral("%1: the type %2 is not known: point, uniform, linear or couple")
                                 .arg(r.where(), quoted(type)),
            r.item("type") };
    }
    l.type = *t;
    // The type is one of the four known names by now, so it can stand in the sentence without
    // quoted(), as in "loads[0] (point)".
    const QString what = r.where() + QStringLiteral(" (") + type + QLatin1Char(')');
    std::optional<BeamRefusal> refused;
    switch (l.type) {
    case LoadType::Point:
    case LoadType::Couple:
        // The chain stops at the first refusal. Unknown keys come before missing ones, so a point
        // load with "from" in place of "at" is told about "from"; missing keys come before the
        // numbers, so number() is left with wrong kinds only.
        if ((refused = r.unknownKey({ "type", "value", "at" }, what))
            || (refused = r.needs({ "value", "at" }, what)) || (refused = r.number("value", l.value))
            || (refused = r.number("at", l.at))) {
            return refused;
        }
        break;
    case LoadType::Uniform:
        if ((refused = r.unknownKey({ "type", "value", "from", "to" }, what))
            || (refused = r.needs({ "value", "from", "to" }, what)) || (refused = r.number("value", l.value))
            || (refused = r.number("from", l.from)) || (refused = r.number("to", l.to))) {
            return refused;
        }
        break;
    case LoadType::Linear:
        // A linear load has no "value": w1 is its size at from and w2 its size at to, the pairing
        // that build hands on.
        if ((refused = r.unknownKey({ "type", "w1", "w2", "from", "to" }, what))
            || (refused = r.needs({ "w1", "w2", "from", "to" }, what)) || (refused = r.number("w1", l.w1))
            || (refused = r.number("w2", l.w2)) || (refused = r.number("from", l.from))
            || (refused = r.number("to", l.to))) {
            return refused;
        }
        break;
    }
    return std::nullopt;
}

// Takes over the shape of the beam object only. Which of EI, E and I, and segments may stand
// together is decided later in checkStiffness, so here each of them may be missing.
std::optional<BeamRefusal> readBeam(const json::Value& o, BeamRequest& b)
{
    const Reader r(o, "beam");
    if (auto refused =
            r.unknownKey({ "length", "EI", "E", "I", "segments", "supports", "hinges" }, r.where())) {
        return refused;
    }
    // number() would refuse a missing length for not being a number; this test comes first so that
    // the sentence says what is missing.
    if (!r.has("length")) {
        return BeamRefusal { QStringLiteral("the beam needs its length"), QStringLiteral("beam.length") };
    }
    for (auto refused : { r.number("length", b.length), r.number("EI", b.EI), r.number("E", b.E),
             r.number("I", b.I), r.numbers("hinges", b.hinges) }) {
        if (refused) {
            return refused;
        }
    }
    const json::Value* segments = nullptr;
    if (auto refused = r.array("segments", segments)) {
        return refused;
    }
    // segments stays null when the key is missing, and the test in the loop condition turns that
    // into no rounds at all.
    for (std::size_t i = 0; segments != nullptr && i < segments->items.size(); ++i) {
        const std::string place = placeOf("beam.segments", i);
        const json::Value& so = segments->items[i];
        if (auto refused = notAnObject(so, place)) {
            return refused;
        }
        const Reader sr(so, place);
        SegmentRequest s;
        std::optional<BeamRefusal> refused;
        if ((refused = sr.unknownKey({ "from", "to", "EI" }, sr.where()))
            || (refused = sr.needs({ "from", "to", "EI" }, sr.where()))
            || (refused = sr.number("from", s.from)) || (refused = sr.number("to", s.to))
            || (refused = sr.number("EI", s.EI))) {
            return refused;
        }
        b.segments.push_back(s);
    }
    const json::Value* supports = nullptr;
    if (auto refused = r.array("supports", supports)) {
        return refused;
    }
    for (std::size_t i = 0; supports != nullptr && i < supports->items.size(); ++i) {
        // A support's place has no "beam." before it, unlike a segment's. checkSupports and itemOf
        // name a single support in the same way, so its item does not depend on the step that
        // refuses it.
        const std::string place = placeOf("supports", i);
        if (auto refused = notAnObject(supports->items[i], place)) {
            return refused;
        }
        SupportRequest s;
        if (auto refused = readSupport(supports->items[i], place, s)) {
            return refused;
        }
        b.supports.push_back(s);
    }
    return std::nullopt;
}

std::variant<BeamRequest, BeamRefusal> readRequest(const json::Value& object, bool caseFile)
{
    BeamRequest b;
    const Reader r(object, std::string());
    if (auto refused = r.unknownKey(
            { "format", "version", "project", "title", "engineer", "note", "units", "beam", "loads", "at" },
            QStringLiteral("the beam file"))) {
        return *refused;
    }
    // A case file must name its format and, below, its version. Where caseFile is false both may
    // be missing, but one that is present still has to be right.
    if (caseFile || r.has("format")) {
        const json::Value* format = r.get("format");
        if (format == nullptr || !format->isString() || format->text != "spanlet-case") {
            return BeamRefusal { QStringLiteral(
                                     "this is not a Spanlet case: its format is not \"spanlet-case\""),
                QStringLiteral("format") };
        }
    }
    if (caseFile || r.has("version")) {
        const json::Value* version = r.get("version");
        // The kind is tested before the number is read, so a version written as the text "2" is
        // refused.
        if (version == nullptr || !version->isNumber() || version->number != 2) {
            return BeamRefusal { QStringLiteral("a beam of this form is version 2"),
                QStringLiteral("version") };
        }
    }
    for (auto refused :
        { r.text("project", b.project), r.text("title", b.title), r.text("engineer", b.engineer),
            r.text("note", b.note), r.text("units", b.units), r.numbers("at", b.at) }) {
        if (refused) {
            return *refused;
        }
    }
    // A missing key leaves b.units at its initial text, so this flag is what tells units named in
    // the file from units assumed.
    b.unitsGiven = r.has("units");
    // build dereferences preset(b.units) without a test of its own; this refusal makes sure that a
    // request read here has units it can find.
    if (!preset(b.units)) {
        // Both texts go in with one arg call, which fills %1 and %2 in a single pass. With chained
        // calls a "%2" inside the file's own units text would be taken for the second marker.
        return BeamRefusal { QStringLiteral("the units %1 are not known: %2")
                                 .arg(quoted(b.units), presetNames().join(QStringLiteral(", "))),
            QStringLiteral("units") };
    }
    const json::Value* beam = r.get("beam");
    if (beam == nullptr || !beam->isObject()) {
        return BeamRefusal { QStringLiteral(
                                 "the beam file needs its beam: an object with its length, EI and supports"),
            QStringLiteral("beam") };
    }
    if (auto refused = readBeam(*beam, b)) {
        return *refused;
    }
    const json::Value* loads = nullptr;
    if (auto refused = r.array("loads", loads)) {
        return *refused;
    }
    for (std::size_t i = 0; loads != nullptr && i < loads->items.size(); ++i) {
        const std::string place = placeOf("loads", i);
        if (auto refused = notAnObject(loads->items[i], place)) {
            return *refused;
        }
        LoadRequest l;
        if (auto refused = readLoad(loads->items[i], place, l)) {
            return *refused;
        }
        b.loads.push_back(l);
    }
    return b;
}

} // namespace

QString supportTypeName(SupportType type)
{
    // The texts are indexed by the enumerator's value, so their order must follow that of
    // SupportType, and a type added there needs a text here, or the index runs past the end.
    constexpr const char* names[] = { "pin", "fixed", "spring" };
    return QString::fromLatin1(names[static_cast<int>(type)]);
}

std::optional<SupportType> supportTypeNamed(const QString& name)
{
    // Comparing with supportTypeName keeps the spelling in one place. The match is exact, so "Pin"
    // is not known. A new type must join this list too, or its name would never be recognised.
    for (SupportType t : { SupportType::Pin, SupportType::Fixed, SupportType::Spring }) {
        if (name == supportTypeName(t)) {
            return t;
        }
    }
    return std::nullopt;
}

QString loadTypeName(LoadType type)
{
    // Indexed by the enumerator's value, under the same rule as the support names: one text for
    // each type, in the order of LoadType.
    constexpr const char* names[] = { "point", "uniform", "linear", "couple" };
    return QString::fromLatin1(names[static_cast<int>(type)]);
}

std::optional<LoadType> loadTypeNamed(const QString& name)
{
    for (LoadType t : { LoadType::Point, LoadType::Uniform, LoadType::Linear, LoadType::Couple }) {
        if (name == loadTypeName(t)) {
            return t;
        }
    }
    return std::nullopt;
}

// The request that comes back has passed for its keys, kinds and units, not for its lengths,
// places or combinations; build still has to accept it.
std::variant<BeamRequest, BeamRefusal> beamRequestFromJson(const json::Value& object, bool caseFile)
{
    return readRequest(object, caseFile);
}

// Writes the form that readRequest takes as a case file. An optional number without a value is
// left out and not written as null, which the reader would refuse. The units are written in every
// case, so unitsGiven is true once the text is read back.
QJsonObject toJson(const BeamRequest& b)
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), QStringLiteral("spanlet-case"));
    // readRequest accepts no other version, and no other format than the one above, so the reader
    // and this writer have to change together.
    o.insert(QStringLiteral("version"), 2);
    o.insert(QStringLiteral("project"), b.project);
    o.insert(QStringLiteral("title"), b.title);
    o.insert(QStringLiteral("engineer"), b.engineer);
    o.insert(QStringLiteral("note"), b.note);
    o.insert(QStringLiteral("units"), b.units);
    QJsonObject beam;
    beam.insert(QStringLiteral("length"), b.length);
    const auto put = [](QJsonObject& into, const char* key, const std::optional<double>& v) {
        if (v) {
            into.insert(QLatin1String(key), *v);
        }
    };
    put(beam, "EI", b.EI);
    put(beam, "E", b.E);
    put(beam, "I", b.I);
    // Segments, hinges and asked places are left out when there are none, while supports and loads
    // are written even as empty lists. The reader takes a missing list for an empty one, so both
    // ways read back alike.
    if (!b.segments.empty()) {
        QJsonArray segments;
        for (const SegmentRequest& s : b.segments) {
            segments.append(QJsonObject { { QStringLiteral("from"), s.from }, { QStringLiteral("to"), s.to },
                { QStringLiteral("EI"), s.EI } });
        }
        beam.insert(QStringLiteral("segments"), segments);
    }
    QJsonArray supports;
    for (const SupportRequest& s : b.supports) {
        QJsonObject so { { QStringLiteral("at"), s.at },
            { QStringLiteral("type"), supportTypeName(s.type) } };
        put(so, "k", s.k);
        put(so, "kr", s.kr);
        put(so, "settlement", s.settlement);
        supports.append(so);
    }
    beam.insert(QStringLiteral("supports"), supports);
    if (!b.hinges.empty()) {
        QJsonArray hinges;
        for (double h : b.hinges) {
            hinges.append(h);
        }
        beam.insert(QStringLiteral("hinges"), hinges);
    }
    o.insert(QStringLiteral("beam"), beam);
    QJsonArray loads;
    for (const LoadRequest& l : b.loads) {
        QJsonObject lo { { QStringLiteral("type"), loadTypeName(l.type) } };
        // Only the keys of the load's own type may be written: readLoad refuses a point load that
        // holds a "from", even one of zero.
        switch (l.type) {
        case LoadType::Point:
        case LoadType::Couple:
            lo.insert(QStringLiteral("value"), l.value);
            lo.insert(QStringLiteral("at"), l.at);
            break;
        case LoadType::Uniform:
            lo.insert(QStringLiteral("value"), l.value);
            lo.insert(QStringLiteral("from"), l.from);
            lo.insert(QStringLiteral("to"), l.to);
            break;
        case LoadType::Linear:
            lo.insert(QStringLiteral("w1"), l.w1);
            lo.insert(QStringLiteral("w2"), l.w2);
            lo.insert(QStringLiteral("from"), l.from);
            lo.insert(QStringLiteral("to"), l.to);
            break;
        }
        loads.append(lo);
    }
    o.insert(QStringLiteral("loads"), loads);
    if (!b.at.empty()) {
        QJsonArray at;
        for (double x : b.at) {
            at.append(x);
        }
        o.insert(QStringLiteral("at"), at);
    }
    return o;
}

namespace {

bool positiveFinite(double v)
{
    // NaN and the infinities fail the first test, zero and negative numbers the second.
    return std::isfinite(v) && v > 0;
}

// The places a request's items stand at: within the beam, or a sentence
// that says where they are not.
struct Places {
    // Referred to and not copied, so the request must outlive this object, as it does in
    // checkRequest.
    const BeamRequest& b;

    QString L() const { return number(b.length); }
    // Both ends count as inside, so a support at x = 0 or at x = L passes. Hinges have a stricter
    // test of their own.
    bool within(double x) const { return std::isfinite(x) && x >= 0 && x <= b.length; }
    QString outside(double x, const QString& what) const
    {
        // Meant for an x that within() has turned away. With a length of 6, x = -1 gets the first
        // sentence and x = 7.5 the second.
        return x < 0
            ? QStringLiteral("%1 x = %2 lies before the beam's start x = 0").arg(what, number(x))
            : QStringLiteral("%1 x = %2 lies beyond the beam's end L = %3").arg(what, number(x), L());
    }
};

// The length, and EI as one number, E and I, or segments.
std::optional<BeamRefusal> checkStiffness(const BeamRequest& b)
{
    // The length is judged before anything else, because supports, hinges, loads and asked places
    // are all measured against it.
    if (!positiveFinite(b.length)) {
        return BeamRefusal { QStringLiteral("the length must be a positive finite number"),
            QStringLiteral("beam.length") };
    }
    // True as soon as one of the two is given, so E alone goes on to the loop below and is refused
    // there for its missing I, instead of passing for a beam without any stiffness.
    const bool EandI = b.E.has_value() || b.I.has_value();
    if (b.EI && EandI) {
        return BeamRefusal { QStringLiteral("give EI, or E and I apart, not both"),
            QStringLiteral("beam.E") };
    }
    if (!b.segments.empty() && (b.EI || EandI)) {
        return BeamRefusal { QStringLiteral("give EI or segments, not both"),
            QStringLiteral("beam.segments") };
    }
    // The tests above refuse two ways of giving the stiffness at once and this one refuses none at
    // all, so past it just one of EI, E with I, and segments is in play.
    if (b.segments.empty() && !b.EI && !EandI) {
        return BeamRefusal { QStringLiteral("the beam needs its EI (or E and I, or segments)"),
            QStringLiteral("beam.EI") };
    }
    if (b.EI && !positiveFinite(*b.EI)) {
        return BeamRefusal { QStringLiteral("EI must be a positive finite number"),
            QStringLiteral("beam.EI") };
    }
    if (EandI) {
        for (const auto& [name, v] : { std::pair { "E", b.E }, std::pair { "I", b.I } }) {
            if (!v || !positiveFinite(*v)) {
                return BeamRefusal {
                    QStringLiteral("%1 must be a positive finite number").arg(QLatin1String(name)),
                    QStringLiteral("beam.") + QLatin1String(name)
                };
            }
        }
    }
    for (std::size_t i = 0; i < b.segments.size(); ++i) {
        // Sentences count from 1 and items from 0: the first segment is "segment 1" in the reason
        // and "beam.segments[0].EI" as the item. Only EI is judged here; from and to go on to
        // beam::check with the model.
        if (!positiveFinite(b.segments[i].EI)) {
            return BeamRefusal { QStringLiteral("segment %1: EI must be a positive finite number").arg(i + 1),
                QStringLiteral("beam.segments[%1].EI").arg(i) };
        }
    }
    return std::nullopt;
}

std::optional<BeamRefusal> checkSupports(const BeamRequest& b, const Places& places)
{
    if (b.supports.empty()) {
        return BeamRefusal { QStringLiteral("the beam has no supports: add a support"),
            QStringLiteral("beam.supports") };
    }
    for (std::size_t i = 0; i < b.supports.size(); ++i) {
        const SupportRequest& s = b.supports[i];
        const auto name = [i] { return QStringLiteral("support %1: ").arg(i + 1); };
        const auto item = [i] { return QStringLiteral("supports[%1]").arg(i); };
        if (!places.within(s.at)) {
            return BeamRefusal { name() + places.outside(s.at, QStringLiteral("its place")),
                item() + QStringLiteral(".at") };
        }
        // build reads *s.k for a spring without testing it, so a spring without a k must not get
        // past this point.
        if (s.type == SupportType::Spring && !s.k) {
            return BeamRefusal { name() + QStringLiteral("a spring needs its stiffness k"),
                item() + QStringLiteral(".k") };
        }
        // build does not pass k on for a pin or a fixed support, so one given there would be lost
        // without a word.
        if (s.k && s.type != SupportType::Spring) {
            return BeamRefusal { name() + QStringLiteral("k belongs to a spring"),
                item() + QStringLiteral(".k") };
        }
        if (s.k && !positiveFinite(*s.k)) {
            return BeamRefusal { name() + QStringLiteral("k must be a positive finite number"),
                item() + QStringLiteral(".k") };
        }
        // A kr may go with a pin or a spring. On a fixed support it would contradict the support
        // itself, and build would add it all the same.
        if (s.kr && s.type == SupportType::Fixed) {
            return BeamRefusal { name() + QStringLiteral("a fixed support does not turn: give it no kr"),
                item() + QStringLiteral(".kr") };
        }
        if (s.kr && !positiveFinite(*s.kr)) {
            return BeamRefusal { name() + QStringLiteral("kr must be a positive finite number"),
                item() + QStringLiteral(".kr") };
        }
        // build makes a spring from its place and k alone, so a settlement given there would have
        // no effect.
        if (s.settlement && s.type == SupportType::Spring) {
            return BeamRefusal { name() + QStringLiteral("a settlement belongs on a pin or a fixed support"),
                item() + QStringLiteral(".settlement") };
        }
        // Unlike k and kr, a settlement may be zero or negative; only NaN and the infinities are
        // refused.
        if (s.settlement && !std::isfinite(*s.settlement)) {
            return BeamRefusal { name() + QStringLiteral("the settlement must be a finite number"),
                item() + QStringLiteral(".settlement") };
        }
    }
    return std::nullopt;
}

std::optional<BeamRefusal> checkHinges(const BeamRequest& b, const Places& places)
{
    for (std::size_t i = 0; i < b.hinges.size(); ++i) {
        const double h = b.hinges[i];
        // The ends are left out here, unlike in Places::within: in a beam of length 6 a hinge at 0
        // or at 6 is refused.
        if (!std::isfinite(h) || h <= 0 || h >= b.length) {
            // The first arg fills %1 with the hinge's number, counted from 1; the second call then
            // fills %2 and %3 together.
            return BeamRefusal { QStringLiteral(
                                     "hinge %1 at x = %2 is not inside the beam: a hinge lies strictly "
                                     "between x = 0 and L = %3")
                                     .arg(i + 1)
                                     .arg(number(h), places.L()),
                QStringLiteral("beam.hinges[%1]").arg(i) };
        }
    }
    return std::nullopt;
}

std::optional<BeamRefusal> checkLoads(const BeamRequest& b, const Places& places)
{
    for (std::size_t i = 0; i < b.loads.size(); ++i) {
        const LoadRequest& l = b.loads[i];
        const auto name = [i] { return QStringLiteral("load %1: ").arg(i + 1); };
        const auto item = [i] { return QStringLiteral("loads[%1]").arg(i); };
        const bool distributed = l.type == LoadType::Uniform || l.type == LoadType::Linear;
        // Picks the sizes that the type uses: w1 and w2 for a linear load, value for the others.
        // The members a type does not use are not tested. Zero and negative sizes pass.
        for (const auto& [value, key] : distributed&& l.type == LoadType::Linear
                ? std::vector<std::pair<double, const char*>> { { l.w1, "w1" }, { l.w2, "w2" } }
                : std::vector<std::pair<double, const char*>> { { l.value, "value" } }) {
            if (!std::isfinite(value)) {
                return BeamRefusal { name()
                        + QStringLiteral("%1 must be a finite number").arg(QLatin1String(key)),
                    item() + QLatin1Char('.') + QLatin1String(key) };
            }
        }
        // A point load or a couple has its place in at alone; the continue keeps it away from the
        // tests of from and to, which were never read for it.
        if (!distributed) {
            if (!places.within(l.at)) {
                return BeamRefusal { name() + places.outside(l.at, QStringLiteral("its place")),
                    item() + QStringLiteral(".at") };
            }
            continue;
        }
        if (!places.within(l.from)) {
            return BeamRefusal { name() + places.outside(l.from, QStringLiteral("its start")),
                item() + QStringLiteral(".from") };
        }
        if (!places.within(l.to)) {
            return BeamRefusal { name() + places.outside(l.to, QStringLiteral("its end")),
                item() + QStringLiteral(".to") };
        }
        // Equal ends are refused too, since a load from 2 to 2 covers no length.
        if (!(l.from < l.to)) {
            return BeamRefusal { name()
                    + QStringLiteral("its start x = %1 is not before its end x = %2")
                          .arg(number(l.from), number(l.to)),
                item() + QStringLiteral(".from") };
        }
    }
    return std::nullopt;
}

// The checks that name a member of the request; the beam library's own
// checks (the mechanism among them) follow in build.
std::optional<BeamRefusal> checkRequest(const BeamRequest& b)
{
    // places only refers to b. Its length is first used in checkSupports, after checkStiffness has
    // accepted it.
    const Places places { b };
    // In this order, each only where the ones before it hold.
    if (auto refused = checkStiffness(b)) {
        return refused;
    }
    if (auto refused = checkSupports(b, places)) {
        return refused;
    }
    if (auto refused = checkHinges(b, places)) {
        return refused;
    }
    if (auto refused = checkLoads(b, places)) {
        return refused;
    }
    for (std::size_t i = 0; i < b.at.size(); ++i) {
        if (!places.within(b.at[i])) {
            // With an empty name the text from outside() starts with a space, which trimmed()
            // takes off, because "the asked place 1: " already ends with one.
            return BeamRefusal { QStringLiteral("the asked place %1: ").arg(i + 1)
                    + places.outside(b.at[i], QString()).trimmed(),
                QStringLiteral("at[%1]").arg(i) };
        }
    }
    return std::nullopt;
}

// Names the library's refusal by the file's own item. This works because build pushes supports,
// hinges, loads and segments in the request's order and skips none, so an index into the model is
// also one into the request.
QString itemOf(const beam::Refusal& r)
{
    switch (r.item) {
    case beam::Item::Beam:
        return QStringLiteral("beam");
    case beam::Item::Support:
        return QStringLiteral("supports[%1]").arg(r.index);
    case beam::Item::Hinge:
        return QStringLiteral("beam.hinges[%1]").arg(r.index);
    case beam::Item::Load:
        return QStringLiteral("loads[%1]").arg(r.index);
    case beam::Item::Segment:
        return QStringLiteral("beam.segments[%1]").arg(r.index);
    }
    // An item without a case above is put down to the beam as a whole.
    return QStringLiteral("beam");
}

} // namespace

// checkRequest has to come first, since the lines after it read optional members on the strength
// of its tests. beam::check comes last, because it judges the finished model.
std::variant<Model, BeamRefusal> build(const BeamRequest& b)
{
    if (auto refused = checkRequest(b)) {
        return *refused;
    }
    // Needs b.units to name a known preset. readRequest sees to that; checkRequest does not look
    // at the units, so a caller that fills a request by other means has to choose a known name.
    const Units units = *preset(b.units);
    Model m;
    // The whole request stays with the model, because present takes the asked places from it.
    m.request = b;
    // The number of deflection units in one length unit. With lengths in metres and deflections in
    // millimetres it is 1000: a settlement of 5 mm enters the model as 5 / 1000 = 0.005 m, and
    // present multiplies deflections by 1000 on the way out.
    m.deflectionPerLength = deflectionPerLength(units);
    // The display units of the system; none in consistent units.
    if (!units.consistent) {
        m.units = { unitText(units.shownForce), unitText(units.length), unitText(units.shownMoment),
            QString(), unitText(units.shownDeflection) };
    }
    // Has to follow the block above, whose assignment replaces all the texts and leaves the slope
    // empty. It stands outside the block because slopes are in radians in consistent units too.
    m.units.slope = QStringLiteral("rad");
    beam::BeamModel& model = m.beam;
    model.length = b.length;
    if (b.EI) {
        model.EI = *b.EI;
    } else if (b.E && b.I) {
        model.EI = *b.E * *b.I * stiffnessPerEAndI(units);
    }
    for (const SegmentRequest& s : b.segments) {
        model.segments.push_back({ s.from, s.to, s.EI });
    }
    for (const SupportRequest& s : b.supports) {
        // A settlement is typed in the deflection unit; the model takes lengths.
        const double settlement = s.settlement.value_or(0) / m.deflectionPerLength;
        // *s.k can be read because checkSupports refuses a spring without k. The settlement goes
        // to fixed and pinned supports only, and is 0 where none was given.
        beam::BeamSupport support = s.type == SupportType::Fixed ? beam::BeamSupport::fixed(s.at, settlement)
            : s.type == SupportType::Spring                      ? beam::BeamSupport::spring(s.at, *s.k)
                                            : beam::BeamSupport::pinned(s.at, settlement);
        // withRotationalSpring gives its result back, so it has to be assigned. Only a pin or a
        // spring comes here with a kr, since checkSupports refuses one on a fixed support.
        if (s.kr) {
            support = support.withRotationalSpring(*s.kr);
        }
        model.supports.push_back(support);
    }
    model.hinges = b.hinges;
    for (const LoadRequest& l : b.loads) {
        switch (l.type) {
        case LoadType::Point:
            model.loads.push_back(beam::Load::point(l.value, l.at));
            break;
        case LoadType::Uniform:
            model.loads.push_back(beam::Load::uniform(l.value, l.from, l.to));
            break;
        case LoadType::Linear:
            // The arguments go in pairs of size and place, w1 at from and then w2 at to, unlike
            // the uniform load above, whose two places stand together.
            model.loads.push_back(beam::Load::linear(l.w1, l.from, l.w2, l.to));
            break;
        case LoadType::Couple:
            model.loads.push_back(beam::Load::couple(l.value, l.at));
            break;
        }
    }
    // What the library refuses comes back in the same form as the checks above, with its own
    // sentence and an item from itemOf.
    if (const std::optional<beam::Refusal> refused = beam::check(model)) {
        return BeamRefusal { QString::fromStdString(refused->sentence), itemOf(*refused) };
    }
    return m;
}

std::variant<Analysis, BeamRefusal> analyse(const Model& model)
{
    // The copy is a temporary, so this call picks the overload below, which may move from it,
    // while the caller's model stays as it was.
    return analyse(Model(model));
}

std::variant<Analysis, BeamRefusal> analyse(Model&& model)
{
    // The solving has to come before the move at the end, which empties the model. When the solve
    // is refused nothing has been moved, and the caller's model is still whole.
    beam::Solved solved = beam::solve(model.beam);
    if (!solved) {
        return BeamRefusal { QString::fromStdString(solved.refusal.sentence), itemOf(solved.refusal) };
    }
    return Analysis { std::move(model), std::move(*solved.solution) };
}

namespace {

// A value within the solve's rounding of zero (a millionth of a millionth of
// the size the loads make of its quantity) is zero: the moment at a pin, the
// deflection at a support.
struct Cleaner {
    const beam::Solution& s;
    double operator()(beam::Quantity q, double v) const
    {
        // The limit grows with the loads: at a scale of 50 it is 5e-11, so 3e-12 is shown as 0 and
        // 1e-9 stays. A negative zero becomes a plain 0, which keeps a stray minus sign out of the
        // answer.
        return std::abs(v) <= 1e-12 * s.scale(q) ? 0.0 : v;
    }
};

ShownExtremes shownExtremes(const beam::Extremes& e, beam::Quantity q, double factor, const Cleaner& clean)
{
    const auto one = [&](const beam::Extreme& x) {
        // The value is cleaned before the factor is applied, because the scale it is compared with
        // is in the model's units. x and to are places along the beam and take no factor.
        return ShownExtreme { clean(q, x.value) * factor, x.x, x.to };
    };
    return { one(e.max), one(e.min) };
}

// The sum of the couple loads standing at x.
double couplesAt(const beam::BeamModel& m, double x)
{
    double sum = 0;
    for (const beam::Load& l : m.loads) {
        // The places are compared exactly, so a couple counts only where its place is the very
        // same double as x; one that differs by a rounding step belongs to another place.
        if (l.kind == beam::LoadKind::Couple && l.start == x) {
            sum += l.value;
        }
    }
    return sum;
}

ShownSupport shownSupport(const beam::SupportResult& r, const beam::Solution& s, const Cleaner& clean)
{
    using Q = beam::Quantity;
    ShownSupport support;
    support.at = r.at;
    // The way back from the library's kinds to the file's types; whatever is neither fixed nor a
    // spring is shown as a pin.
    support.type = r.kind == beam::SupportKind::Fixed ? SupportType::Fixed
        : r.kind == beam::SupportKind::Spring         ? SupportType::Spring
                                                      : SupportType::Pin;
    support.force = clean(Q::Shear, r.force);
    // The support's own couple, counter-clockwise on the beam, without any
    // couple load standing there. It lowers the moment by its value where
    // the beam goes on to the right of it (at A and inside) and is the
    // moment itself at B.
    const double couple = r.couple - couplesAt(s.model(), r.at);
    // For example, a result of 12 with a couple load of 5 at the same place leaves 7 for the
    // support, shown as 7 at B and as -7 at A or inside. The exact comparison with the length
    // picks out B.
    support.moment = clean(Q::Moment, r.at == s.length() ? couple : -couple);
    const auto& hinges = s.model().hinges;
    // A hinge at the support lets the beam turn by different amounts on its two sides, so both
    // slopes are kept. Elsewhere both limits get the same number, by which toJson knows to write
    // just one.
    const bool hinged = std::find(hinges.begin(), hinges.end(), r.at) != hinges.end();
    support.slope = hinged ? ShownLimits { clean(Q::Slope, r.slopeLeft), clean(Q::Slope, r.slope) }
                           : ShownLimits { clean(Q::Slope, r.slope), clean(Q::Slope, r.slope) };
    return support;
}

} // namespace

Shown present(const Analysis& analysis)
{
    const beam::Solution& s = analysis.solution;
    const double d = analysis.model.deflectionPerLength;
    // Refers to the solution inside analysis and is used only within this call. Each number shown
    // is passed through it, so values that are zero but for rounding look the same throughout the
    // answer.
    const Cleaner clean { s };
    Shown out;
    out.units = analysis.model.units;
    using Q = beam::Quantity;
    using beam::Side;
    for (const beam::SupportResult& r : s.supports()) {
        out.supports.push_back(shownSupport(r, s, clean));
    }
    // Shear and moment are shown in the model's own units, hence the factor 1; deflections are
    // solved in lengths and take the factor d.
    out.shear = shownExtremes(s.extremes(Q::Shear), Q::Shear, 1, clean);
    out.moment = shownExtremes(s.extremes(Q::Moment), Q::Moment, 1, clean);
    out.deflection = shownExtremes(s.extremes(Q::Deflection), Q::Deflection, d, clean);
    // The index is needed for more than the loop: the calls of extremes that are given i look at
    // that span alone, while those above cover the whole beam.
    for (std::size_t i = 0; i < s.spans().size(); ++i) {
        const beam::Span& span = s.spans()[i];
        out.spans.push_back(
            { span.from, span.to, span.overhang, shownExtremes(s.extremes(Q::Shear, i), Q::Shear, 1, clean),
                shownExtremes(s.extremes(Q::Moment, i), Q::Moment, 1, clean),
                shownExtremes(s.extremes(Q::Deflection, i), Q::Deflection, d, clean) });
    }
    const auto limits = [&](Q q, double x) {
        // Both sides are asked for because a quantity can jump at x: shear does at a point load
        // and moment at a couple. Where nothing jumps the two numbers agree.
        return ShownLimits { clean(q, s.value(q, x, Side::Left)), clean(q, s.value(q, x, Side::Right)) };
    };
    // Keeps the order in which the places were asked for, and a place asked for twice is answered
    // twice.
    for (double x : analysis.model.request.at) {
        ShownPoint p;
        p.x = x;
        p.shear = limits(Q::Shear, x);
        p.moment = limits(Q::Moment, x);
        p.slope = limits(Q::Slope, x);
        // One number is enough, since the beam does not come apart at a hinge or under a load;
        // only its slope, moment and shear can jump.
        p.deflection = clean(Q::Deflection, s.deflection(x)) * d;
        out.at.push_back(p);
    }
    return out;
}

namespace {

// The JSON text of one answer, built in one buffer.
class JsonOut {
public:
    JsonOut() { m_out.reserve(4096); }

    // Adds the text as it stands, without quotes, escapes or commas. The callers set each comma
    // themselves, so members and commas have to be kept in step by hand.
    void raw(std::string_view text) { m_out += text; }
    void raw(char c) { m_out += c; }

    // The values are added straight after this call, so json::appendKey must supply the colon as
    // well as the name.
    void key(std::string_view name) { json::appendKey(m_out, name); }

    void number(double v) { json::appendShortest(m_out, v); }

    void number(std::string_view name, double v)
    {
        key(name);
        number(v);
    }

    // A text that may hold quotes or control characters, such as a reason that repeats the file's
    // words, goes through here and not through raw().
    void string(const QString& text) { json::appendString(m_out, text); }

    void extreme(std::string_view name, const ShownExtreme& e)
    {
        key(name);
        raw('{');
        number("value", e.value);
        raw(',');
        number("x", e.x);
        raw(',');
        number("to", e.to);
        raw('}');
    }

    void extremes(std::string_view name, const ShownExtremes& e)
    {
        key(name);
        raw('{');
        extreme("max", e.max);
        raw(',');
        extreme("min", e.min);
        raw('}');
    }

    void limits(std::string_view name, const ShownLimits& l)
    {
        key(name);
        raw('{');
        number("left", l.left);
        raw(',');
        number("right", l.right);
        raw('}');
    }

    // The bytes are copied out, so the result does not depend on this object, which ends with the
    // function that made it.
    QByteArray bytes() const { return QByteArray(m_out.data(), static_cast<qsizetype>(m_out.size())); }

private:
    std::string m_out;
};

} // namespace

QByteArray shortestNumber(double v)
{
    std::string text;
    json::appendShortest(text, v);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray toJson(const Shown& shown, const QByteArray& extra)
{
    JsonOut out;
    out.raw('{');
    // extra goes in unchecked right behind the opening brace. It must be empty or hold whole
    // members, each followed by its comma, such as "id":7, since no comma is added before
    // "status".
    out.raw(std::string_view(extra.constData(), static_cast<std::size_t>(extra.size())));
    out.raw("\"status\":\"ok\",\"units\":{");
    // Pairs each key with a pointer to its text, so the texts are not copied and the loop writes
    // them in this fixed order.
    const std::pair<std::string_view, const QString*> units[] = { { "force", &shown.units.force },
        { "length", &shown.units.length }, { "moment", &shown.units.moment }, { "slope", &shown.units.slope },
        { "deflection", &shown.units.deflection } };
    for (std::size_t i = 0; i < std::size(units); ++i) {
        if (i > 0) {
            out.raw(',');
        }
        out.key(units[i].first);
        out.string(*units[i].second);
    }
    out.raw("},\"supports\":[");
    for (std::size_t i = 0; i < shown.supports.size(); ++i) {
        const ShownSupport& s = shown.supports[i];
        // The comma goes before every entry but the first, so a list of any length, an empty one
        // included, ends without a stray comma.
        out.raw(i == 0 ? "{" : ",{");
        out.number("at", s.at);
        out.raw(",\"type\":");
        out.string(supportTypeName(s.type));
        out.raw(',');
        out.number("force", s.force);
        out.raw(',');
        out.number("moment", s.moment);
        out.raw(',');
        // The slope is a single number where both sides agree and an object with left and right at
        // a hinge that turns, so a reader of the answer has to accept both forms.
        if (s.slope.left == s.slope.right) {
            out.number("slope", s.slope.right);
        } else {
            out.limits("slope", s.slope);
        }
        out.raw('}');
    }
    out.raw("],\"extremes\":{");
    out.extremes("shear", shown.shear);
    out.raw(',');
    out.extremes("moment", shown.moment);
    out.raw(',');
    out.extremes("deflection", shown.deflection);
    out.raw("},\"spans\":[");
    for (std::size_t i = 0; i < shown.spans.size(); ++i) {
        const ShownSpan& s = shown.spans[i];
        out.raw(i == 0 ? "{" : ",{");
        out.number("from", s.from);
        out.raw(',');
        out.number("to", s.to);
        out.raw(',');
        out.extremes("shear", s.shear);
        out.raw(',');
        out.extremes("moment", s.moment);
        out.raw(',');
        out.extremes("deflection", s.deflection);
        out.raw('}');
    }
    out.raw("],\"at\":[");
    for (std::size_t i = 0; i < shown.at.size(); ++i) {
        const ShownPoint& p = shown.at[i];
        out.raw(i == 0 ? "{" : ",{");
        out.number("x", p.x);
        out.raw(',');
        // Unlike the slope of a support, the limits at an asked place are written as left and
        // right even when they are equal.
        out.limits("shear", p.shear);
        out.raw(',');
        out.limits("moment", p.moment);
        out.raw(',');
        out.limits("slope", p.slope);
        out.raw(',');
        out.number("deflection", p.deflection);
        out.raw('}');
    }
    // Closes the list of asked places and then the object opened at the top.
    out.raw("]}");
    return out.bytes();
}

QByteArray toJson(const BeamRefusal& refusal, const QByteArray& extra)
{
    JsonOut out;
    out.raw('{');
    // The same rule for extra as in the answer above: empty, or whole members that each end with a
    // comma.
    out.raw(std::string_view(extra.constData(), static_cast<std::size_t>(extra.size())));
    // "status" tells the two answers apart: "ok" comes with the results, "refused" with just the
    // reason and the item.
    out.raw("\"status\":\"refused\",\"reason\":");
    out.string(refusal.reason);
    out.raw(",\"item\":");
    out.string(refusal.item);
    out.raw('}');
    return out.bytes();
}

} // namespace request
