/*
 * Turns the command line into one of three kinds of run: any beam from JSON or the quick options,
 * a batch file, or one beam of the one-load form, which a case file may fill in. run() parses,
 * answers help and version, checks what the runs share, and then tries any beam first, since that
 * form needs neither the units nor the inputs worked out for the others. Checks that can fail give
 * back either a value or a message, and the message ends in usageError. Results go to standard
 * output, messages and diagnostic lines to standard error.
 */
#include "cli/commandline.h"

#include "cli/anybeam.h"
#include "cli/batch.h"
#include "cli/beam.h"
#include "cli/output.h"
#include "cli/outputfile.h"
#include "cli/reportmodule.h"
#include "report/selfcontained.h"
#include "request/casefile.h"
#include "request/formanalysis.h"
#include "request/units.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

namespace {

// The byte count is passed on, so a NUL in the text does not cut it short. The result of fwrite is
// not looked at here: a failure stays in the stream's error flag, which runOneBeam tests after its
// flush.
void print(std::FILE* f, const std::string& bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), f);
}

void message(const QString& text)
{
    printMessage(stderr, text);
}

int usageError(const QString& text)
{
    message(text + QStringLiteral("\nTry 'spanlet-cli --help' for more information."));
    return Failed;
}

// One write of the line and its end, flushed, so that the lines keep their
// order with the program's messages.
void toStandardError(const std::string& line)
{
    std::string bytes = line;
    bytes += '\n';
    print(stderr, bytes);
    std::fflush(stderr);
}

// Read through QString::fromLatin1 in run(), so the text must stay within ASCII; a UTF-8 character
// beyond it would show as two or more wrong ones.
const char* const description =
    "Computes one straight beam, or a file of beams, without a window.\n"
    "\n"
    "One beam: give the supports and the inputs as options, e.g.\n"
    "  spanlet-cli --A pin --B fix --W 10 --L1 2 --L2 3 --x 1.5 --Aw 12.5 --Z 180 "
    "--I 2400 --E 205000\n"
    "Supports are none (or free), pin and fix, in any letter case; W, w, Mo and L3 "
    "may be left out and read as 0.\n"
    "\n"
    "A beam fixed at A and pinned or free at B reads from B: L1 and x are measured from B, R1 is "
    "the reaction at B and R2 the one at A, and the couple Mo is positive "
    "clockwise. The table labels them so (R1 at B, x from B), the CSV and JSON "
    "give the reading (\"from A\" or \"from B\"), and one line on standard error "
    "says it unless --quiet.\n"
    "\n"
    "A batch: --batch FILE (- for standard input) reads a CSV file whose header "
    "names the columns A, B, W, x, w, Mo, L1, L2, L3, Aw, Z, I and E, in any order, "
    "separated by commas or semicolons, and writes one result a line. Empty cells "
    "of W, w, Mo and L3 read as 0.\n"
    "\n"
    "Exit status: 0 when every beam computed, 1 when one was refused, 2 for a usage, "
    "header or file error.";

// Either missing is empty and both assets were read, or missing names the first resource that
// would not open and assets holds nothing.
struct Assets {
    report::EmbeddedAssets assets;
    QString missing;
};

// The stylesheet and the model picture compiled into the program.
Assets embeddedAssets(const QString& pictureFolder)
{
    Assets out;
    const QString css = QStringLiteral(":/report/print.css");
    const QString png = QStringLiteral(":/report/image/%1/01.png").arg(pictureFolder);
    QFile cssFile(css);
    QFile pngFile(png);
    if (!cssFile.open(QIODevice::ReadOnly)) {
        out.missing = css;
    } else if (!pngFile.open(QIODevice::ReadOnly)) {
        out.missing = png;
    } else {
        out.assets = { cssFile.readAll(), pngFile.readAll() };
    }
    return out;
}

// A stream that gives the bytes already read from another, then the rest of
// it: the batch looks at its first bytes to tell its form, even on a pipe.
struct Replay {
    // The bytes consumed while looking for the first one that is not blank, leading blanks
    // included, so the reader still gets the input from its very first byte.
    QByteArray head;
    qsizetype at = 0;
    // Borrowed: runBatchFile closes it, unless it is standard input, after the stream that reads
    // through this object is closed.
    std::FILE* rest = nullptr;
};

