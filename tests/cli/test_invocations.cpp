// spanlet-cli as a shell runs it: each row an invocation with its standard
// input or batch file, and the exact standard output, standard error and
// exit status it must give.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

using clitest::runCli;

// The 6 m steel beam under 10 kN at mid-span, in kN and m, as the table shows it.
const QString steelBeamTable = QString::fromUtf8(
    "case pp1, L = 6.0\n"
    "\n"
    "R1      5.0 kN     R1 = W * L2 / L\n"
    "R2      5.0 kN     R2 = W * L1 / L\n"
    "Sx      5.0 kN     Sx = max{abs(R1), abs(R2)} : [x=L1, either side]\n"
    "Mx      15.0 kN\u00b7m  Mx = abs(-W * L2 * x / L)\n"
    "Taux    2.083 MPa  Taux = Sx / Aw\n"
    "Sgmx    30.0 MPa   Sgmx = Mx / Z\n"
    "dx      2.679 mm   dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)\n"
    "Smax    5.0 kN     Smax = abs{max(R1, R2)}\n"
    "Mmax    15.0 kN\u00b7m  Mmax = abs(-W * L1 * L2 / L) : [x=L1]\n"
    "Taumax  2.083 MPa  Taumax = Smax / Aw\n"
    "Sgmmax  30.0 MPa   Sgmmax = Mmax / Z\n"
    "dmax    2.679 mm   dmax = WL2*(L^2-L2^2)/9EIL * SQRT{(L^2-L2^2)/3} : [x=SQRT{(L^2-L2^2)/3}]\n");

