// How spanlet-cli shows its numbers and reads a spreadsheet's export: the
// exact value beside a text that keeps too few figures, the figures of named
// units, the reading of a beam fixed at A, a repeated option, and the
// batch's kept columns, empty cells, decimal commas, units, places of the
// maxima and formula columns.
#include "cli/csv.h"
#include "cli_run.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace {

using clitest::runCli;

// The 6 m beam pinned at both ends under 10 kN at mid-span, in kN and m.
const QStringList referenceBeam = { "--A", "pin", "--B", "pin", "--W", "10", "--L1", "3", "--L2", "3", "--x",
    "3", "--Aw", "2.4e-3", "--Z", "5e-4", "--I", "8.0e-5", "--E", "2.1e8", "--quiet" };
// Fixed at A, pinned at B, a uniform load: read from B.
const QStringList fixedPinned = { "--A", "fix", "--B", "pin", "--w", "2", "--L1", "2", "--L2", "4", "--L3",
    "2", "--x", "3", "--Aw", "2", "--Z", "3", "--I", "100", "--E", "1" };
// Gives the option and its value as a list, to be added to a beam's arguments with +.
QStringList units(const char* system)
{
    return { "--units", system };
}

// A row passes when each pattern fits some line of the table and none of the absent texts occurs.
// The order of the patterns has no meaning.
struct TableCase {
    const char* tag;
    QStringList args;
    QStringList lines; // patterns, each matched against a whole line of the table
    QStringList absent; // texts the table must not hold
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of TableCase. A
// failure then names the row by its tag.
void PrintTo(const TableCase& row, std::ostream* os)
{
    *os << row.tag;
}

// The numbers can be checked by hand. For referenceBeam dmax is 10 * 6^3 / (48 * 2.1e8 * 8e-5) =
// 0.002679 m, which one decimal shows as 0.0 and millimetres as 2.679. For fixedPinned R2 is 2 * 4
// - 2.625 = 5.375, and Sx at x = 3 is 2.625 - 2 * (3 - 2) = 0.625.
class Tables : public testing::TestWithParam<TableCase> { };

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cli, Tables, testing::Values(
    TableCase { "consistent_units_show_the_exact_value_beside_a_text_of_too_few_figures", referenceBeam,
        { R"(dx +0\.0 +\(exact 0\.002679\) +dx = W\*L\*L2.*)", R"(dmax +0\.0 +\(exact 0\.002679\) +dmax = WL2.*)",
          // A text that keeps its figures stands alone.
          R"(Mx +15\.0 +Mx = abs.*)" }, {} },
    TableCase { "kilonewtons_and_metres_show_millimetres_to_four_figures", referenceBeam + units("kN-m"),
        { R"(dmax +2\.679 mm +dmax = WL2.*)", R"(Taux +2\.083 MPa +Taux = Sx / Aw)" }, { "(exact" } },
    TableCase { "kips_and_inches",
        { "--units", "kip-in", "--A", "pin", "--B", "pin", "--W", "10", "--L1", "50", "--L2", "50", "--x", "50",
          "--Aw", "5", "--Z", "40", "--I", "200", "--E", "29000", "-q" },
        { R"(dx +0\.03592 in +dx = .*)" }, { "(exact" } },
    TableCase { "kips_and_feet",
        { "--units", "kip-ft", "--A", "pin", "--B", "pin", "--W", "20", "--L1", "10", "--L2", "10", "--x", "10",
          "--Aw", "5", "--Z", "40", "--I", "200", "--E", "29000", "-q" },
        { "Mx +100\\.0 kip\u00b7ft +Mx = .*" }, {} },
    TableCase { "three_figures", referenceBeam + units("kN-m") + QStringList { "--digits", "3" },
        { R"(dmax +2\.68 mm +dmax = .*)", R"(Taux +2\.08 MPa +Taux = .*)" }, {} },
    TableCase { "six_figures", referenceBeam + units("kN-m") + QStringList { "--digits=6" },
        { R"(dmax +2\.67857 mm +dmax = .*)" }, {} },
    TableCase { "six_figures_beside_a_consistent_text", referenceBeam + QStringList { "--digits", "6" },
        { R"(dmax +0\.0 +\(exact 0\.00267857\) +dmax = .*)" }, {} },
    TableCase { "a_flag_given_twice_is_no_error", referenceBeam + QStringList { "--quiet" },
        { R"(case pp1, L = 6\.0)" }, {} },
    TableCase { "fixed_at_a_reads_from_b", fixedPinned + QStringList { "-q" },
        { R"(case fp10, L = 8\.0)",
          R"(read from B: L1 from B = 2\.0, x from B = 3\.0, R1 at B, R2 at A, the couple Mo positive clockwise)",
          R"(R1 at B +2\.625 +R1 = w/.*)", R"(R2 at A +5\.375 +R2 = wL2 - R1)", R"(Sx +0\.62 +\(exact 0\.625\) +Sx = .*)" },
        {} },
    TableCase { "the_reading_names_the_units", fixedPinned + units("kN-m") + QStringList { "-q" },
        { R"(read from B: L1 from B = 2\.0 m, x from B = 3\.0 m, R1 at B, R2 at A, the couple Mo positive clockwise)",
          R"(R1 at B +2\.625 kN +R1 = .*)" },
        {} },
    TableCase { "fixed_at_b_reads_from_a",
        { "--A", "pin", "--B", "fix", "--W", "10", "--L1", "2", "--L2", "3", "--x", "1.5", "--Aw", "12.5", "--Z", "180",
          "--I", "2400", "--E", "205000", "-q" },
        { R"(R1 +4\.32 +R1 = .*)" }, { "from B", "R1 at" } }
), [](const auto& info) { return std::string(info.param.tag); });
// clang-format on