// The read function for fopencookie: a positive count, 0 at the end, -1 on an error. One call
// never joins head and rest, so it may give fewer bytes than asked, and the stream calls again.
// With two bytes in head and a size of 4096 the first call gives 2 and the next reads from rest.
ssize_t readReplay(void* cookie, char* buffer, std::size_t size)
{
    auto* r = static_cast<Replay*>(cookie);
    if (r->at < r->head.size()) {
        const std::size_t n = std::min(size, static_cast<std::size_t>(r->head.size() - r->at));
        std::memcpy(buffer, r->head.constData() + r->at, n);
        r->at += static_cast<qsizetype>(n);
        return static_cast<ssize_t>(n);
    }
    // Bytes read before an error are still handed over; -1 goes out only when a call got nothing
    // and the error flag is set, which keeps an error from passing as the end of the file.
    const std::size_t n = std::fread(buffer, 1, size, r->rest);
    return n == 0 && std::ferror(r->rest) ? -1 : static_cast<ssize_t>(n);
}

// Chooses the reader from the input's first bytes and gives that reader's status. local is the
// path as bytes for fopen, path its decoded form for messages. The CSV form takes its settings
// from options, the beam lines take beamUnits.
int runBatchFile(const QByteArray& local, const BatchOptions& options, const QString& beamUnits)
{
    const bool standardInput = local == "-";
    const QString path = standardInput ? QStringLiteral("standard input") : QString::fromLocal8Bit(local);
    const QByteArray name = standardInput ? QByteArray("standard input") : local;
    std::FILE* in = standardInput ? stdin : std::fopen(local.constData(), "rb");
    if (in == nullptr) {
        message(QStringLiteral("cannot open %1: %2").arg(path, systemError(errno)));
        return Failed;
    }
    // A batch whose first byte that is not blank is "{" holds one beam
    // object a line; any other is the CSV of the one-load form.
    Replay replay;
    replay.rest = in;
    int c = 0;
    // Each byte is stored before it is tested, so the one that ends the loop is replayed too. An
    // input of blanks alone ends with EOF, which is not "{" and so goes to the CSV reader. c is an
    // int so that EOF stays distinct from the byte 0xFF.
    while ((c = std::fgetc(in)) != EOF) {
        replay.head += static_cast<char>(c);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            break;
        }
    }
    const bool beams = c == '{';
    // No close function is given, so fclose(replayed) leaves in open. The cookie is the address of
    // a local, so the stream must be closed before this function returns.
    std::FILE* replayed =
        fopencookie(&replay, "r", cookie_io_functions_t { readReplay, nullptr, nullptr, nullptr });
    ExitStatus status = Failed;
    if (replayed == nullptr) {
        message(QStringLiteral("cannot read %1: %2").arg(path, systemError(errno)));
    } else {
        status = beams ? runBeamLines(replayed, name.constData(), stdout, stderr, beamUnits)
                       : runBatch(replayed, name.constData(), stdout, stderr, options);
        std::fclose(replayed);
    }
    if (!standardInput) {
        std::fclose(in);
    }
    return status;
}

