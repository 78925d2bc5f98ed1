/*
 * Turns the text of a beam into a request, computes it and writes the answer as a table or as
 * JSON. A request is made from option strings or from JSON bytes; computing it runs
 * request::build, request::analyse and request::present in that order, and the first refusal ends
 * the chain. The file path ends in runAnyBeam, which holds on to the analysis because the reports
 * need it, while the line-by-line path goes through computeBeam and keeps only the answer. Text
 * that does not read gives a sentence, content that is refused gives a BeamRefusal, and the run
 * functions turn both into messages and an exit status.
 */
#include "cli/anybeam.h"

#include "cli/linereader.h"
#include "cli/output.h"
#include "cli/outputfile.h"
#include "cli/reportmodule.h"
#include "request/numberparse.h"
#include "request/precision.h"

#include <QDate>

#include <cerrno>
#include <string_view>

namespace cli {

namespace {

// A number of an option, read as every input of the program is.
std::optional<double> numberOf(QStringView text)
{
    return request::parseNumber(text.toString());
}

// The one wording for each option that does not read: the option, the text as typed, and the form
// it should have.
QString notRead(const QString& option, const QString& value, const QString& form)
{
    return QStringLiteral("%1 '%2' does not read as %3").arg(option, value, form);
}

// "A:B" as two numbers.
std::optional<std::pair<double, double>> range(QStringView text)
{
    // The first colon splits, so "0:6" gives 0 and 6; whatever follows it, a further colon
    // included, goes to the second number.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return std::nullopt;
    }
    const auto a = numberOf(text.left(colon));
    const auto b = numberOf(text.mid(colon + 1));
    if (!a || !b) {
        return std::nullopt;
    }
    return std::pair { *a, *b };
}

// Gives nullopt on success and the sentence for the user on failure, so callers test it the other
// way round from a parse result. s may be partly filled when a sentence comes back. For
// "spring@3:k=200" the parts are "spring@3" and "k=200": the first gives the type and x = 3, the
// second sets s.k to 200.
std::optional<QString> readSupport(const QString& spec, request::SupportRequest& s)
{
    const QString form = QStringLiteral("TYPE@X[:k=K][:kr=KR][:settlement=D]");
    const QStringList parts = spec.split(QLatin1Char(':'));
    // split gives at least one part even for an empty string, so parts[0] exists.
    const qsizetype at = parts[0].indexOf(QLatin1Char('@'));
    if (at < 0) {
        return notRead(QStringLiteral("--support"), spec, form);
    }
    const std::optional<request::SupportType> type = request::supportTypeNamed(parts[0].left(at).trimmed());
    const std::optional<double> x = numberOf(QStringView(parts[0]).mid(at + 1));
    // An unknown type and an unreadable position share this answer, which is why the form is
    // extended with the type names here.
    if (!type || !x) {
        return notRead(
            QStringLiteral("--support"), spec, form + QStringLiteral(" (TYPE pin, fixed or spring)"));
    }
    s.type = *type;
    s.at = *x;
    // The settings may come in any order; one given twice keeps its last value, and one left out
    // stays as SupportRequest has it.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts[i].indexOf(QLatin1Char('='));
        const QString key = parts[i].left(eq).trimmed();
        // Without '=' no number is read: v stays empty and the part is refused below before its
        // key is looked at.
        const std::optional<double> v = eq < 0 ? std::nullopt : numberOf(QStringView(parts[i]).mid(eq + 1));
        if (!v) {
            return notRead(QStringLiteral("--support"), spec, form);
        }
        if (key == QLatin1String("k")) {
            s.k = v;
        } else if (key == QLatin1String("kr")) {
            s.kr = v;
        } else if (key == QLatin1String("settlement")) {
            s.settlement = v;
        } else {
            return notRead(QStringLiteral("--support"), spec, form);
        }
    }
    return std::nullopt;
}