TEST_P(Tables, show_their_lines_in_aligned_columns)
{
    const TableCase& row = GetParam();
    const clitest::Run run = runCli(row.args);
    // A run that failed has no table, so nothing below would mean anything.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n');
    for (const QString& pattern : row.lines) {
        // Anchored, so a pattern has to account for the whole line. An "(exact ...)" that a
        // pattern does not allow for makes it fail, which is how a row shows that a value stands
        // alone.
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
        EXPECT_TRUE(
            std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return re.match(l).hasMatch(); }))
            << pattern.toStdString() << "\nin\n"
            << run.out.toStdString();
    }
    // Sought in the whole output and not line by line, so a text listed here may stand nowhere,
    // the notes above the results included.
    for (const QString& text : row.absent) {
        EXPECT_FALSE(run.out.contains(text)) << text.toStdString();
    }
    // Every result's formula starts in one column, whatever stands beside the values.
    std::optional<qsizetype> formulaColumn;
    for (request::Quantity q : request::quantities) {
        const QString start = QString::fromLatin1(request::name(q)) + QStringLiteral(" = ");
        // A result's line starts with its name and a blank and holds its formula further on.
        // Asking for both also finds a label with more words, such as "R1 at B   2.625   R1 =
        // w/...".
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(QString::fromLatin1(request::name(q)) + QLatin1Char(' '))
                && l.contains(start);
        });
        // The line is read through the iterator next, so a missing one has to stop the test.
        ASSERT_NE(line, lines.end()) << request::name(q);
        // The search starts at 1 to pass over the label at the start of the line and find the name
        // that opens the formula.
        const qsizetype at = line->indexOf(start, 1);
        if (formulaColumn) {
            EXPECT_EQ(at, *formulaColumn) << line->toStdString();
        }
        // The first result only sets the column. Each later one is compared with the one before
        // it, which makes them all equal if no check fails.
        formulaColumn = at;
    }
}