// Every option of the command line, made once.
struct Options {
    QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") },
        QStringLiteral("Shows this help and ends.") };
    QCommandLineOption version { { QStringLiteral("v"), QStringLiteral("version") },
        QStringLiteral("Shows the version and ends.") };
    QCommandLineOption json { QStringLiteral("json"),
        QStringLiteral("Writes JSON: one object for a beam, one object a line for a batch.") };
    QCommandLineOption quiet { { QStringLiteral("q"), QStringLiteral("quiet") },
        QStringLiteral("Drops the engine's diagnostic lines and the line that says a beam reads from B, "
                       "which otherwise go to standard error.") };
    QCommandLineOption batch { QStringLiteral("batch"),
        QStringLiteral("Reads one beam a line from a CSV file (- for standard input) and writes CSV, or JSON "
                       "lines with --json."),
        QStringLiteral("file") };
    QCommandLineOption reportFile { QStringLiteral("report"),
        QStringLiteral("Writes the HTML report of the beam, with its drawing, as one self-contained file."),
        QStringLiteral("file") };
    QCommandLineOption pdfFile { QStringLiteral("pdf"),
        QStringLiteral("Writes the report of the beam as PDF, on A4 pages unless --letter."),
        QStringLiteral("file") };
    QCommandLineOption letter { QStringLiteral("letter"),
        QStringLiteral("Prints the PDF of --pdf on Letter pages.") };
    // The long spelling stands last because messages take names().last(): with the order turned
    // round they would say --j.
    QCommandLineOption jobs { { QStringLiteral("j"), QStringLiteral("jobs") },
        QStringLiteral("Threads that compute a batch (default: one a processor core, at most 8)."),
        QStringLiteral("n") };
    // Read in two ways: unitsOf turns it into request::Units for the one-load form, while any beam
    // and the beam lines of a batch get its text.
    QCommandLineOption unitSystem { QStringLiteral("units"),
        QStringLiteral(
            "The units of the inputs and results: consistent (nothing converted, the default), kN-m, "
            "N-mm, kip-in or kip-ft."),
        QStringLiteral("system") };
    QCommandLineOption forceUnit { QStringLiteral("force"),
        QStringLiteral("The unit of W: N, kN, kip or lbf."), QStringLiteral("unit") };
    QCommandLineOption lengthUnit { QStringLiteral("length"),
        QStringLiteral("The unit of L1, L2, L3 and x: mm, cm, m, in or ft."), QStringLiteral("unit") };
    QCommandLineOption sectionUnit { QStringLiteral("section"),
        QStringLiteral("The length unit of Aw, Z and I (in its powers): mm, cm, m or in."),
        QStringLiteral("unit") };
    QCommandLineOption elasticityUnit { QStringLiteral("elasticity"),
        QStringLiteral("The unit of E: N/mm2, MPa, GPa, kN/m2 or ksi."), QStringLiteral("unit") };
    QCommandLineOption digits { QStringLiteral("digits"),
        QStringLiteral("Significant figures of the exact values, from 3 to 6 (default 4): the results in "
                       "named units, and the exact value beside a text that keeps fewer than three "
                       "figures in consistent units."),
        QStringLiteral("n") };
    QCommandLineOption keepColumns { QStringLiteral("keep-columns"),
        QStringLiteral("In a batch, passes the columns that name no input (a beam mark) through to the "
                       "results instead of stopping the run.") };
    QCommandLineOption decimalComma { QStringLiteral("decimal-comma"),
        QStringLiteral("Reads a comma in a number as its decimal point (1,5), as a spreadsheet with a "
                       "decimal comma writes it with semicolons between the columns; with commas between "
                       "them such a number is quoted (\"1,5\").") };
    QCommandLineOption noFormulas { QStringLiteral("no-formulas"),
        QStringLiteral("Leaves the formula columns out of a CSV batch's results.") };
    // Any beam: from its JSON, or from the quick options (which do not mix
    // with the one-load inputs but for E and I).
    QCommandLineOption beamFile { QStringLiteral("beam"),
        QStringLiteral(
            "Reads any beam from its JSON (the case file's form, version 2; - for standard input)."),
        QStringLiteral("file") };
    QCommandLineOption beamLength { QStringLiteral("L"), QStringLiteral("Any beam: its length L."),
        QStringLiteral("number") };
    QCommandLineOption beamEI { QStringLiteral("EI"), QStringLiteral("Any beam: its EI (or --E and --I)."),
        QStringLiteral("number") };
    QCommandLineOption beamSupport { QStringLiteral("support"),
        QStringLiteral("Any beam: a support, TYPE@X[:k=K][:kr=KR][:settlement=D] with TYPE pin, fixed or "
                       "spring (repeat for more)."),
        QStringLiteral("spec") };
    QCommandLineOption beamHinge { QStringLiteral("hinge"),
        QStringLiteral("Any beam: a hinge at X (repeat for more)."), QStringLiteral("x") };
    QCommandLineOption beamSegment { QStringLiteral("segment"),
        QStringLiteral("Any beam: EI@A:B, the EI from A to B (repeat to cover the beam)."),
        QStringLiteral("spec") };
    QCommandLineOption beamLoad { QStringLiteral("load"),
        QStringLiteral("Any beam: a load, W=10@3 (point), w=2@0:6 (uniform), w=0..12@0:6 (linear) or Mo=5@2 "
                       "(couple; repeat for more)."),
        QStringLiteral("spec") };
    QCommandLineOption beamAt { QStringLiteral("at"),
        QStringLiteral("Any beam: the places where values are wanted, 1.5,3."), QStringLiteral("list") };
    // The one-load inputs in column order.
    std::vector<QCommandLineOption> inputs;

    Options();
    void addTo(QCommandLineParser& parser) const;
    // A column number serves as the index because the constructor fills inputs in column order.
    // The optional is dereferenced unchecked, so name must be an input's name in its exact case,
    // as u"E" and u"I" are.
    const QCommandLineOption& input(std::u16string_view name) const { return inputs[*columnNamed(name)]; }
    // The options that take one value, with the name a message gives each.
    std::vector<std::pair<const QCommandLineOption*, QString>> singleValued() const;
    bool quickBeam(const QCommandLineParser& parser) const;
};