// Like readSupport, gives nullopt on success and a sentence on failure. The text is cut at the
// first '=' and the first '@' into kind, value and place. For "w=0..12@0:6" these stand at 1 and
// 7, so the kind is "w", the value the five characters "0..12" and the place "0:6".
std::optional<QString> readLoad(const QString& spec, request::LoadRequest& l)
{
    const QString form = QStringLiteral("W=10@3, w=2@0:6, w=0..12@0:6 or Mo=5@2");
    const qsizetype eq = spec.indexOf(QLatin1Char('='));
    const qsizetype at = spec.indexOf(QLatin1Char('@'));
    // at < eq covers both a '@' before the '=' and no '@' at all, where at is -1; past this test
    // the length at - eq - 1 below cannot be negative.
    if (eq < 0 || at < eq) {
        return notRead(QStringLiteral("--load"), spec, form);
    }
    const QString kind = spec.left(eq).trimmed();
    const QStringView value = QStringView(spec).mid(eq + 1, at - eq - 1);
    const QStringView where = QStringView(spec).mid(at + 1);
    // The case of the letter matters: "W" is a load at one position, "w" one over a stretch.
    if (kind == QLatin1String("W") || kind == QLatin1String("Mo")) {
        const auto v = numberOf(value);
        const auto x = numberOf(where);
        if (!v || !x) {
            return notRead(QStringLiteral("--load"), spec, form);
        }
        l.type = kind == QLatin1String("W") ? request::LoadType::Point : request::LoadType::Couple;
        l.value = *v;
        l.at = *x;
        return std::nullopt;
    }
    if (kind != QLatin1String("w")) {
        return notRead(QStringLiteral("--load"), spec, form);
    }
    // Both distributed forms need a stretch, so it is read before the value decides between
    // uniform and linear.
    const auto span = range(where);
    if (!span) {
        return notRead(QStringLiteral("--load"), spec, form);
    }
    l.from = span->first;
    l.to = span->second;
    // The two dots must be looked for before the value is read as one number. In "0..12" they
    // start at 1, so w1 is read from "0" and w2 from the text after position 3, "12".
    if (const qsizetype dots = value.indexOf(QStringLiteral("..")); dots >= 0) {
        const auto w1 = numberOf(value.left(dots));
        const auto w2 = numberOf(value.mid(dots + 2));
        if (!w1 || !w2) {
            return notRead(QStringLiteral("--load"), spec, form);
        }
        l.type = request::LoadType::Linear;
        l.w1 = *w1;
        l.w2 = *w2;
        return std::nullopt;
    }
    const auto w = numberOf(value);
    if (!w) {
        return notRead(QStringLiteral("--load"), spec, form);
    }
    l.type = request::LoadType::Uniform;
    l.value = *w;
    return std::nullopt;
}

// A number for a person, to the figures given: "12.5", "0.003142".
std::string figures(double v, int digits)
{
    std::string out;
    appendUtf8(out, request::significantText(v, digits));
    return out;
}

// A position: its figures without a closing ".0" ("6", "4.5", "9.07374").
std::string position(double x, int digits)
{
    // Positions get two figures more than the values beside them, so with digits at 4 a position
    // is asked for with 6.
    std::string out = figures(x, digits + 2);
    // Only a closing ".0" goes, so "6.0" becomes "6" while "6.05" stays; the size test keeps at
    // least one character in front of it.
    if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) {
        out.resize(out.size() - 2);
    }
    return out;
}

// The length unit with a space before it, or nothing where the units name none, so callers can
// append it without a test.
std::string unitAfter(const request::Shown& shown)
{
    std::string out;
    if (!shown.units.length.isEmpty()) {
        out += ' ';
        appendUtf8(out, shown.units.length);
    }
    return out;
}

std::string place(double x, const request::Shown& shown, int digits)
{
    return "x = " + position(x, digits) + unitAfter(shown);
}

std::string stretch(double from, double to, const request::Shown& shown, int digits)
{
    return "x = " + position(from, digits) + " to " + position(to, digits) + unitAfter(shown);
}

std::string withUnit(double v, const QString& unit, int digits)
{
    std::string out = figures(v, digits);
    if (!unit.isEmpty()) {
        out += ' ';
        appendUtf8(out, unit);
    }
    return out;
}

std::string extremeText(
    const request::ShownExtreme& e, const QString& unit, const request::Shown& shown, int digits)
{
    // An extreme held over a stretch has e.to beyond e.x and is given as "x = 2 to 4"; otherwise
    // the single place e.x is named.
    return withUnit(e.value, unit, digits) + " at "
        + (e.to > e.x ? stretch(e.x, e.to, shown, digits) : place(e.x, shown, digits));
}

void pad(std::string& line, std::size_t width)
{
    // The width in characters, not bytes: the units hold a middle dot.
    std::size_t chars = 0;
    // A UTF-8 continuation byte has 10 as its top bits and is not counted, so a middle dot, two
    // bytes long, counts as one character: "kN·m" is 5 bytes but 4 characters.
    for (const char c : line) {
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    // A line already at the width or past it is left as it is: nothing is cut and no space is
    // added.
    if (chars < width) {
        line.append(width - chars, ' ');
    }
}

} // namespace