// Text that is not a JSON object gives an empty object here and no error. A member looked up in it
// is undefined, which is neither a number nor null, so the checks on it fail.
QJsonObject jsonOf(const QString& line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

TEST(Json, every_result_has_its_exact_value_after_its_value)
{
    const clitest::Run run = runCli(referenceBeam + QStringList { "--json" });
    ASSERT_EQ(run.status, 0);
    // The members of a result in their order.
    const QRegularExpression order(
        R"re("dmax":\{"text":"0\.0","value":0\.0,"exact":0\.00267857142857\d*,"formula":")re");
    // Matched in the raw text, since QJsonObject sorts its members by name and so loses their
    // order. "value" carries the rounded 0.0 of the text; the last digits of "exact" are left open
    // by \d*.
    EXPECT_TRUE(order.match(run.out).hasMatch()) << run.out.toStdString();
    const QJsonObject o = jsonOf(run.out);
    for (request::Quantity q : request::quantities) {
        // Holds for each quantity of this beam, as both its ends have a reaction; the cantilever
        // below has a null instead.
        EXPECT_TRUE(o["results"][request::name(q)]["exact"].isDouble()) << request::name(q);
    }
    // 10 * 6 / 4 = 15 at mid-span, with a small tolerance for rounding in floating point.
    EXPECT_NEAR(o["results"]["Mx"]["exact"].toDouble(), 15.0, 1e-12);
    EXPECT_EQ(o["reading"], "from A");

    const QJsonObject named = jsonOf(runCli(referenceBeam + units("kN-m") + QStringList { "--json" }).out);
    EXPECT_EQ(named["results"]["dmax"]["text"], "2.679");
    // The exact value is in the unit that is shown: 0.0026785714 m becomes 2.6785714 mm, beside
    // the text 2.679.
    EXPECT_NEAR(named["results"]["dmax"]["exact"].toDouble(), 2.6785714285714, 1e-12);
    EXPECT_EQ(named["results"]["dmax"]["unit"], "mm");

    // A cantilever has no reaction at its free end: no text, no value, no exact value.
    const QJsonObject cantilever =
        jsonOf(runCli({ "--A", "none", "--B", "fix", "--W", "10", "--L1", "2", "--L2", "4", "--x", "1",
                          "--Aw", "2", "--Z", "3", "--I", "100", "--E", "1", "--json", "-q" })
                   .out);
    EXPECT_EQ(cantilever["results"]["R1"]["text"], "---");
    // The member has to be there and be null: for one left out Qt gives undefined, and isNull is
    // false for that.
    EXPECT_TRUE(cantilever["results"]["R1"]["exact"].isNull());
}

// A row says from which end its beam is read and how the run ends. The two are independent: a
// refused beam still has a reading when both of its supports are known.
struct ReadingCase {
    const char* tag;
    QStringList args;
    QString reading; // JSON; empty for null
    int status;
};

void PrintTo(const ReadingCase& row, std::ostream* os)
{
    *os << row.tag;
}

// Only a beam fixed at A and pinned or free at B reads from B. Fixed at both ends it reads from A,
// and with a support of an unknown kind it has no reading at all.
class Readings : public testing::TestWithParam<ReadingCase> { };

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cli, Readings, testing::Values(
    ReadingCase { "fixed_pinned", fixedPinned, "from B", 0 },
    ReadingCase { "fixed_free_in_any_letter_case",
        { "--A", "FIX", "--B", "Free", "--W", "10", "--L1", "2", "--L2", "4", "--x", "1", "--Aw", "2", "--Z", "3",
          "--I", "100", "--E", "1" }, "from B", 0 },
    // A refusal reads as its supports do.
    ReadingCase { "fixed_pinned_refused",
        { "--A", "fix", "--B", "pin", "--W", "10", "--L1", "2", "--L2", "0", "--x", "1", "--Aw", "2", "--Z", "3",
          "--I", "100", "--E", "1" }, "from B", 1 },
    ReadingCase { "pinned_fixed",
        { "--A", "pin", "--B", "fix", "--W", "10", "--L1", "2", "--L2", "4", "--x", "1", "--Aw", "2", "--Z", "3",
          "--I", "100", "--E", "1" }, "from A", 0 },
    ReadingCase { "fixed_fixed",
        { "--A", "fix", "--B", "fix", "--W", "10", "--L1", "2", "--L2", "4", "--x", "1", "--Aw", "2", "--Z", "3",
          "--I", "100", "--E", "1" }, "from A", 0 },
    ReadingCase { "a_support_of_no_kind",
        { "--A", "fix", "--B", "roller", "--W", "10", "--L1", "2", "--L2", "4", "--x", "1", "--Aw", "2", "--Z", "3",
          "--I", "100", "--E", "1" }, "", 1 }
), [](const auto& info) { return std::string(info.param.tag); });
// clang-format on

const QString readingNote = QStringLiteral("spanlet-cli: A is fixed and B %1: L1 and x are measured from B, "
                                           "R1 is the reaction at B and R2 the one at A, "
                                           "and the couple Mo is positive clockwise\n");