Options::Options()
{
    // The inputs in column order, each with what it means on the beam.
    static const char* const meanings[columnCount] = {
        "Support at A, the left end: none (or free), pin or fix.",
        "Support at B, the right end: none (or free), pin or fix.",
        "Point load W at L1 from A (default 0).",
        "Position x of the results, from A (from B when A is fixed and B pinned or free).",
        "Uniform load w over L2 (default 0).",
        "Couple Mo at L1 from A (default 0), positive counter-clockwise (clockwise when read from B).",
        "Length L1 from A to the load (from B when A is fixed and B pinned or free).",
        "Length L2: the loaded length, or from the load to B.",
        "Length L3 from the end of the uniform load to B (default 0).",
        "Shear area Aw.",
        "Section modulus Z.",
        "Second moment of area I.",
        "Modulus of elasticity E.",
    };
    // meanings is read by column number, so its order has to follow columnName: entry 2 is W,
    // entry 3 is x and entry 4 is w. A field put in the middle needs its text at the same place,
    // or the help describes the wrong inputs from there on.
    for (std::size_t c = 0; c < columnCount; ++c) {
        inputs.emplace_back(QString::fromLatin1(columnName(c)), QString::fromLatin1(meanings[c]),
            c < 2 ? QStringLiteral("support") : QStringLiteral("number"));
    }
}

void Options::addTo(QCommandLineParser& parser) const
{
    parser.addOptions({ help, version, json, quiet, batch, reportFile, pdfFile, letter, jobs, unitSystem,
        forceUnit, lengthUnit, sectionUnit, elasticityUnit, digits, keepColumns, decimalComma, noFormulas });
    parser.addOptions(
        { beamFile, beamLength, beamEI, beamSupport, beamHinge, beamSegment, beamLoad, beamAt });
    for (const QCommandLineOption& o : inputs) {
        parser.addOption(o);
    }
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A case file (.spanlet) saved by the window."), QStringLiteral("[file]"));
}

// The pointers lead into this object, so they hold only while it lives and inputs does not grow.
// Inputs are named bare (W), the others with their dashes (--jobs). Options that may be repeated,
// such as --support and --load, are left out, and so are switches, which have no value to
// contradict.
std::vector<std::pair<const QCommandLineOption*, QString>> Options::singleValued() const
{
    std::vector<std::pair<const QCommandLineOption*, QString>> all;
    for (const QCommandLineOption& o : inputs) {
        all.emplace_back(&o, o.names().first());
    }
    for (const QCommandLineOption* o : { &batch, &reportFile, &pdfFile, &jobs, &unitSystem, &forceUnit,
             &lengthUnit, &sectionUnit, &elasticityUnit, &digits, &beamFile, &beamLength, &beamEI }) {
        all.emplace_back(o, QStringLiteral("--") + o->names().last());
    }
    return all;
}

bool Options::quickBeam(const QCommandLineParser& parser) const
{
    for (const QCommandLineOption* o :
        { &beamLength, &beamEI, &beamSupport, &beamHinge, &beamSegment, &beamLoad, &beamAt }) {
        if (parser.isSet(*o)) {
            return true;
        }
    }
    return false;
}

// "W is given twice; --units is given 3 times" for options that take one
// value given more than once; none when each is given once at most.
std::optional<QString> repeatedOptions(const QCommandLineParser& parser, const Options& o)
{
    QStringList repeated;
    for (const auto& [option, name] : o.singleValued()) {
        // values() holds one entry for each time the option was given. value() gives the last of
        // them, so without this count --W 10 --W 20 would quietly compute with 20.
        const qsizetype n = parser.values(*option).size();
        if (n > 1) {
            repeated << (n == 2 ? QStringLiteral("%1 is given twice").arg(name)
                                : QStringLiteral("%1 is given %2 times").arg(name).arg(n));
        }
    }
    if (repeated.isEmpty()) {
        return std::nullopt;
    }
    return repeated.join(QStringLiteral("; "));
}

// The significant figures of --digits, or the usage error.
std::variant<int, QString> figuresOf(const QCommandLineParser& parser, const Options& o)
{
    if (!parser.isSet(o.digits)) {
        return request::defaultDigits;
    }
    bool ok = false;
    const int figures = parser.value(o.digits).toInt(&ok);
    // toInt gives 0 for text such as "4.5", so ok is tested as well and the refusal does not hang
    // on 0 lying outside the range.
    if (!ok || figures < request::fewestDigits || figures > request::mostDigits) {
        return QStringLiteral("--digits wants a whole number from %1 to %2, not '%3'")
            .arg(request::fewestDigits)
            .arg(request::mostDigits)
            .arg(parser.value(o.digits));
    }
    return figures;
}