// Stops at the first option that does not read and returns its sentence. Only the reading of the
// text is checked here; whether the values make a beam is left to request::build.
std::variant<request::BeamRequest, QString> quickBeamRequest(const QuickBeam& q, const QString& units)
{
    request::BeamRequest b;
    // The units fall back to "consistent", and unitsGiven keeps the difference between that
    // fallback and units the user named.
    b.units = units.isEmpty() ? QStringLiteral("consistent") : units;
    b.unitsGiven = !units.isEmpty();
    // Reads one number into out, which is written only when the text reads; the result is empty on
    // success and the sentence to return otherwise.
    const auto number = [](const QString& option, const QString& text, auto& out) -> std::optional<QString> {
        const std::optional<double> v = numberOf(text);
        if (!v) {
            return notRead(option, text, QStringLiteral("a number"));
        }
        out = *v;
        return std::nullopt;
    };
    if (q.L.isEmpty()) {
        return QStringLiteral("a beam of the quick options needs --L");
    }
    if (auto bad = number(QStringLiteral("--L"), q.L, b.length)) {
        return *bad;
    }
    // Pairs each text with the field it fills, in the same order as names below; a new entry has
    // to go into both arrays at the same index.
    const std::pair<const QString*, std::optional<double>*> stiffness[] = { { &q.EI, &b.EI }, { &q.E, &b.E },
        { &q.I, &b.I } };
    const char* names[] = { "--EI", "--E", "--I" };
    for (std::size_t i = 0; i < std::size(stiffness); ++i) {
        // An option not given leaves its optional empty, so the request can tell a missing
        // stiffness from a zero one.
        if (!stiffness[i].first->isEmpty()) {
            double v = 0;
            if (auto bad = number(QString::fromLatin1(names[i]), *stiffness[i].first, v)) {
                return *bad;
            }
            *stiffness[i].second = v;
        }
    }
    for (const QString& spec : q.supports) {
        request::SupportRequest s;
        if (auto bad = readSupport(spec, s)) {
            return *bad;
        }
        b.supports.push_back(s);
    }
    for (const QString& spec : q.hinges) {
        double h = 0;
        if (auto bad = number(QStringLiteral("--hinge"), spec, h)) {
            return *bad;
        }
        b.hinges.push_back(h);
    }
    for (const QString& spec : q.segments) {
        const qsizetype at = spec.indexOf(QLatin1Char('@'));
        // Without '@' neither half is read and both stay empty, so the one test below covers a
        // missing sign and a bad number. "2000@0:3" becomes the stretch 0 to 3 with an EI of 2000.
        const auto EI = at < 0 ? std::nullopt : numberOf(QStringView(spec).left(at));
        const auto span = at < 0 ? std::nullopt : range(QStringView(spec).mid(at + 1));
        if (!EI || !span) {
            return notRead(QStringLiteral("--segment"), spec, QStringLiteral("EI@A:B"));
        }
        b.segments.push_back({ span->first, span->second, *EI });
    }
    for (const QString& spec : q.loads) {
        request::LoadRequest l;
        if (auto bad = readLoad(spec, l)) {
            return *bad;
        }
        b.loads.push_back(l);
    }
    for (const QString& list : q.at) {
        // Each repeat of the option may hold several positions, and all of them go into one list
        // in the order typed. split keeps empty items, so the gap in "1,,3" is passed to number
        // too.
        for (const QString& item : list.split(QLatin1Char(','))) {
            double x = 0;
            if (auto bad = number(QStringLiteral("--at"), item, x)) {
                return *bad;
            }
            b.at.push_back(x);
        }
    }
    return b;
}

// Sets exactly one of error, refusal and request. Callers look at error and refusal first and read
// request only when neither is there.
BeamFileRead readBeamBytes(const QByteArray& bytes, const QString& units, bool caseFile)
{
    BeamFileRead out;
    const request::json::Parsed parsed =
        request::json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The sentences put into error start with "not" so that runBeamFile can set them behind
    // "<name> is".
    if (!parsed.value) {
        out.error = QStringLiteral("not JSON (%1 at byte %2)")
                        .arg(QString::fromLatin1(parsed.error))
                        .arg(parsed.offset);
        return out;
    }
    if (!parsed.value->isObject()) {
        out.error = QStringLiteral("not a beam: the JSON is not one object");
        return out;
    }
    auto read = request::beamRequestFromJson(*parsed.value, caseFile);
    if (auto* refused = std::get_if<request::BeamRefusal>(&read)) {
        out.refusal = *refused;
        return out;
    }
    request::BeamRequest request = std::get<request::BeamRequest>(std::move(read));
    // The caller's units fill in only where the object names none. unitsGiven is left false, so
    // the request still shows that the units came from outside.
    if (!request.unitsGiven && !units.isEmpty()) {
        request.units = units;
    }
    out.request = std::move(request);
    return out;
}