// Each beam runs three times: as JSON and as a table, where the note has to stand on standard
// error, and with --quiet, where it may not.
TEST_P(Readings, are_given_in_json_and_said_on_standard_error_unless_quiet)
{
    const ReadingCase& row = GetParam();
    const clitest::Run json = runCli(row.args + QStringList { "--json" });
    EXPECT_EQ(json.status, row.status);
    const QJsonObject o = jsonOf(json.out);
    if (row.reading.isEmpty()) {
        // Null has to be written out; a missing member would fail this check.
        EXPECT_TRUE(o["reading"].isNull());
    } else {
        EXPECT_EQ(o["reading"].toString(), row.reading);
    }
    const bool fromB = row.reading == "from B";
    // The comparison minds letter case, so it picks the one row that spells "Free"; the note
    // itself writes "free" however the support was typed. The rows read from A get a text here
    // too, but only to show that it is absent.
    const QString note = readingNote.arg(row.args.contains("Free") ? "free" : "pinned");
    EXPECT_EQ(json.err.contains(note), fromB) << json.err.toStdString();
    // Counting a few words of the note catches one said twice, and one in some other wording on a
    // beam read from A.
    EXPECT_EQ(json.err.count("measured from B"), fromB ? 1 : 0);
    const clitest::Run table = runCli(row.args);
    EXPECT_EQ(table.err.contains(note), fromB) << table.err.toStdString();
    const clitest::Run quiet = runCli(row.args + QStringList { "--quiet" });
    EXPECT_FALSE(quiet.err.contains("measured from B"));
}

struct UsageCase {
    const char* tag;
    QStringList args;
    // Without the program's name in front and the pointer to --help behind, which the test adds
    // itself.
    QString error;
};

void PrintTo(const UsageCase& row, std::ostream* os)
{
    *os << row.tag;
}

// A repeat is an error even with the same value, as for --L1 3, and in another spelling, as for
// -x=2 beside --x. Two repeated inputs share one message that names Aw before E, though E comes
// first on the command line. The batch rows write no a.csv, since the options alone are at fault.
class UsageErrors : public testing::TestWithParam<UsageCase> { };

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cli, UsageErrors, testing::Values(
    UsageCase { "an_input_given_twice", referenceBeam + QStringList { "--W", "12" }, "W is given twice" },
    UsageCase { "an_input_given_twice_in_two_spellings", referenceBeam + QStringList { "-x=2" }, "x is given twice" },
    UsageCase { "an_input_given_three_times", referenceBeam + QStringList { "--L1", "3", "--L1", "3" },
        "L1 is given 3 times" },
    UsageCase { "two_inputs_given_twice", referenceBeam + QStringList { "--E", "1", "--Aw", "1" },
        "Aw is given twice; E is given twice" },
    UsageCase { "a_unit_system_given_twice", referenceBeam + units("kN-m") + units("kN-m"),
        "--units is given twice" },
    UsageCase { "a_batch_given_twice", { "--batch", "a.csv", "--batch", "b.csv" }, "--batch is given twice" },
    UsageCase { "digits_given_twice", referenceBeam + QStringList { "--digits", "4", "--digits", "5" },
        "--digits is given twice" },
    UsageCase { "too_few_digits", referenceBeam + QStringList { "--digits", "2" },
        "--digits wants a whole number from 3 to 6, not '2'" },
    UsageCase { "too_many_digits", referenceBeam + QStringList { "--digits", "7" },
        "--digits wants a whole number from 3 to 6, not '7'" },
    UsageCase { "digits_in_words", { "--batch", "a.csv", "--digits", "four" },
        "--digits wants a whole number from 3 to 6, not 'four'" },
    UsageCase { "no_formulas_without_a_batch", referenceBeam + QStringList { "--no-formulas" },
        "--no-formulas is for a batch; it needs --batch" },
    UsageCase { "kept_columns_without_a_batch", referenceBeam + QStringList { "--keep-columns" },
        "--keep-columns is for a batch; it needs --batch" },
    UsageCase { "no_formulas_in_json", { "--batch", "a.csv", "--json", "--no-formulas" },
        "--no-formulas leaves the formula columns out of CSV; it does not go with --json" }
), [](const auto& info) { return std::string(info.param.tag); });
// clang-format on