// The settings shared by --beam, the quick options and a case file that holds any beam. units
// keeps the text of --units, empty when it was not given; the report paths are left for the caller
// to fill.
AnyBeamRun anyBeamRun(const QCommandLineParser& parser, const Options& o, int figures)
{
    AnyBeamRun run;
    run.units = parser.value(o.unitSystem);
    run.json = parser.isSet(o.json);
    run.digits = figures;
    run.letter = parser.isSet(o.letter);
    return run;
}

// A beam of --beam or of the quick options: its exit status; none for the
// other ways of the command line.
std::optional<int> runAnyBeamMode(
    const QCommandLineParser& parser, const Options& o, const std::vector<QByteArray>& raw, int figures)
{
    const bool quick = o.quickBeam(parser);
    if (!quick && !parser.isSet(o.beamFile)) {
        return std::nullopt;
    }
    QStringList mixed;
    for (const QCommandLineOption& input : o.inputs) {
        const QString name = input.names().first();
        if (parser.isSet(input) && ((name != QLatin1String("E") && name != QLatin1String("I")) || !quick)) {
            mixed << QStringLiteral("--") + name;
        }
    }
    for (const QCommandLineOption* other : { &o.batch, &o.jobs, &o.forceUnit, &o.lengthUnit, &o.sectionUnit,
             &o.elasticityUnit, &o.keepColumns, &o.decimalComma, &o.noFormulas }) {
        if (parser.isSet(*other)) {
            mixed << QStringLiteral("--") + other->names().last();
        }
    }
    if (quick && parser.isSet(o.beamFile)) {
        mixed << QStringLiteral("--beam");
    }
    if (!parser.positionalArguments().isEmpty()) {
        mixed << parser.positionalArguments().first();
    }
    if (!mixed.isEmpty()) {
        return usageError(QStringLiteral("a beam given with %1 does not go with %2")
                              .arg(quick ? QStringLiteral("the quick options") : QStringLiteral("--beam"),
                                  mixed.join(QStringLiteral(", "))));
    }
    AnyBeamRun run = anyBeamRun(parser, o, figures);
    // An empty path means that no report of that kind was asked for. The path is taken as bytes
    // through rawArgument, since the parser holds the arguments as decoded text.
    run.reportPath = parser.isSet(o.reportFile) ? rawArgument(raw, parser.value(o.reportFile)) : QByteArray();
    run.pdfPath = parser.isSet(o.pdfFile) ? rawArgument(raw, parser.value(o.pdfFile)) : QByteArray();
    // unitsOf is not reached on this way, so the name is checked here. The options for single
    // units were refused above: any beam takes a whole system or none.
    if (!run.units.isEmpty() && !request::presetNames().contains(run.units)) {
        return usageError(QStringLiteral("--units wants one of %1, not '%2'")
                              .arg(request::presetNames().join(QStringLiteral(", ")), run.units));
    }
    if (!quick) {
        return runBeamFile(rawArgument(raw, parser.value(o.beamFile)), run);
    }
    // Filled by position: length, EI, E, I, then the repeatable options as lists, so a change of
    // order in QuickBeam has to be followed here. An option not given arrives as an empty text or
    // list.
    const QuickBeam q { parser.value(o.beamLength), parser.value(o.beamEI), parser.value(o.input(u"E")),
        parser.value(o.input(u"I")), parser.values(o.beamSupport), parser.values(o.beamHinge),
        parser.values(o.beamSegment), parser.values(o.beamLoad), parser.values(o.beamAt) };
    auto built = quickBeamRequest(q, run.units);
    if (const auto* bad = std::get_if<QString>(&built)) {
        return usageError(*bad);
    }
    return runAnyBeam(std::get<request::BeamRequest>(built), run);
}