// Passes the request through the three steps and returns the first refusal met. runAnyBeam repeats
// this chain because it needs the Analysis afterwards, which is dropped here, so a change to the
// steps belongs in both.
BeamOutcome computeBeam(const request::BeamRequest& request)
{
    auto built = request::build(request);
    if (auto* refused = std::get_if<request::BeamRefusal>(&built)) {
        return *refused;
    }
    auto analysed = request::analyse(std::get<request::Model>(std::move(built)));
    if (auto* refused = std::get_if<request::BeamRefusal>(&analysed)) {
        return *refused;
    }
    return request::present(std::get<request::Analysis>(analysed));
}

std::string beamTable(const request::BeamRequest& request, const request::Shown& shown, int digits)
{
    const request::DisplayUnits& u = shown.units;
    std::string out = "Beam L = " + position(request.length, digits) + unitAfter(shown);
    out += ", " + std::to_string(shown.supports.size())
        + (shown.supports.size() == 1 ? " support" : " supports");
    if (!request.hinges.empty()) {
        out += ", " + std::to_string(request.hinges.size())
            + (request.hinges.size() == 1 ? " hinge" : " hinges");
    }
    out += ", " + std::to_string(request.loads.size()) + (request.loads.size() == 1 ? " load" : " loads");
    out += "; units ";
    appendUtf8(out, request.units);
    out += "\n\nSupports\n";
    for (const request::ShownSupport& s : shown.supports) {
        std::string line = "  " + place(s.at, shown, digits);
        // Columns start at fixed widths counted from the start of the line (18, 26, 46, 68). "  x
        // = 6 m" is 9 characters, so 9 spaces follow; a cell that overruns its column pushes the
        // rest of its own line to the right.
        pad(line, 18);
        appendUtf8(line, request::supportTypeName(s.type));
        pad(line, 26);
        line += "force " + withUnit(s.force, u.force, digits);
        pad(line, 46);
        line += "moment " + withUnit(s.moment, u.moment, digits);
        pad(line, 68);
        line += "slope ";
        // Left and right are compared as exact doubles, not as printed, and one figure is enough
        // where they agree.
        if (s.slope.left != s.slope.right) {
            line += figures(s.slope.left, digits) + " left, " + figures(s.slope.right, digits) + " right";
        } else {
            line += figures(s.slope.right, digits);
        }
        out += line + " rad\n";
    }
    // One line for a quantity, shared by the whole beam and by every span so that both read alike.
    const auto extremes = [&](const char* name, const request::ShownExtremes& e, const QString& unit) {
        return std::string("    ") + name + ": largest " + extremeText(e.max, unit, shown, digits)
            + ", smallest " + extremeText(e.min, unit, shown, digits) + "\n";
    };
    out += "\nWhole beam\n";
    out += extremes("shear V", shown.shear, u.force);
    out += extremes("moment M", shown.moment, u.moment);
    out += extremes("deflection v", shown.deflection, u.deflection);
    for (const request::ShownSpan& s : shown.spans) {
        out += std::string("\n") + (s.overhang ? "Overhang " : "Span ") + stretch(s.from, s.to, shown, digits)
            + "\n";
        out += extremes("shear V", s.shear, u.force);
        out += extremes("moment M", s.moment, u.moment);
        out += extremes("deflection v", s.deflection, u.deflection);
    }
    // The heading appears only when the results hold asked points.
    if (!shown.at.empty()) {
        out += "\nAt\n";
        // A quantity that jumps at the point has two limits and both are shown; otherwise the one
        // value stands alone.
        const auto limits = [&](const request::ShownLimits& l, const QString& unit) {
            return l.left == l.right
                ? withUnit(l.right, unit, digits)
                : withUnit(l.left, unit, digits) + " left, " + withUnit(l.right, unit, digits) + " right";
        };
        for (const request::ShownPoint& p : shown.at) {
            out += "  " + place(p.x, shown, digits) + ": V " + limits(p.shear, u.force) + ", M "
                + limits(p.moment, u.moment) + ", slope " + limits(p.slope, QStringLiteral("rad")) + ", v "
                + withUnit(p.deflection, u.deflection, digits) + "\n";
        }
    }
    out +=
        "\nSigns: forces and deflections positive downward, reactions upward, moments sagging; x from A.\n";
    return out;
}