// One row of the table that the parameterised test runs. Rows are filled by position, so the order
// of the members is part of every row below; moving one or adding one in the middle shifts the
// meaning of each initialiser. In the common pair {}, {} after the arguments, the first means no
// file and the second means empty standard input.
struct Invocation {
    // Becomes the last part of the test's name through tagOf, so it has to be unique within its
    // suite and made of letters, digits and underscores only, as GoogleTest demands. The rows give
    // string literals, so copying the pointer along with the row is enough.
    const char* tag;
    // The arguments after the program's name, one element each. A row that joins lists with + has
    // to spell out QStringList before its first brace, because a bare braced list cannot be an
    // operand.
    QStringList args;
    // Unset and empty are different cases. {} leaves the directory without a beams.csv, as in the
    // row that names absent.csv, while QByteArray() makes a file of zero bytes, which is what the
    // row an_empty_file_has_no_header needs. Writing {} there would test a missing file instead.
    std::optional<QByteArray> file; // written to beams.csv in the working directory
    // Kept as raw bytes, not as a QString, so that a row can send text that is not valid UTF-8,
    // such as the lone \xff after pin. It is filled only in the rows that pass "-" as the batch
    // file.
    QByteArray input; // standard input
    // The whole text, down to the last line break. Exact values are pinned to their final digit:
    // dx of the simple pp1 beam is 10*5*3*1/6 * (1 - 9/25 - 1/25) = 25 * 0.6, shown as 15.0 but
    // expected as 14.999999999999998 in the exact column. Even reordering the floating-point
    // operations of a formula can therefore fail a row.
    QString out;
    QString err;
    int status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Invocation. Without it a failure would show the parameter as a dump of its bytes instead of the
// tag.
void PrintTo(const Invocation& row, std::ostream* os)
{
    *os << row.tag;
}

// Has no members or set-up of its own; it only ties the parameter type to the test. Both suites
// below instantiate it, told apart by their prefixes OneBeam and Batch, so a row added to either
// one runs through the same body.
class Invocations : public testing::TestWithParam<Invocation> { };

// Lays out the row's directory, runs the program once in it and compares the three things a shell
// would see. The preparation uses ASSERT, since a run without its file would only give misleading
// differences; the comparisons use EXPECT, so that one failing run reports output, errors and
// status together.
TEST_P(Invocations, give_their_exact_output_and_status)
{
    const Invocation& row = GetParam();
    // A new directory for each row, so no row can read the beams.csv of another and rows may run
    // side by side. It is deleted with its contents when this object goes out of scope, so it has
    // to outlive the run below.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Asks whether a file was given, not whether it has content, so an empty one is still created.
    if (row.file) {
        // The file object lives only in this block: its destructor closes the file and flushes its
        // buffer before the program starts. Declared outside, it could leave the program reading a
        // file that is still empty or cut short.
        QFile f(dir.filePath(QStringLiteral("beams.csv")));
        // Opened without the Text flag, so the bytes arrive as the row spells them on every
        // platform. The rows with \r\n line ends, a byte order mark or UTF-16 text with its zero
        // bytes depend on that.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // write returns the number of bytes taken, or -1 on an error, so this catches a short
        // write as well as a failed one. For the empty file both sides are 0.
        ASSERT_EQ(f.write(*row.file), row.file->size());
    }
    // The row's directory goes in as the working directory, which lets the arguments name
    // beams.csv without a path.
    const clitest::Run run = runCli(row.args, row.input, dir.path());
    // Turned into UTF-8 std::string because GoogleTest prints those as text and adds a
    // line-by-line diff when they span several lines; that is how one wrong cell is found in a
    // long table.
    EXPECT_EQ(run.out.toStdString(), row.out.toStdString());
    EXPECT_EQ(run.err.toStdString(), row.err.toStdString());
    EXPECT_EQ(run.status, row.status);
}

// The section of the simple beams below: every value 1.
QStringList unitSection()
{
    // With every divisor at 1 the stresses repeat the forces and moments they come from, so
    // expected values can be checked by hand. For W 10, L1 2, L2 3: R1 = 10*3/5 = 6, hence Sx and
    // Taux are 6 as well, and Mmax = 10*2*3/5 = 12, hence Sgmmax is 12. The rows with --L2 0 or
    // --x=-1 use it too, so that the length is the only thing wrong with them.
    return { "--Aw", "1", "--Z", "1", "--I", "1", "--E", "1" };
}

// Every result line carries a cell for each of these columns, filled or not, so adding or removing
// a column here also changes the long runs of commas in the refused lines. The semicolon rows
// derive their header by replacing each comma, which works because no column name contains one.
// The input columns keep this order whatever the order in the file read.
const QString csvHeader = QStringLiteral(
    "line,A,B,W,x,w,Mo,L1,L2,L3,Aw,Z,I,E,status,reason,fields,case,L,R1,R1_fmla,R2,R2_fmla,Sx,Sx_fmla,Mx,Mx_"
    "fmla,"
    "Taux,Taux_fmla,Sgmx,Sgmx_fmla,dx,dx_fmla,Smax,Smax_fmla,Mmax,Mmax_fmla,Taumax,Taumax_fmla,Sgmmax,"
    "Sgmmax_fmla,dmax,dmax_fmla,c_fmla,cdash_fmla,M1_fmla,M2_fmla,M3_fmla,d1_fmla,d2_fmla,d3_fmla,reading,"
    "R1_exact,R2_exact,Sx_exact,Mx_exact,Taux_exact,Sgmx_exact,dx_exact,Smax_exact,Mmax_exact,Taumax_exact,"
    "Sgmmax_exact,dmax_exact,Smax_at,Mmax_at,dmax_at\n");

// The results and formulas of pp1 with W 10 at L1 2, L2 3, x 1 and the unit
// section, as CSV cells after "pp1,5.0,", then its reading, exact values and
// the places of its maxima.
const QString pp1Cells = QStringLiteral(
    "6.0,R1 = W * L2 / L,4.0,R2 = W * L1 / L,6.0,Sx = abs(-W * L2 / L),6.0,Mx = abs(-W * L2 * x / L),6.0,"
    "Taux = Sx / Aw,6.0,Sgmx = Mx / Z,15.0,dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2),6.0,"
    "\"Smax = abs{max(R1, R2)}\",12.0,Mmax = abs(-W * L1 * L2 / L) : [x=L1],6.0,Taumax = Smax / Aw,12.0,"
    "Sgmmax = Mmax / Z,24.69,dmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : "
    "[x=L-SQRT{(L^2-L1^2)/3}],,,,,,,,,"
    "from A,6.0,4.0,6.0,6.0,6.0,6.0,14.999999999999998,6.0,12.0,6.0,12.0,24.693678903269507,0.0 to "
    "2.0,2.0,2.354\n");

const QString columnsNote = QStringLiteral(
    " (the columns are A, B, W, x, w, Mo, L1, L2, L3, Aw, Z, I and E; W, w, Mo and L3 may be left out)\n");

const QStringList batchFile = { "--batch", "beams.csv" };

// Handed to both suites as the name generator. Without it GoogleTest would number the rows, and
// the names of tests would shift whenever a row is inserted.
std::string tagOf(const testing::TestParamInfo<Invocation>& info)
{
    return info.param.tag;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(OneBeam, Invocations, testing::Values(
    Invocation { "cantilever_point_load_as_a_table",
        { "--A", "none", "--B", "fix", "--W", "10", "--L1", "2", "--L2", "4", "--x", "1", "--Aw", "2", "--Z", "3",
          "--I", "100", "--E", "1" }, {}, {},
        "case nf1, L = 6.0\n"
        "\n"
        "R1      ---    R1 = ---\n"
        "R2      10.0   R2 = W\n"
        "Sx      0      Sx = 0\n"
        "Mx      0      Mx = 0\n"
        "Taux    0.0    Taux = Sx / Aw\n"
        "Sgmx    0.0    Sgmx = Mx / Z\n"
        "dx      2.93   dx = W * L2^3 / 3EI * (1 + 3*L1 / (2*L2) - 3x / (2*L2))\n"
        "Smax    10.0   Smax = abs(R2) : [x=L1~L]\n"
        "Mmax    40.0   Mmax = abs(W * L2) : [x=L]\n"
        "Taumax  5.0    Taumax = Smax / Aw\n"
        "Sgmmax  13.33  Sgmmax = Mmax / Z\n"
        "dmax    3.73   dmax = W * L2^2 * (2*L + L1) / 6EI : [x=0]\n",
        "Cal. by case nf1\n", 0 },
    Invocation { "steel_beam_in_kilonewtons_and_metres",
        { "--units", "kN-m", "--A", "pin", "--B", "pin", "--W", "10", "--L1", "3", "--L2", "3", "--x", "3", "--Aw",
            "2.4e-3", "--Z", "5.0e-4", "--I", "8.0e-5", "--E", "2.1e8", "--quiet" },
        {}, {},
        steelBeamTable, "", 0 },
    Invocation { "a_case_file_of_the_window_with_its_units",
        { "beams.csv", "--quiet" },
        QByteArray(R"({"format": "spanlet-case", "version": 1, "supports": {"A": "Pin", "B": "Pin"},
            "inputs": {"W": "10", "x": "3", "w": "0", "Mo": "0", "L1": "3", "L2": "3", "L3": "0",
                "Aw": "2.4e-3", "Z": "5.0e-4", "I": "8.0e-5", "E": "2.1e8"},
            "units": ["kN", "m", "m", "m", "m", "kN/m\u00b2", "kN", "kN\u00b7m", "MPa", "mm"]})"),
        {},
        steelBeamTable, "", 0 },
    Invocation { "a_case_file_that_is_not_one", { "beams.csv" }, QByteArray("A,B\n"), {}, "",
        "spanlet-cli: The file is damaged: it is not JSON (illegal value at byte 1).\n", 2 },
    Invocation { "an_unknown_unit_system_is_a_usage_error", { "--units", "furlongs", "--A", "pin" }, {}, {}, "",
        "spanlet-cli: --units wants one of consistent, kN-m, N-mm, kip-in, kip-ft, not 'furlongs'\n"
        "Try 'spanlet-cli --help' for more information.\n",
        2 },
    Invocation { "simply_supported_uniform_load_with_its_auxiliary_text",
        { "--A", "pin", "--B", "pin", "--w", "2", "--L1", "2", "--L2", "4", "--L3", "2", "--x", "3", "--Aw", "2",
          "--Z", "3", "--I", "100", "--E", "1" }, {}, {},
        "case pp10, L = 8.0\n"
        "\n"
        "R1      4.0                   R1 = w * L2 / 2L * (L2 + 2L3)\n"
        "R2      4.0                   R2 = w * L2 / 2L * (2L1 + L2)\n"
        "Sx      2.0                   Sx = abs{w(x-L1)-R1}\n"
        "Mx      11.0                  Mx = abs{w/2 * (x-L1)^2 - R1 * x}\n"
        "Taux    1.0                   Taux = Sx / Aw\n"
        "Sgmx    3.67                  Sgmx = Mx / Z\n"
        "dx      0.7   (exact 0.7008)  dx = 1/EI * {w/24*(x-L1)^4 - R1/6*x^3 + cx}\n"
        "Smax    4.0                   Smax = abs(max(R1, R2))\n"
        "Mmax    12.0                  Mmax = abs{-R1 * (R1/2w + L1)} : [x=R1/w+L1]\n"
        "Taumax  2.0                   Taumax = Smax / Aw\n"
        "Sgmmax  4.0                   Sgmmax = Mmax / Z\n"
        "dmax    0.76                  dmax = dx at zero slope : [x=xm]\n"
        "\n"
        "c = wL/12 * {(L2+L3)^2-L3^2} - w/24L * {(L2+L3)^4-L3^4}\n",
        "Cal. by case pp10\n", 0 },
    Invocation { "propped_cantilever_of_the_usage_example",
        { "--A", "pin", "--B", "fix", "--W", "10", "--L1", "2", "--L2", "3", "--x", "1.5", "--Aw", "12.5", "--Z",
          "180", "--I", "2400", "--E", "205000" }, {}, {},
        "case pf1, L = 5.0\n"
        "\n"
        "R1      4.32                     R1 = W * L2^2 * (2L + L1) / (2*L^3)\n"
        "R2      5.68                     R2 = W * L1 * (3L^2 - L1^2) / (2*L^3)\n"
        "Sx      4.32                     Sx = abs(-R1)\n"
        "Mx      6.48                     Mx = abs{-WL2^2 * (2L+L1) * x / (2*L^3)}\n"
        "Taux    0.35  (exact 0.3456)     Taux = Sx / Aw\n"
        "Sgmx    0.04  (exact 0.036)      Sgmx = Mx / Z\n"
        "dx      0.0   (exact 2.25e-08)   dx = WL1*L2^2*x / 4EIL * {1 - (2L+L1)*x^2 / (3*L^2*L1)}\n"
        "Smax    5.68                     Smax = abs{max(R1, R2)} : [x=0~L1 or L1~L]\n"
        "Mmax    8.64                     Mmax = abs{max(M2, M3)} : [x=L1 or L]\n"
        "Taumax  0.45  (exact 0.4544)     Taumax = Smax / Aw\n"
        "Sgmmax  0.05  (exact 0.048)      Sgmmax = Mmax / Z\n"
        "dmax    0.0   (exact 2.489e-08)  dmax = WL1*L2^3*(L+L1)^3/{3EI*(3*L^2-L1^2)^2} : [x=L(L^2+L1^2)/(3L^2-L1^2)}]\n"
        "\n"
        "M2 = W*L1*L2 * (L+L1) / (2*L^2)\n"
        "M3 = -W*L1*L2^2 * (2L+L1) / (2*L^3)\n",
        "Cal. by case pf1\n", 0 },
    Invocation { "fixed_fixed_couple_quiet",
        { "--A", "fix", "--B", "fix", "--Mo", "10", "--L1", "2", "--L2", "4", "--x", "1", "--Aw", "2", "--Z", "3",
          "--I", "100", "--E", "1", "--quiet" }, {}, {},
        "case ff100, L = 6.0\n"
        "\n"
        "R1      2.222                      R1 = -R2 = 6Mo * L1 * L2 / L^3\n"
        "R2      -2.222                     R2 = -R1\n"
        "Sx      2.222                      Sx = abs(R2)\n"
        "Mx      2.22                       Mx = abs{2Mo * L2/L * (1 - 3L2/2L - 3L1*x/L^2)}\n"
        "Taux    1.11                       Taux = Sx / Aw\n"
        "Sgmx    0.74    (exact 0.7407)     Sgmx = Mx / Z\n"
        "dx      -0.0    (exact -0.003704)  dx = Mo * L2 * x^2/EIL * (1 - 3L2/2L - L1x/L^2)\n"
        "Smax    2.222                      Smax = abs(R2) : [x=0~L]\n"
        "Mmax    5.56                       Mmax = max{abs(M(0)), abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=0 or L1 or L]\n"
        "Taumax  1.11                       Taumax = Smax / Aw\n"
        "Sgmmax  1.85                       Sgmmax = Mmax / Z\n"
        "dmax    -0.05                      dmax = MoL1(L-3L2)^3 / (54EI*L2^2) : [x=L^2/3L2]\n",
        "", 0 },
    Invocation { "mirrored_code_as_json_runs_the_method_of_its_counterpart",
        { "--A", "fix", "--B", "pin", "--w", "2", "--L1", "2", "--L2", "4", "--L3", "2", "--x", "3", "--Aw", "2",
          "--Z", "3", "--I", "100", "--E", "1", "--json" }, {}, {},
        R"j({"status":"ok","inputs":{"A":"fix","B":"pin","W":"0","x":"3","w":"2","Mo":"0","L1":"2","L2":"4","L3":"2","Aw":"2","Z":"3","I":"100","E":"1"},)j"
        R"j("case":"fp10","L":"8.0","results":{)j"
        R"j("R1":{"text":"2.625","value":2.625,"exact":2.625,"formula":"R1 = w/(2*L^2)*{(L2+L3)^3-L3^3} - w/(8*L^3)*{(L2+L3)^4-L3^4}"},)j"
        R"j("R2":{"text":"5.375","value":5.375,"exact":5.375,"formula":"R2 = wL2 - R1"},)j"
        R"j("Sx":{"text":"0.62","value":0.62,"exact":0.625,"formula":"Sx = abs{w(x-L1) - R1}"},)j"
        R"j("Mx":{"text":"6.88","value":6.88,"exact":6.875000000000002,"formula":"Mx = abs{w/2 * (x-L1)^2 - R1*x}"},)j"
        R"j("Taux":{"text":"0.31","value":0.31,"exact":0.3125,"formula":"Taux = Sx / Aw"},)j"
        R"j("Sgmx":{"text":"2.29","value":2.29,"exact":2.2916666666666674,"formula":"Sgmx = Mx / Z"},)j"
        R"j("dx":{"text":"0.32","value":0.32,"exact":0.32270833333333315,"formula":"dx = 1/EI * {w(x-L1)^4/24 - R1x^3/6 + cx}"},)j"
        R"j("Smax":{"text":"5.375","value":5.375,"exact":5.375,"formula":"Smax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]"},)j"
        R"j("Mmax":{"text":"11.0","value":11.0,"exact":10.999999999999998,"formula":"Mmax = abs{max(M2, M3)} : [x=L or (R1/w)+L1]"},)j"
        R"j("Taumax":{"text":"2.69","value":2.69,"exact":2.6875,"formula":"Taumax = Smax / Aw"},)j"
        R"j("Sgmmax":{"text":"3.67","value":3.67,"exact":3.666666666666666,"formula":"Sgmmax = Mmax / Z"},)j"
        R"j("dmax":{"text":"0.33","value":0.33,"exact":0.33003305799102944,"formula":"dmax = dx at zero slope : [x=xm]"}},)j"
        R"j("auxiliary":{"c":"c = w/12 * {(L2+L3)^3-L3^3} - w/16L*{(L2+L3)^4 - L3^4}","cdash":"","M1":"","M2":"M2 = wL2/2 * (L2+2L3) - R1 * L","M3":"M3 = -R1 * (R1/2w + L1)","d1":"","d2":"","d3":""},"reading":"from B"})j" "\n",
        "Cal. by case pf10\n"
        "spanlet-cli: A is fixed and B pinned: L1 and x are measured from B, R1 is the reaction at B and R2 the "
        "one at A, and the couple Mo is positive clockwise\n", 0 },
    Invocation { "single_dash_options_an_equals_sign_negative_values_and_supports_in_any_case",
        QStringList { "-A", "Free", "-B", "FIX", "-W", "-10", "-L1", "2", "-L2", "4", "--x=1", "--Aw", "2", "--Z=3",
          "-I", "100", "-E", "1", "-json" }, {}, {},
        R"j({"status":"ok","inputs":{"A":"Free","B":"FIX","W":"-10","x":"1","w":"0","Mo":"0","L1":"2","L2":"4","L3":"0","Aw":"2","Z":"3","I":"100","E":"1"},)j"
        R"j("case":"nf1","L":"6.0","results":{)j"
        R"j("R1":{"text":"---","value":null,"exact":null,"formula":"R1 = ---"},)j"
        R"j("R2":{"text":"-10.0","value":-10.0,"exact":-10.0,"formula":"R2 = W"},)j"
        R"j("Sx":{"text":"0","value":0.0,"exact":0.0,"formula":"Sx = 0"},)j"
        R"j("Mx":{"text":"0","value":0.0,"exact":0.0,"formula":"Mx = 0"},)j"
        R"j("Taux":{"text":"0.0","value":0.0,"exact":0.0,"formula":"Taux = Sx / Aw"},)j"
        R"j("Sgmx":{"text":"0.0","value":0.0,"exact":0.0,"formula":"Sgmx = Mx / Z"},)j"
        R"j("dx":{"text":"-2.93","value":-2.93,"exact":-2.9333333333333336,"formula":"dx = W * L2^3 / 3EI * (1 + 3*L1 / (2*L2) - 3x / (2*L2))"},)j"
        R"j("Smax":{"text":"10.0","value":10.0,"exact":10.0,"formula":"Smax = abs(R2) : [x=L1~L]"},)j"
        R"j("Mmax":{"text":"40.0","value":40.0,"exact":40.0,"formula":"Mmax = abs(W * L2) : [x=L]"},)j"
        R"j("Taumax":{"text":"5.0","value":5.0,"exact":5.0,"formula":"Taumax = Smax / Aw"},)j"
        R"j("Sgmmax":{"text":"13.33","value":13.33,"exact":13.333333333333334,"formula":"Sgmmax = Mmax / Z"},)j"
        R"j("dmax":{"text":"-3.73","value":-3.73,"exact":-3.733333333333334,"formula":"dmax = W * L2^2 * (2*L + L1) / 6EI : [x=0]"}},)j"
        R"j("auxiliary":{"c":"","cdash":"","M1":"","M2":"","M3":"","d1":"","d2":"","d3":""},"reading":"from A"})j" "\n",
        "Cal. by case nf1\n", 0 },
    Invocation { "a_refusal_prints_no_results_and_says_why",
        QStringList { "--A", "pin", "--B", "pin", "--W", "10", "--L1", "2", "--L2", "0", "--x", "1" } + unitSection(), {}, {},
        "",
        "L2 must to be greater than 0.\n"
        "spanlet-cli: L2 must be greater than 0: it is the loaded length, or the length from the load to B\n", 1 },
    Invocation { "a_refusal_in_json_is_data",
        QStringList { "--A", "pin", "--B", "pin", "--W", "10", "--L1", "2", "--L2", "0", "--x", "1", "--json", "-q" }
            + unitSection(), {}, {},
        R"j({"status":"refused","inputs":{"A":"pin","B":"pin","W":"10","x":"1","w":"0","Mo":"0","L1":"2","L2":"0","L3":"0","Aw":"1","Z":"1","I":"1","E":"1"},)j"
        R"j("reason":"L2 must be greater than 0: it is the loaded length, or the length from the load to B","fields":["L2"],"reading":"from A"})j" "\n",
        "", 1 },
    Invocation { "a_value_after_an_equals_sign_may_start_with_a_minus",
        QStringList { "--A", "pin", "--B", "pin", "--W", "10", "--L1", "2", "--L2", "3", "--x=-1" } + unitSection(),
        {}, {}, "",
        "Lengths and x must not be negative.\n"
        "spanlet-cli: x must not be negative: lengths and x are measured from A\n", 1 },
    Invocation { "a_support_of_no_kind_is_refused_by_the_request",
        QStringList { "--A", "roller", "--B", "fix", "--W", "10", "--L1", "2", "--L2", "3", "--x", "1" } + unitSection(),
        {}, {}, "",
        "e\ne\nThere is no result for this case.\nspanlet-cli: Choose a support for A: None, Pin or Fix\n", 1 },
    Invocation { "a_missing_input_is_a_usage_error",
        { "--A", "pin", "--B", "pin", "--W", "10", "--L2", "3", "--Z", "1", "--I", "1" }, {}, {}, "",
        "spanlet-cli: a beam needs --x, --L1, --Aw, --E\nTry 'spanlet-cli --help' for more information.\n", 2 },
    Invocation { "an_option_without_its_value_is_a_usage_error",
        QStringList { "--A", "pin", "--B", "pin", "--W", "10", "--L1", "2", "--L2", "3", "--x", "1" } + unitSection()
            + QStringList { "--L3" }, {}, {}, "",
        "spanlet-cli: Missing value after '--L3'.\nTry 'spanlet-cli --help' for more information.\n", 2 },
    Invocation { "an_unknown_option_is_a_usage_error", { "--Q", "1" }, {}, {}, "",
        "spanlet-cli: Unknown option 'Q'.\nTry 'spanlet-cli --help' for more information.\n", 2 },
    Invocation { "a_batch_takes_no_beam_options", { "--batch", "beams.csv", "--W", "1" }, {}, {}, "",
        "spanlet-cli: --batch reads the beams from its file; --W does not go with it\n"
        "Try 'spanlet-cli --help' for more information.\n", 2 },
    Invocation { "a_batch_makes_no_report", { "--batch", "beams.csv", "--report", "r.html" }, {}, {}, "",
        "spanlet-cli: --report writes the report of one beam; it does not go with --batch\n"
        "Try 'spanlet-cli --help' for more information.\n", 2 },
    Invocation { "jobs_must_be_a_positive_count", { "--batch", "beams.csv", "--jobs", "0" }, {}, {}, "",
        "spanlet-cli: --jobs wants a whole number from 1 to 256, not '0'\n"
        "Try 'spanlet-cli --help' for more information.\n", 2 },
    Invocation { "version", { "--version" }, {}, {}, "spanlet-cli 1.0.0\n", "", 0 }
), tagOf);