// The units of --units, then of any kind set on its own; the usage error.
std::variant<request::Units, QString> unitsOf(const QCommandLineParser& parser, const Options& o)
{
    request::Units units;
    if (parser.isSet(o.unitSystem)) {
        const std::optional<request::Units> chosen = request::preset(parser.value(o.unitSystem));
        if (!chosen) {
            return QStringLiteral("--units wants one of %1, not '%2'")
                .arg(request::presetNames().join(QStringLiteral(", ")), parser.value(o.unitSystem));
        }
        units = *chosen;
    }
    // Handles one kind of unit: true when the option was not given or its unit was found and set,
    // false when the unit is unknown. The accepted units are passed in, which is how ft is refused
    // for --section although --length takes it.
    const auto kind = [&](const QCommandLineOption& option, auto all, auto setUnit) -> bool {
        if (!parser.isSet(option)) {
            return true;
        }
        QString wanted = parser.value(option);
        // Lets N/mm2, typed with a plain 2, match a unit text written with the raised one. The
        // text as typed is compared as well.
        wanted.replace(QStringLiteral("2"), QStringLiteral("\u00b2"));
        for (auto u : all) {
            if (request::unitText(u) == wanted || request::unitText(u) == parser.value(option)) {
                // One unit alone says nothing of the others, so the N-mm system becomes the base:
                // --force kN by itself gives kN with lengths in mm. After --units kN-m that system
                // is the base instead. This has to come before setUnit, or the preset would
                // overwrite the unit just chosen.
                if (units.consistent) {
                    units = *request::preset(QStringLiteral("N-mm"));
                }
                setUnit(u);
                return true;
            }
        }
        return false;
    };
    using request::ForceUnit;
    using request::LengthUnit;
    using request::StressUnit;
    // Joined by &&, so the first unknown unit ends the work; units may be partly changed by then,
    // but the message is returned in its place. --section sets the units of area, modulus and
    // inertia together.
    const bool unitsKnown =
        kind(o.forceUnit,
            std::initializer_list<ForceUnit> { ForceUnit::N, ForceUnit::kN, ForceUnit::kip, ForceUnit::lbf },
            [&](ForceUnit u) { units.force = u; })
        && kind(o.lengthUnit,
            std::initializer_list<LengthUnit> {
                LengthUnit::mm, LengthUnit::cm, LengthUnit::m, LengthUnit::in, LengthUnit::ft },
            [&](LengthUnit u) { units.length = u; })
        && kind(o.sectionUnit,
            std::initializer_list<LengthUnit> {
                LengthUnit::mm, LengthUnit::cm, LengthUnit::m, LengthUnit::in },
            [&](LengthUnit u) { units.area = units.modulus = units.inertia = u; })
        && kind(o.elasticityUnit,
            std::initializer_list<StressUnit> {
                StressUnit::N_mm2, StressUnit::MPa, StressUnit::GPa, StressUnit::kN_m2, StressUnit::ksi },
            [&](StressUnit u) { units.elasticity = u; });
    if (!unitsKnown) {
        return QStringLiteral("a unit is not one of those --help lists");
    }

    return units;
}

// A CSV or JSON-lines batch: its exit status.
int runBatchMode(const QCommandLineParser& parser, const Options& o, const std::vector<QByteArray>& raw,
    const request::Units& units, int figures, bool withCaseFile)
{
    QStringList given;
    for (const QCommandLineOption& input : o.inputs) {
        if (parser.isSet(input)) {
            given << QStringLiteral("--") + input.names().first();
        }
    }
    if (withCaseFile) {
        return usageError(
            QStringLiteral("--batch reads the beams from its file; a case file does not go with it"));
    }
    if (!given.isEmpty()) {
        return usageError(QStringLiteral("--batch reads the beams from its file; %1 does not go with it")
                              .arg(given.join(QStringLiteral(", "))));
    }
    for (const QCommandLineOption* one : { &o.reportFile, &o.pdfFile }) {
        if (parser.isSet(*one)) {
            return usageError(
                QStringLiteral("--%1 writes the report of one beam; it does not go with --batch")
                    .arg(one->names().last()));
        }
    }
    if (parser.isSet(o.noFormulas) && parser.isSet(o.json)) {
        return usageError(QStringLiteral(
            "--no-formulas leaves the formula columns out of CSV; it does not go with --json"));
    }
    BatchOptions options;
    options.units = units;
    options.digits = figures;
    options.keepColumns = parser.isSet(o.keepColumns);
    options.decimalComma = parser.isSet(o.decimalComma);
    options.formulas = !parser.isSet(o.noFormulas);
    options.json = parser.isSet(o.json);
    options.quiet = parser.isSet(o.quiet);
    // idealThreadCount gives 1 when the cores cannot be counted, so there is at least one thread.
    // Four cores give 4 threads and sixteen give 8; the cap binds only this default, and --jobs
    // may ask for more.
    options.jobs = std::min(QThread::idealThreadCount(), 8);
    if (parser.isSet(o.jobs)) {
        bool ok = false;
        options.jobs = parser.value(o.jobs).toInt(&ok);
        if (!ok || options.jobs < 1 || options.jobs > 256) {
            return usageError(QStringLiteral("--jobs wants a whole number from 1 to 256, not '%1'")
                                  .arg(parser.value(o.jobs)));
        }
    }
    return runBatchFile(rawArgument(raw, parser.value(o.batch)), options, parser.value(o.unitSystem));
}