TEST_P(UsageErrors, are_refused_with_status_2)
{
    const UsageCase& row = GetParam();
    const clitest::Run run = runCli(row.args);
    EXPECT_EQ(run.status, 2);
    // Nothing may reach standard output, so a script that reads it gets no half result along with
    // the status.
    EXPECT_EQ(run.out, "");
    // The whole of standard error is compared, so a second message or a stray note fails too.
    EXPECT_EQ(run.err.toStdString(),
        ("spanlet-cli: " + row.error + "\nTry 'spanlet-cli --help' for more information.\n").toStdString());
}

// A CSV output read back by its header's names.
struct Csv {
    // Keeps the order of the columns, which the maps in rows lose; a test of the order has to look
    // here.
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
};

// Reads only what the batches here write: the text is cut at line breaks before the fields are
// split, so a cell may not hold a line break. A true result from splitFields counts as a failure.
Csv csvOf(const QString& out, char delimiter)
{
    Csv csv;
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    // With no output, or a header that does not split, the result has no rows, and a caller that
    // expects some fails on their number.
    if (lines.isEmpty() || cli::splitFields(lines.first().toStdString(), delimiter, csv.header)) {
        return csv;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells;
        EXPECT_FALSE(cli::splitFields(lines[i].toStdString(), delimiter, cells));
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns one.
        EXPECT_EQ(cells.size(), csv.header.size()) << lines[i].toStdString();
        std::map<std::string, std::string> row;
        // Goes only as far as the shorter of the two, since a line of the wrong length is reported
        // above but still read.
        for (std::size_t c = 0; c < std::min(cells.size(), csv.header.size()); ++c) {
            row[csv.header[c]] = cells[c];
        }
        csv.rows.push_back(std::move(row));
    }
    return csv;
}

// A spreadsheet with a decimal comma, exported as it is: a byte order mark,
// semicolons, CRLF, a mark column first, empty load cells.
const QByteArray europeanExport = "\xef\xbb\xbf"
                                  "Pos.;A;B;W;w;Mo;L1;L2;L3;x;Aw;Z;I;E\r\n"
                                  "B1;pin;pin;10;;;3;3;;3;0,0024;0,0005;0,00008;210000000\r\n"
                                  "B2;fix;pin;;2,5;;1;4;1;2,5;0,0024;0,0005;0,00008;210000000\r\n"
                                  ";;;;;;;;;;;;;\r\n";

// One input file with its options, and the cells to look up in the output. A column that is not
// named in cells is not checked.
struct BatchCase {
    const char* tag;
    QByteArray file;
    QStringList args;
    // The output is split with this. The rows pair it with the delimiter of their input: a file
    // with semicolons gives results with semicolons.
    char delimiter;
    // Cells of each result line by column name.
    std::vector<std::map<std::string, std::string>> cells;
    int status;
    QString err; // a text standard error holds; empty: standard error is empty
};

void PrintTo(const BatchCase& row, std::ostream* os)
{
    *os << row.tag;
}

// In europeanExport the last line has only empty fields and gives no result, so two rows are
// expected. In the file with commas, "1,5" in quotes gives Mx = 10 * 3 / 5 * 1.5 = 9.0, while the
// same number without quotes makes 11 fields of 10 and is refused.
class Batches : public testing::TestWithParam<BatchCase> { };