INSTANTIATE_TEST_SUITE_P(Batch, Invocations, testing::Values(
    Invocation { "valid_refused_and_malformed_lines", batchFile,
        "A,B,W,x,L1,L2,Aw,Z,I,E\n"
        "pin,pin,10,1,2,3,1,1,1,1\n"
        "pin,pin,10,1,2,0,1,1,1,1\n"
        "pin,pin,10,1,2,3,1,1,1\n"
        "pin,pin,10,1,2,3,1,1,1,1,1\n"
        "pin,\"pin,10,1,2,3,1,1,1,1\n"
        "pin,pin\",10,1,2,3,1,1,1,1\n",
        {},
        csvHeader
        + "2,pin,pin,10,1,0,0,2,3,0,1,1,1,1,ok,,,pp1,5.0," + pp1Cells
        + "3,pin,pin,10,1,0,0,2,0,0,1,1,1,1,refused,\"L2 must be greater than 0: it is the loaded length, or the "
          "length from the load to B\",L2,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,from A,,,,,,,,,,,,,,,\n"
          "4,,,,,,,,,,,,,,refused,The line has 9 fields where the header has 10,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"
          ",,,,,,,,,,,,,,,,\n"
          "5,,,,,,,,,,,,,,refused,The line has 11 fields where the header has 10,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"
          ",,,,,,,,,,,,,,,,\n"
          "6,,,,,,,,,,,,,,refused,The line cannot be read: field 2 has a quote that is not closed"
          ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n"
          // A quote inside an unquoted field is kept as text.
          "7,pin,\"pin\"\"\",10,1,0,0,2,3,0,1,1,1,1,refused,\"Choose a support for B: None, Pin or Fix\",B"
          ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n",
        "Cal. by case pp1\nL2 must to be greater than 0.\ne\ne\nThere is no result for this case.\n", 1 },
    Invocation { "semicolons_a_bom_crlf_comments_blank_lines_and_empty_rows_in_any_column_order", batchFile,
        "\xef\xbb\xbf# lintels, level 2\r\n"
        "E;I;Z;Aw;L2;L1;x;W;B;A\r\n"
        "\r\n"
        "1;1;1;1;3;2;1;10;pin;pin\r\n"
        ";;;;;;;;;\r\n"
        "  # done\r\n",
        {},
        QString(csvHeader).replace(',', ';')
        + "4;pin;pin;10;1;0;0;2;3;0;1;1;1;1;ok;;;pp1;5.0;6.0;R1 = W * L2 / L;4.0;R2 = W * L1 / L;6.0;"
          "Sx = abs(-W * L2 / L);6.0;Mx = abs(-W * L2 * x / L);6.0;Taux = Sx / Aw;6.0;Sgmx = Mx / Z;15.0;"
          "dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2);6.0;Smax = abs{max(R1, R2)};12.0;"
          "Mmax = abs(-W * L1 * L2 / L) : [x=L1];6.0;Taumax = Smax / Aw;12.0;Sgmmax = Mmax / Z;24.69;"
          "dmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : [x=L-SQRT{(L^2-L1^2)/3}];;;;;;;;;"
          "from A;6.0;4.0;6.0;6.0;6.0;6.0;14.999999999999998;6.0;12.0;6.0;12.0;24.693678903269507;0.0 to 2.0;2.0;"
          "2.354\n",
        "Cal. by case pp1\n", 0 },
    Invocation { "a_decimal_comma_in_a_semicolon_file_is_refused_with_its_reason", batchFile,
        "A;B;W;x;L1;L2;Aw;Z;I;E\npin;pin;10;1,5;2;3;1;1;1;1\n", {},
        QString(csvHeader).replace(',', ';')
        + "2;pin;pin;10;1,5;0;0;2;3;0;1;1;1;1;refused;\"x: '1,5' is not a number; use a point for decimals\";x"
          ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;from A;;;;;;;;;;;;;;;\n",
        "CalBtnClicked_ValueError\n", 1 },
    Invocation { "quoted_fields_from_standard_input_as_json_lines", { "--batch", "-", "--json", "--quiet" }, {},
        "\"A\",\"B\",\"W\",\"x\",\"L1\",\"L2\",\"Aw\",\"Z\",\"I\",\"E\"\n"
        "\"pin\", \"Pin\" ,\"1_0\",\"1\",\"2\",\"3\",\"1\",\"1\",\"1\",\"1\"\n"
        "\"fix\",\"pin\",\"1\",1,2,3,\"1\",\"1\",\"1\",\"1\n",
        R"j({"line":2,"status":"ok","inputs":{"A":"pin","B":"Pin","W":"1_0","x":"1","w":"0","Mo":"0","L1":"2","L2":"3","L3":"0","Aw":"1","Z":"1","I":"1","E":"1"},)j"
        R"j("case":"pp1","L":"5.0","results":{)j"
        R"j("R1":{"text":"6.0","value":6.0,"exact":6.0,"formula":"R1 = W * L2 / L"},)j"
        R"j("R2":{"text":"4.0","value":4.0,"exact":4.0,"formula":"R2 = W * L1 / L"},)j"
        R"j("Sx":{"text":"6.0","value":6.0,"exact":6.0,"formula":"Sx = abs(-W * L2 / L)"},)j"
        R"j("Mx":{"text":"6.0","value":6.0,"exact":6.0,"formula":"Mx = abs(-W * L2 * x / L)"},)j"
        R"j("Taux":{"text":"6.0","value":6.0,"exact":6.0,"formula":"Taux = Sx / Aw"},)j"
        R"j("Sgmx":{"text":"6.0","value":6.0,"exact":6.0,"formula":"Sgmx = Mx / Z"},)j"
        R"j("dx":{"text":"15.0","value":15.0,"exact":14.999999999999998,"formula":"dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)"},)j"
        R"j("Smax":{"text":"6.0","value":6.0,"exact":6.0,"formula":"Smax = abs{max(R1, R2)}"},)j"
        R"j("Mmax":{"text":"12.0","value":12.0,"exact":12.0,"formula":"Mmax = abs(-W * L1 * L2 / L) : [x=L1]"},)j"
        R"j("Taumax":{"text":"6.0","value":6.0,"exact":6.0,"formula":"Taumax = Smax / Aw"},)j"
        R"j("Sgmmax":{"text":"12.0","value":12.0,"exact":12.0,"formula":"Sgmmax = Mmax / Z"},)j"
        R"j("dmax":{"text":"24.69","value":24.69,"exact":24.693678903269507,"formula":"dmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : [x=L-SQRT{(L^2-L1^2)/3}]"}},)j"
        R"j("auxiliary":{"c":"","cdash":"","M1":"","M2":"","M3":"","d1":"","d2":"","d3":""},"reading":"from A"})j" "\n"
        R"j({"line":3,"status":"refused","inputs":{"A":"","B":"","W":"","x":"","w":"","Mo":"","L1":"","L2":"","L3":"","Aw":"","Z":"","I":"","E":""},)j"
        R"j("reason":"The line cannot be read: field 10 has a quote that is not closed","fields":[],"reading":null})j" "\n",
        "", 1 },
    Invocation { "bytes_that_are_not_utf8_come_out_as_the_replacement_character", { "--batch", "-", "--json", "-q" },
        {}, "A,B,W,x,L1,L2,Aw,Z,I,E\npin\xff,pin,10,1,2,3,1,1,1,1\n",
        R"j({"line":2,"status":"refused","inputs":{"A":"pin)j" "\xef\xbf\xbd" R"j(","B":"pin","W":"10","x":"1","w":"0","Mo":"0","L1":"2","L2":"3","L3":"0","Aw":"1","Z":"1","I":"1","E":"1"},)j"
        R"j("reason":"Choose a support for A: None, Pin or Fix","fields":["A"],"reading":null})j" "\n",
        "", 1 },
    Invocation { "a_header_alone_gives_the_header_alone", batchFile, "A,B,W,x,L1,L2,Aw,Z,I,E\r\n", {}, csvHeader, "", 0 },
    Invocation { "an_unknown_column_stops_the_run_before_the_first_line", batchFile,
        "A,B,W,x,L1,L2,Aw,Z,I,Foo,E\npin,pin,10,1,2,3,1,1,1,1,1\n", {}, "",
        "spanlet-cli: beams.csv, line 1: the header names no input called 'Foo' (--keep-columns passes it through)" + columnsNote, 2 },
    Invocation { "a_missing_column_stops_the_run", batchFile, "# beams\nA,B,x,L2,Aw,Z,I\npin,pin,1,3,1,1,1\n", {}, "",
        "spanlet-cli: beams.csv, line 2: the header lacks the columns L1 and E" + columnsNote, 2 },
    Invocation { "a_column_named_twice_stops_the_run", batchFile, "A,B,W,x,L1,L2,Aw,Z,I,E,W\n", {}, "",
        "spanlet-cli: beams.csv, line 1: the header names W twice" + columnsNote, 2 },
    Invocation { "a_header_with_both_delimiters_stops_the_run", batchFile, "A;B,W;x\n", {}, "",
        "spanlet-cli: beams.csv, line 1: the header row holds both commas and semicolons; separate the columns "
        "with one of them\n", 2 },
    Invocation { "an_empty_file_has_no_header", batchFile, QByteArray(), {}, "",
        "spanlet-cli: beams.csv has no header row naming the columns\n", 2 },
    Invocation { "a_missing_file", { "--batch", "absent.csv" }, {}, {}, "",
        "spanlet-cli: cannot open absent.csv: No such file or directory\n", 2 },
    Invocation { "a_folder_is_no_file", { "--batch", "." }, {}, {}, "",
        "spanlet-cli: cannot read .: Is a directory\n", 2 },
    Invocation { "a_utf16_file_is_named_as_such", batchFile, QByteArray("\xff\xfe" "A\0,\0", 6), {}, "",
        "spanlet-cli: beams.csv is UTF-16 text; save it as UTF-8 CSV\n", 2 }
), tagOf);
// clang-format on