// The reports of one computed beam of the form: the self-contained HTML
// file the window's Save Report As writes, with the case's texts and the
// drawing, and the PDF.
int writeFormReports(const request::FormAnalysis& analysis, const std::optional<request::CaseFile>& caseFile,
    const QByteArray& htmlPath, const QByteArray& pdfPath, bool letter)
{
    QString why;
    // Looked up only once a report is wanted, so a program that lacks the module can still compute
    // and print a beam.
    const ReportModule* module = reportModule(&why);
    if (!module) {
        message(why);
        return Failed;
    }
    const Assets assets = embeddedAssets(analysis.table.pictureFolder);
    if (!assets.missing.isEmpty()) {
        message(QStringLiteral("the program lacks its data file %1").arg(assets.missing));
        return Failed;
    }
    ReportInput input;
    // A pointer, so analysis has to stay alive until writeReports returns; it belongs to the
    // caller, runOneBeam.
    input.form = &analysis;
    if (caseFile) {
        input.project = caseFile->project;
        input.title = caseFile->title;
        input.engineer = caseFile->engineer;
        input.note = caseFile->note;
    }
    input.assets = assets.assets;
    input.date = QDate::currentDate();
    input.version = QStringLiteral(SPANLET_VERSION);
    input.letter = letter;
    return writeReports(*module, input, htmlPath, pdfPath);
}

// One beam of the one-load form, from the options and a case file's texts:
// its table or JSON, and its report.
int runOneBeam(const QCommandLineParser& parser, const Options& o, const std::vector<QByteArray>& raw,
    request::Units units, int figures, const std::optional<request::CaseFile>& caseFile)
{
    // Refused instead of ignored, since they would change nothing for one beam. --decimal-comma is
    // not among them because it applies to the numbers of a single beam too.
    for (const QCommandLineOption* batchOnly : { &o.jobs, &o.keepColumns, &o.noFormulas }) {
        if (parser.isSet(*batchOnly)) {
            return usageError(
                QStringLiteral("--%1 is for a batch; it needs --batch").arg(batchOnly->names().last()));
        }
    }
    Beam beam;
    QStringList missing;
    // Both tests count. --units consistent asks for no conversion yet leaves units.consistent
    // true, so only isSet keeps the file's units from replacing it; the test of consistent
    // protects units chosen by a single option such as --force kN.
    if (caseFile && !parser.isSet(o.unitSystem) && units.consistent) {
        units = caseFile->units;
    }
    // For each column an option comes first, then the case file's text, then 0 where the input may
    // be left out; otherwise it is missing. With a case file nothing ends up missing: an empty
    // text in it goes to the request as it stands.
    for (std::size_t c = 0; c < columnCount; ++c) {
        const QString column = QString::fromLatin1(columnName(c));
        if (caseFile && !parser.isSet(o.inputs[c])) {
            // The file's texts as typed; an option given beside it wins.
            beam.texts[c] = column == QLatin1String("A") ? caseFile->inputs.A
                : column == QLatin1String("B")           ? caseFile->inputs.B
                                                         : caseFile->inputs.texts[c - 2];
        } else if (parser.isSet(o.inputs[c])) {
            beam.texts[c] = parser.value(o.inputs[c]);
        } else if (columnMayBeLeftOut(c)) {
            beam.texts[c] = QStringLiteral("0");
        } else {
            missing << QStringLiteral("--") + QString::fromLatin1(columnName(c));
        }
    }
    if (!missing.isEmpty()) {
        return usageError(QStringLiteral("a beam needs %1").arg(missing.join(QStringLiteral(", "))));
    }

    request::RequestOptions options;
    options.units = units;
    options.digits = figures;
    options.sink =
        parser.isSet(o.quiet) ? calculate::DiagnosticSink([](const std::string&) {}) : toStandardError;
    const request::FormAnalysis analysis =
        request::analyseForm(calcInputs(beam, parser.isSet(o.decimalComma)), options);
    const request::CalcRecord& record = analysis.table;
    // readsFromB answers from the record when it computed and from the supports when it was
    // refused. Where a support is unknown it has no answer, and value_or(false) keeps the note
    // back.
    if (!parser.isSet(o.quiet) && readsFromB(beam, record).value_or(false)) {
        message(readingNote(beam));
    }

    std::string out;
    // JSON is written for a refused beam too, so standard output holds an object either way. In
    // table form a refused beam prints nothing there, and its reason goes to standard error below.
    if (parser.isSet(o.json)) {
        appendJson(out, beam, record);
        out += '\n';
    } else if (record.ok()) {
        out = tableText(record);
    }
    print(stdout, out);
    // fwrite may only have filled the buffer, so a full disk can show as late as the flush; ferror
    // also catches a write that failed earlier. Without this test the status would claim success
    // for lost results.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        message(QStringLiteral("cannot write the results: %1").arg(systemError(errno)));
        return Failed;
    }
    // A refused beam ends here with status 1, before the reports, so --report and --pdf write
    // nothing for it.
    if (!record.ok()) {
        if (!parser.isSet(o.json)) {
            message(record.refusal->reason);
        }
        return SomeRefused;
    }
    if (!parser.isSet(o.reportFile) && !parser.isSet(o.pdfFile)) {
        return Computed;
    }
    return writeFormReports(analysis, caseFile,
        parser.isSet(o.reportFile) ? rawArgument(raw, parser.value(o.reportFile)) : QByteArray(),
        parser.isSet(o.pdfFile) ? rawArgument(raw, parser.value(o.pdfFile)) : QByteArray(),
        parser.isSet(o.letter));
}

} // namespace