// Carries --quiet as well, so that the rows using it can ask for an empty standard error.
const QStringList kNm = { "--units", "kN-m", "--quiet" };

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cli, Batches, testing::Values(
    BatchCase { "a_european_export_as_it_is", europeanExport,
        QStringList { "--keep-columns", "--decimal-comma" } + kNm, ';',
        { { { "line", "2" }, { "Pos.", "B1" }, { "W (kN)", "10" }, { "w (kN/m)", "0" }, { "L3 (m)", "0" },
            { "Aw (m\u00b2)", "0,0024" }, { "status", "ok" }, { "case", "pp1" }, { "L (m)", "6.0" },
            { "R1 (kN)", "5.0" }, { "Mmax (kN\u00b7m)", "15.0" }, { "dmax (mm)", "2.679" },
            { "dmax_exact (mm)", "2.6785714285714275" }, { "reading", "from A" },
            { "Smax_at (m)", "0.0 to 3.0" }, { "Mmax_at (m)", "3.0" }, { "dmax_at (m)", "3.0" } },
          { { "line", "3" }, { "Pos.", "B2" }, { "W (kN)", "0" }, { "w (kN/m)", "2,5" }, { "x (m)", "2,5" },
            { "status", "ok" }, { "case", "fp10" }, { "R1 (kN)", "3.403" }, { "reading", "from B" },
            // Measured from B, as the window shows them.
            { "Smax_at (m)", "5.0 to 6.0" }, { "Mmax_at (m)", "6.0" }, { "dmax_at (m)", "2.563" } } },
        0, "" },
    BatchCase { "a_mark_column_without_keep_columns_stops_the_run", europeanExport, { "--decimal-comma" }, ';', {}, 2,
        "spanlet-cli: beams.csv, line 1: the header names no input called 'Pos.' (--keep-columns passes it "
        "through)" },
    BatchCase { "decimal_commas_without_the_option_are_refused", europeanExport, { "--keep-columns", "-q" }, ';',
        { { { "Pos.", "B1" }, { "status", "refused" }, { "reason", "Aw: '0,0024' is not a number; use a point for decimals (also not a number: Z and I)" },
            { "reading", "from A" } },
          { { "Pos.", "B2" }, { "status", "refused" }, { "reading", "from B" } } },
        1, "" },
    BatchCase { "a_decimal_comma_in_a_comma_file_is_read_where_it_is_quoted",
        "A,B,W,x,L1,L2,Aw,Z,I,E\n"
        "pin,pin,10,\"1,5\",2,3,1,1,1,1\n"
        "pin,pin,10,1,5,2,3,1,1,1,1\n"
        "pin,pin,10,\"1.500,5\",2,3,1,1,1,1\n",
        { "--decimal-comma", "-q" }, ',',
        { { { "x", "1,5" }, { "status", "ok" }, { "Mx", "9.0" } },
          { { "status", "refused" }, { "reason", "The line has 11 fields where the header has 10" } },
          // A number with a point and a comma is refused as typed.
          { { "x", "1.500,5" }, { "status", "refused" }, { "reason", "x: '1.500,5' is not a number" } } },
        1, "" },
    BatchCase { "empty_load_cells_read_as_zero",
        "A,B,W,w,Mo,x,L1,L2,L3,Aw,Z,I,E\npin,pin,10, ,,1,2,3,,1,1,1,1\npin,pin,,2,,1,2,3,,1,1,1,1\n"
        "pin,pin,10,,,1,2,3,,1,1,1,\n",
        { "-q" }, ',',
        { { { "W", "10" }, { "w", "0" }, { "Mo", "0" }, { "L3", "0" }, { "status", "ok" }, { "case", "pp1" } },
          { { "W", "0" }, { "w", "2" }, { "status", "ok" }, { "case", "pp10" } },
          // Only the loads and L3 may be left empty.
          { { "E", "" }, { "status", "refused" }, { "reason", "E is empty: enter a number" } } },
        1, "" },
    BatchCase { "consistent_units_name_no_units_and_give_the_exact_values",
        "A,B,W,x,L1,L2,Aw,Z,I,E\npin,pin,10,3,3,3,2.4e-3,5e-4,8e-5,2.1e8\n", { "-q" }, ',',
        { { { "dmax", "0.0" }, { "dmax_exact", "0.0026785714285714277" }, { "Smax_at", "0.0 to 3.0" },
            { "Mmax_at", "3.0" }, { "dmax_at", "3.0" }, { "reading", "from A" } } },
        0, "" },
    BatchCase { "three_figures_in_a_batch",
        "A,B,W,x,L1,L2,Aw,Z,I,E\npin,pin,10,3,3,3,2.4e-3,5e-4,8e-5,2.1e8\n",
        QStringList { "--digits", "3" } + kNm, ',',
        { { { "dmax (mm)", "2.68" }, { "Taux (MPa)", "2.08" }, { "dmax_exact (mm)", "2.6785714285714275" } } },
        0, "" },
    BatchCase { "places_in_millimetres",
        "A,B,W,x,L1,L2,Aw,Z,I,E\nnone,fix,10,1000,2000,4000,2400,5e5,8e7,210000\n", { "--units", "N-mm", "-q" },
        ',',
        { { { "L (mm)", "6000.0" }, { "Smax_at (mm)", "2000.0 to 6000.0" }, { "Mmax_at (mm)", "6000.0" },
            { "dmax_at (mm)", "0.0" } } },
        0, "" },
    BatchCase { "the_reading_from_b_is_said_once_a_run",
        "A,B,W,x,L1,L2,Aw,Z,I,E\npin,pin,10,1,2,3,1,1,1,1\nfix,none,10,1,2,3,1,1,1,1\nfix,pin,10,1,2,3,1,1,1,1\n",
        {}, ',',
        { { { "reading", "from A" } }, { { "reading", "from B" }, { "R1", "---" } }, { { "reading", "from B" } } },
        0,
        "Cal. by case pp1\n"
        "spanlet-cli: beams.csv, line 3: A is fixed and B free: L1 and x are measured from B, R1 is the reaction at B "
        "and R2 the one at A, and the couple Mo is positive clockwise; so on every line whose reading is \"from B\"\n"
        "Cal. by case nf1\n"
        "Cal. by case pf1\n" }
), [](const auto& info) { return std::string(info.param.tag); });
// clang-format on