// Results that cannot be written are a failure, never a success with a
// short file.
TEST(FullDisk, results_that_cannot_be_written_end_with_status_2_and_say_so)
{
    // On Linux this device accepts an open but fails each write with "no space left", which gives
    // a full disk without filling one. Where it does not exist the test is skipped, not passed.
    if (!QFile::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    QTemporaryDir dir;
    // Kept as a named object because its fileName() goes into the arguments below. That name
    // includes the directory, which is needed here since the processes are started without a
    // working directory of their own.
    QFile beams(dir.filePath("beams.csv"));
    ASSERT_TRUE(beams.open(QIODevice::WriteOnly));
    beams.write("A,B,W,x,L1,L2,Aw,Z,I,E\npin,pin,10,1,2,3,1,1,1,1\n");
    // Flushes the text to disk before any process reads it. The object stays in scope for the
    // whole test, so its destructor would come too late; the file name remains available after
    // closing.
    beams.close();
    // A beam that computes without complaint, the same one as in the batch file. Status 2 can then
    // come only from the failed write and not from a refusal, which would give 1.
    const QStringList beam =
        QStringList { "--A", "pin", "--B", "pin", "--W", "10", "--L1", "2", "--L2", "3", "--x", "1" }
        + unitSection();
    // One pass for each form of output: the table, JSON for one beam, CSV from a batch and JSON
    // lines from a batch. Each of them has to notice the failed write, so a new output format
    // belongs in this list too.
    for (const QStringList& args :
        { beam, beam + QStringList { "--json" }, QStringList { "--batch", beams.fileName() },
            QStringList { "--batch", beams.fileName(), "--json" } }) {
        // Started directly instead of through runCli, because standard output has to go to the
        // device and not be captured. A new process object for each pass keeps the error text of
        // one from mixing with the next.
        QProcess p;
        // Has to come before start, as the redirection is applied when the process is launched.
        // Standard error is left as a pipe, so the message can still be read afterwards.
        p.setStandardOutputFile("/dev/full");
        // --quiet keeps the "Cal. by case pp1" line off standard error, leaving the write failure
        // as the only text to compare.
        p.start(SPANLET_CLI, args + QStringList { "--quiet" });
        // Waits up to two minutes. The result is false both on a timeout and when the program
        // could not be started, and errorString tells which; the test stops here because an exit
        // code would mean nothing in either case.
        ASSERT_TRUE(p.waitForFinished(120000)) << p.errorString().toStdString();
        // The joined arguments show which of the passes failed.
        EXPECT_EQ(p.exitCode(), 2) << args.join(' ').toStdString();
        // Compared as a whole, so the message has to appear once and alone, however many writes
        // fail. Its last part is the system's own text for the error.
        EXPECT_EQ(
            p.readAllStandardError(), "spanlet-cli: cannot write the results: No space left on device\n");
    }
}

// Pins only the start of the help, the placeholders of its options and the sentence on exit
// statuses, so the remaining wording can change without touching this test.
TEST(Help, names_every_input_and_the_exit_statuses)
{
    // Nothing but --help is given: asking for help has to succeed although no beam is described,
    // where the same lack of inputs is otherwise a usage error with status 2.
    const clitest::Run run = runCli({ "--help" });
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: ")) << run.out.toStdString();
    for (std::size_t c = 0; c < cli::columnCount; ++c) {
        // The parentheses around the choice are needed, since ?: binds more loosely than + and <.
        // The first two columns are the supports A and B, which take a word; the others take a
        // number. A failure prints the index of the column.
        EXPECT_TRUE(run.out.contains(QStringLiteral(" <") + (c < 2 ? "support" : "number") + ">")) << c;
    }
    // The promise that the status values in the rows above hold the program to; if the meaning of
    // a status changes, this sentence and those rows change together.
    EXPECT_TRUE(
        run.out.contains("Exit status: 0 when every beam computed, 1 when one was refused, 2 for a usage, "
                         "header or file error."));
    // Help that was asked for belongs on standard output, where it can be piped to a pager, so
    // nothing may appear here.
    EXPECT_EQ(run.err, "");
}

} // namespace