int run(const QStringList& arguments, const std::vector<QByteArray>& raw)
{
    QCommandLineParser parser;
    // By default Qt reads -EI as the two short options -E and -I. In this mode a single dash takes
    // the whole word, so -L1 2 means the same as --L1 2.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(description));
    const Options o;
    o.addTo(parser);
    // parse() gives the failure back, where process() would end the program itself with its own
    // status; a wrong option therefore ends with 2 like the other usage errors.
    if (!parser.parse(arguments)) {
        return usageError(parser.errorText());
    }
    // Help and version come before the checks below, so they still answer beside an option with a
    // bad value, such as --digits 99. Only the parse itself has to succeed.
    if (parser.isSet(o.help)) {
        std::string text;
        appendUtf8(text, parser.helpText());
        print(stdout, text);
        return std::fflush(stdout) == 0 ? Computed : Failed;
    }
    if (parser.isSet(o.version)) {
        print(stdout, "spanlet-cli " SPANLET_VERSION "\n");
        return std::fflush(stdout) == 0 ? Computed : Failed;
    }
    if (const std::optional<QString> repeated = repeatedOptions(parser, o)) {
        return usageError(*repeated);
    }
    const std::variant<int, QString> figures = figuresOf(parser, o);
    if (const auto* bad = std::get_if<QString>(&figures)) {
        return usageError(*bad);
    }
    const int digits = std::get<int>(figures);
    if (parser.isSet(o.letter) && !parser.isSet(o.pdfFile)) {
        return usageError(QStringLiteral("--letter sets the pages of --pdf; it needs --pdf"));
    }
    // The test is whether the optional holds a status, not whether that status is nonzero:
    // Computed is 0 and has to return here too, or the run would go on to the one-load form.
    if (const std::optional<int> status = runAnyBeamMode(parser, o, raw, digits)) {
        return *status;
    }

    // "spanlet-cli FILE" computes a case file of the window, of either version.
    std::optional<request::CaseFile> caseFile;
    if (!parser.positionalArguments().isEmpty()) {
        if (parser.positionalArguments().size() > 1) {
            return usageError(
                QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().at(1)));
        }
        // The read gives any beam in beam, a one-load case in file, or neither and the reason in
        // error. Any beam is computed and finished at once; a one-load file only fills caseFile,
        // and options given beside it can still replace its texts.
        const request::CaseFileRead read =
            request::readCaseFileAt(rawArgument(raw, parser.positionalArguments().first()));
        if (read.beam) {
            AnyBeamRun run = anyBeamRun(parser, o, digits);
            run.reportPath =
                parser.isSet(o.reportFile) ? rawArgument(raw, parser.value(o.reportFile)) : QByteArray();
            run.pdfPath = parser.isSet(o.pdfFile) ? rawArgument(raw, parser.value(o.pdfFile)) : QByteArray();
            request::BeamRequest beam = *read.beam;
            // The file's own units win; --units fills in only when the file gives none.
            if (!beam.unitsGiven && !run.units.isEmpty()) {
                beam.units = run.units;
            }
            return runAnyBeam(beam, run);
        }
        if (!read.file) {
            message(read.error);
            return Failed;
        }
        caseFile = read.file;
    }
    const std::variant<request::Units, QString> units = unitsOf(parser, o);
    if (const auto* bad = std::get_if<QString>(&units)) {
        return usageError(*bad);
    }
    // A case file given beside --batch is handed on as a flag so that it is refused there with a
    // message and not silently dropped.
    if (parser.isSet(o.batch)) {
        return runBatchMode(parser, o, raw, std::get<request::Units>(units), digits, caseFile.has_value());
    }
    return runOneBeam(parser, o, raw, std::get<request::Units>(units), digits, caseFile);
}
} // namespace cli