TEST_P(Batches, write_the_cells_of_each_line)
{
    const BatchCase& row = GetParam();
    QTemporaryDir dir;
    QFile f(dir.filePath("beams.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(row.file), row.file.size());
    f.close();
    const clitest::Run run = runCli(QStringList { "--batch", "beams.csv" } + row.args, {}, dir.path());
    EXPECT_EQ(run.status, row.status) << run.err.toStdString();
    // The expected text is used in three ways: empty means that nothing may be said, a text ending
    // in a line break is the whole of standard error, and any other is only its start.
    if (row.err.isEmpty()) {
        EXPECT_EQ(run.err, "");
    } else if (row.err.endsWith('\n')) {
        EXPECT_EQ(run.err.toStdString(), row.err.toStdString());
    } else {
        EXPECT_TRUE(run.err.startsWith(row.err)) << run.err.toStdString();
    }
    const Csv csv = csvOf(run.out, row.delimiter);
    // Stops the test on a wrong count, since the loop reads both lists with one index. A run that
    // is stopped at its header expects no rows.
    ASSERT_EQ(csv.rows.size(), row.cells.size()) << run.out.toStdString();
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        for (const auto& [name, text] : row.cells[i]) {
            // Checked first because at() throws for a name that is missing, which would hide the
            // output that explains it.
            ASSERT_TRUE(csv.rows[i].contains(name)) << name << " in " << run.out.toStdString();
            EXPECT_EQ(csv.rows[i].at(name), text) << "line " << i << ", " << name;
        }
    }
}

// The columns' names in their order: the fixed ones as before, then the
// added ones; the kept ones after the line number; the units in the names.
TEST(BatchColumns, keep_their_order_whatever_the_options)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("beams.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One extra column stands first and one last, to show that both move up behind the line
    // number. The note holds a comma, so it needs its quotes on the way in and again on the way
    // out.
    f.write("mark,A,B,W,x,L1,L2,Aw,Z,I,E,note\nB1,pin,pin,10,1,2,3,1,1,1,1,\"first, of two\"\n");
    f.close();
    const auto header = [&](const QStringList& args) {
        const clitest::Run run = runCli(QStringList { "--batch", f.fileName(), "-q" } + args);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return csvOf(run.out, ',');
    };
    // These first 19 names stand before the results; the loop below adds the results to the same
    // list. Both calls of mid with 19 rest on that count, so a new fixed column has to change them
    // too.
    QStringList names = { "line", "A", "B", "W", "x", "w", "Mo", "L1", "L2", "L3", "Aw", "Z", "I", "E",
        "status", "reason", "fields", "case", "L" };
    QStringList formulas;
    for (request::Quantity q : request::quantities) {
        names << request::name(q);
        // The last name is the one just added, so each result is followed by its own formula
        // column: R1, then R1_fmla.
        formulas << names.last() << names.last() + "_fmla";
    }
    for (request::Auxiliary a : request::auxiliaries) {
        // An auxiliary has a formula but no column for its value.
        formulas << QString::fromLatin1(request::name(a)) + "_fmla";
    }
    QStringList added = { "reading" };
    for (request::Quantity q : request::quantities) {
        added << QString::fromLatin1(request::name(q)) + "_exact";
    }
    added << "Smax_at"
          << "Mmax_at"
          << "dmax_at";
    const QStringList inputs = names.mid(0, 19);
    const auto joined = [](const std::vector<std::string>& h) {
        QStringList l;
        for (const std::string& s : h) {
            l << QString::fromStdString(s);
        }
        return l;
    };

    // The line number stays first, which is why the inputs go on from their second name.
    const QStringList kept = QStringList { "line", "mark", "note" } + inputs.mid(1);
    const Csv all = header({ "--keep-columns" });
    EXPECT_EQ(joined(all.header), kept + formulas + added);
    ASSERT_EQ(all.rows.size(), 1u);
    EXPECT_EQ(all.rows[0].at("mark"), "B1");
    EXPECT_EQ(all.rows[0].at("note"), "first, of two");

    const Csv bare = header({ "--keep-columns", "--no-formulas" });
    // With --no-formulas the auxiliaries go altogether, and of each result only its value is left;
    // names.mid(19) is just that list.
    EXPECT_EQ(joined(bare.header), kept + names.mid(19) + added);
    // The load of 10 lies 2 from A on a span of 5, so R1 = 10 * 3 / 5 = 6.0.
    EXPECT_EQ(bare.rows[0].at("R1"), "6.0");

    // A JSON line keeps them too.
    const clitest::Run json = runCli({ "--batch", f.fileName(), "-q", "--json", "--keep-columns" });
    // Matched at the end of the output, so "kept" has to be the last member, right behind the
    // reading.
    EXPECT_TRUE(json.out.endsWith(R"(,"reading":"from A","kept":{"mark":"B1","note":"first, of two"}})"
                                  "\n"))
        << json.out.toStdString();

    // Named units in the names of the numbers, not of the texts.
    const Csv named = header({ "--keep-columns", "--units", "kip-ft" });
    QStringList withUnits = joined(named.header);
    // The kept names and the supports stay bare; W is the first name to carry a unit.
    EXPECT_EQ(withUnits.mid(0, 6), QStringList({ "line", "mark", "note", "A", "B", "W (kip)" }));
    EXPECT_TRUE(withUnits.contains("Mx (kip\u00b7ft)"));
    EXPECT_TRUE(withUnits.contains("Mx_fmla"));
    EXPECT_TRUE(withUnits.contains("E (ksi)"));
    EXPECT_TRUE(withUnits.contains("L (ft)"));
    // Within one system the units differ by quantity: a deflection is in inches, while the place
    // of the largest one is a length along the beam and in feet.
    EXPECT_TRUE(withUnits.contains("dx_exact (in)"));
    EXPECT_TRUE(withUnits.contains("dmax_at (ft)"));
    EXPECT_TRUE(withUnits.contains("reading"));
}

// The file has a header and no beams, so the run has to stop at the header itself. With two
// columns of one name, a kept cell could not be told by its name.
TEST(BatchColumns, a_kept_name_given_twice_stops_the_run)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("beams.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("note,A,B,W,x,L1,L2,Aw,Z,I,E,note\n");
    f.close();
    const clitest::Run run = runCli({ "--batch", f.fileName(), "--keep-columns" });
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("the header names 'note' twice")) << run.err.toStdString();
}

TEST(Help, says_how_a_beam_fixed_at_a_reads)
{
    const clitest::Run run = runCli({ "--help" });
    EXPECT_TRUE(run.out.contains(
        "A beam fixed at A and pinned or free at B reads from B: L1 and x are measured from B"))
        << run.out.toStdString();
    // Only the presence of each option is asked for, so its description can change freely;
    // --digits is sought together with its <n>.
    for (const char* option : { "--digits <n>", "--keep-columns", "--decimal-comma", "--no-formulas" }) {
        EXPECT_TRUE(run.out.contains(option)) << option;
    }
}

} // namespace