int writeAnyBeamReports(const request::Analysis& analysis, const AnyBeamRun& run)
{
    // Comes before the module is asked for, so a run without reports succeeds even where no report
    // module is to be had.
    if (run.reportPath.isEmpty() && run.pdfPath.isEmpty()) {
        return Computed;
    }
    QString why;
    const ReportModule* module = reportModule(&why);
    if (!module) {
        printMessage(stderr, why);
        return Failed;
    }
    ReportInput input;
    // input only points at the analysis, which belongs to the caller and has to outlive the
    // writeReports call below.
    input.beam = &analysis;
    input.date = QDate::currentDate();
    input.version = QStringLiteral(SPANLET_VERSION);
    input.letter = run.letter;
    return writeReports(*module, input, run.reportPath, run.pdfPath);
}

// Writes the results first and the reports last, so a failed write to standard output ends the run
// before a report is begun.
int runAnyBeam(const request::BeamRequest& request, const AnyBeamRun& run)
{
    std::optional<request::Analysis> analysis;
    // A placeholder, since the variant must hold something; each branch below replaces it before
    // it is read.
    BeamOutcome outcome = request::BeamRefusal {};
    auto built = request::build(request);
    if (auto* refused = std::get_if<request::BeamRefusal>(&built)) {
        outcome = *refused;
    } else {
        auto analysed = request::analyse(std::get<request::Model>(std::move(built)));
        if (auto* refused = std::get_if<request::BeamRefusal>(&analysed)) {
            outcome = *refused;
        } else {
            // The analysis is stored before it is presented, because present reads it from there
            // and writeAnyBeamReports needs it again at the end.
            analysis.emplace(std::get<request::Analysis>(std::move(analysed)));
            outcome = request::present(*analysis);
        }
    }
    std::string out;
    const auto* shown = std::get_if<request::Shown>(&outcome);
    // In JSON a refusal is an answer too and goes to standard output. For the table out stays
    // empty on a refusal, and the reason goes to standard error further down.
    if (run.json) {
        const QByteArray json =
            shown ? request::toJson(*shown) : request::toJson(std::get<request::BeamRefusal>(outcome));
        out.assign(json.constData(), static_cast<std::size_t>(json.size()));
        out += '\n';
    } else if (shown) {
        out = beamTable(request, *shown, run.digits);
    }
    // Output is buffered, so a full disk may show only at the flush; both results are checked. An
    // empty out passes, as 0 bytes written equals its size.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        printMessage(stderr, QStringLiteral("cannot write the results: %1").arg(systemError(errno)));
        return Failed;
    }
    if (!shown) {
        if (!run.json) {
            const request::BeamRefusal& refused = std::get<request::BeamRefusal>(outcome);
            printMessage(stderr, refused.reason + QStringLiteral(" (") + refused.item + QLatin1Char(')'));
        }
        return SomeRefused;
    }
    // shown is set only on the path that filled analysis, so it holds a value here.
    return writeAnyBeamReports(*analysis, run);
}

int runBeamFile(const QByteArray& localPath, const AnyBeamRun& run)
{
    // A beam file is small: more than this is not one.
    constexpr std::size_t limit = 16 << 20;
    const bool standardInput = localPath == "-";
    // The decoded name serves the messages only; fopen gets the bytes as given, so a name that
    // does not decode can still be opened.
    const QString name = standardInput ? QStringLiteral("standard input") : QString::fromLocal8Bit(localPath);
    std::FILE* in = standardInput ? stdin : std::fopen(localPath.constData(), "rb");
    if (in == nullptr) {
        printMessage(stderr, QStringLiteral("cannot open %1: %2").arg(name, systemError(errno)));
        return Failed;
    }
    QByteArray bytes;
    char chunk[64 * 1024];
    std::size_t n = 0;
    // Stops soon after the limit is passed, so an endless input cannot fill the memory: at most
    // one chunk of 64 KiB is held beyond the 16 MiB, which is enough for the size test below to
    // tell.
    while (
        (n = std::fread(chunk, 1, sizeof chunk, in)) > 0 && static_cast<std::size_t>(bytes.size()) <= limit) {
        bytes.append(chunk, static_cast<qsizetype>(n));
    }
    const bool failedRead = std::ferror(in) != 0;
    // Taken before fclose, which may set errno itself and hide why the read failed.
    const int readError = errno;
    // Standard input was not opened here, so it is left open.
    if (!standardInput) {
        std::fclose(in);
    }
    if (failedRead) {
        printMessage(stderr, QStringLiteral("cannot read %1: %2").arg(name, systemError(readError)));
        return Failed;
    }
    if (static_cast<std::size_t>(bytes.size()) > limit) {
        printMessage(stderr, QStringLiteral("%1 is larger than 16 MiB: it is not a beam file").arg(name));
        return Failed;
    }
    const BeamFileRead read = readBeamBytes(bytes, run.units, false);
    if (!read.error.isEmpty()) {
        printMessage(stderr, QStringLiteral("%1 is %2").arg(name, read.error));
        return Failed;
    }
    if (read.refusal) {
        if (run.json) {
            // Same split as in runAnyBeam: JSON puts the refusal on standard output, otherwise it
            // is a message on standard error. Both give SomeRefused, while bytes that are no JSON
            // object gave Failed above.
            const QByteArray json = request::toJson(*read.refusal) + '\n';
            std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
            std::fflush(stdout);
        } else {
            printMessage(
                stderr, read.refusal->reason + QStringLiteral(" (") + read.refusal->item + QLatin1Char(')'));
        }
        return SomeRefused;
    }
    return runAnyBeam(*read.request, run);
}

// Handles one line at a time and writes its answer before the next is read, reusing the same
// string. A refused line only changes the status and the loop goes on; a read or write failure
// ends the run with Failed.
ExitStatus runBeamLines(std::FILE* in, const char* name, std::FILE* out, std::FILE* err, const QString& units)
{
    ExitStatus status = Computed;
    LineReader reader(in);
    std::string line;
    // One beam's answer for its line; blank lines give none.
    const auto answer = [&]() -> QByteArray {
        // A ready piece of JSON such as "line":7, whose closing comma lets the other members
        // follow it.
        const QByteArray extra = "\"line\":" + QByteArray::number(reader.number()) + ',';
        // Tested before the text is looked at, so an overlong line is refused without being
        // parsed.
        if (reader.tooLong()) {
            status = SomeRefused;
            return request::toJson(
                request::BeamRefusal { QStringLiteral("the line is longer than %1 bytes").arg(longestLine),
                    QStringLiteral("line") },
                extra);
        }
        // fromRawData borrows the buffer of line instead of copying it, so bytes must not be kept
        // past the next read. Trimming makes a line of nothing but spaces count as blank.
        const QByteArray bytes =
            QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())).trimmed();
        if (bytes.isEmpty()) {
            return {};
        }
        const BeamFileRead read = readBeamBytes(bytes, units, false);
        if (!read.error.isEmpty() || read.refusal) {
            status = SomeRefused;
            // A line that is no JSON object is answered as a refusal of the item "line", so the
            // reader of the output meets one form for both failures.
            return request::toJson(
                read.refusal ? *read.refusal : request::BeamRefusal { read.error, QStringLiteral("line") },
                extra);
        }
        const BeamOutcome outcome = computeBeam(*read.request);
        if (const auto* shown = std::get_if<request::Shown>(&outcome)) {
            return request::toJson(*shown, extra);
        }
        status = SomeRefused;
        return request::toJson(std::get<request::BeamRefusal>(outcome), extra);
    };
    while (reader.next(line)) {
        const QByteArray written = answer();
        // Only a blank line gives an empty answer; it writes nothing, yet the reader's count goes
        // on, so later answers keep the numbers of the input.
        if (written.isEmpty()) {
            continue;
        }
        if (std::fwrite(written.constData(), 1, static_cast<std::size_t>(written.size()), out)
                != static_cast<std::size_t>(written.size())
            || std::fputc('\n', out) == EOF) {
            printMessage(err, QStringLiteral("cannot write the results: %1").arg(systemError(errno)));
            return Failed;
        }
    }
    // next ends the loop at the end of the input and on a read error alike, so the two are told
    // apart here.
    if (reader.error() != 0) {
        printMessage(err,
            QStringLiteral("cannot read %1: %2")
                .arg(QString::fromLocal8Bit(name), systemError(reader.error())));
        return Failed;
    }
    // The last answers may still be in the buffer, so success is known only after this flush.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        printMessage(err, QStringLiteral("cannot write the results: %1").arg(systemError(errno)));
        return Failed;
    }
    return status;
}

} // namespace cli
