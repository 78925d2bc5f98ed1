// Any beam on the command line: the exact JSON of a beam, the quick options
// against the same beam as a file, a case file of version 2, a JSON-lines
// batch against its beams one by one (line numbers, a line's own units
// against --units), refusals and usage errors with their exit statuses.
#include "cli_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using clitest::runCli;

// A simple span of 4 under 2 at mid-span, EI 1: every number exact.
const char* const simpleSpanJson =
    "{\"status\":\"ok\",\"units\":{\"force\":\"\",\"length\":\"\",\"moment\":\"\",\"slope\":\"rad\","
    "\"deflection\":\"\"},\"supports\":[{\"at\":0,\"type\":\"pin\",\"force\":1,\"moment\":0,\"slope\":2},"
    "{\"at\":4,\"type\":\"pin\",\"force\":1,\"moment\":0,\"slope\":-2}],\"extremes\":{\"shear\":{\"max\":"
    "{\"value\":1,\"x\":0,\"to\":2},\"min\":{\"value\":-1,\"x\":2,\"to\":4}},\"moment\":{\"max\":{\"value\":"
    "2,"
    "\"x\":2,\"to\":2},\"min\":{\"value\":0,\"x\":0,\"to\":0}},\"deflection\":{\"max\":{\"value\":"
    "2.666666666666667,\"x\":2,\"to\":2},\"min\":{\"value\":0,\"x\":0,\"to\":0}}},\"spans\":[{\"from\":0,"
    "\"to\":4,\"shear\":{\"max\":{\"value\":1,\"x\":0,\"to\":2},\"min\":{\"value\":-1,\"x\":2,\"to\":4}},"
    "\"moment\":{\"max\":{\"value\":2,\"x\":2,\"to\":2},\"min\":{\"value\":0,\"x\":0,\"to\":0}},"
    "\"deflection\":"
    "{\"max\":{\"value\":2.666666666666667,\"x\":2,\"to\":2},\"min\":{\"value\":0,\"x\":0,\"to\":0}}}],"
    "\"at\":[{\"x\":2,\"shear\":{\"left\":1,\"right\":-1},\"moment\":{\"left\":2,\"right\":2},\"slope\":"
    "{\"left\":0,\"right\":0},\"deflection\":2.666666666666667}]}\n";

// Left without --json, so that a test can print the table or add --json for the exact text. The
// expected numbers follow by hand: each reaction 2 / 2 = 1, the moment 2 * 4 / 4 = 2, the end
// slope 2 * 16 / 16 = 2, the deflection 2 * 64 / 48 = 2.666666666666667.
const QStringList simpleSpanOptions = { "--L", "4", "--EI", "1", "--support", "pin@0", "--support", "pin@4",
    "--load", "W=2@2", "--at", "2" };

// Has to stay the same beam as simpleSpanOptions, the section at x = 2 included, since both are
// held against simpleSpanJson.
const QByteArray simpleSpanFile = R"({"beam":{"length":4,"EI":1,"supports":[{"at":0,"type":"pin"},
    {"at":4,"type":"pin"}]},"loads":[{"type":"point","value":2,"at":2}],"at":[2]})";

// Three spans with an overhang, a hinge, a spring, a settlement and every
// kind of load, in kN and m.
const QByteArray mixedBeam =
    R"({"units":"kN-m","beam":{"length":12,"EI":20000,"supports":[{"at":0,"type":"pin"},
    {"at":4,"type":"pin","settlement":3},{"at":8,"type":"spring","k":4000},{"at":10,"type":"fixed"}],
    "hinges":[5]},"loads":[{"type":"point","value":10,"at":3},{"type":"uniform","value":2,"from":0,"to":12},
    {"type":"linear","w1":0,"w2":6,"from":4,"to":8},{"type":"couple","value":-5,"at":11}],"at":[1.5,5]})";

TEST(AnyBeam, a_beam_gives_the_exact_json_of_the_contract)
{
    const clitest::Run quick = runCli(simpleSpanOptions + QStringList { "--json" });
    EXPECT_EQ(quick.status, 0) << quick.err.toStdString();
    // Compared as one text, so the order of the members, the spelling of the numbers and the
    // closing line break all count.
    EXPECT_EQ(quick.out.toStdString(), simpleSpanJson);
    // The same beam as a file and on standard input.
    const clitest::Run piped = runCli({ "--beam", "-", "--json" }, simpleSpanFile);
    EXPECT_EQ(piped.status, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.out.toStdString(), simpleSpanJson);
    // The table for a person says the same.
    const clitest::Run table = runCli(simpleSpanOptions);
    EXPECT_EQ(table.status, 0);
    EXPECT_TRUE(table.out.contains("deflection v: largest 2.667 at x = 2, smallest 0 at x = 0"))
        << table.out.toStdString();
    // The shear jumps by the load at x = 2, from 1 to 1 - 2 = -1, and so has a value on each side;
    // the moment is the same on both sides and stands once.
    EXPECT_TRUE(table.out.contains("x = 2: V 1.0 left, -1.0 right, M 2.0, slope 0 rad, v 2.667"));
}

TEST(AnyBeam, quick_options_and_a_file_give_the_same_beam)
{
    // Supports and loads stand in the order of the arrays in mixedBeam. A linear load packs its
    // two ends into one text: w=0..6@4:8 grows from 0 at x = 4 to 6 at x = 8. One --at takes both
    // sections.
    const QStringList quick = { "--units", "kN-m", "--L", "12", "--EI", "20000", "--support", "pin@0",
        "--support", "pin@4:settlement=3", "--support", "spring@8:k=4000", "--support", "fixed@10", "--hinge",
        "5", "--load", "W=10@3", "--load", "w=2@0:12", "--load", "w=0..6@4:8", "--load", "Mo=-5@11", "--at",
        "1.5,5", "--json" };
    const clitest::Run fromOptions = runCli(quick);
    const clitest::Run fromFile = runCli({ "--beam", "-", "--json" }, mixedBeam);
    EXPECT_EQ(fromOptions.status, 0) << fromOptions.err.toStdString();
    EXPECT_EQ(fromFile.status, 0) << fromFile.err.toStdString();
    // The two outputs are held against each other, so a change of the JSON's form needs no edit
    // here as long as both ways of input follow it.
    EXPECT_EQ(fromOptions.out, fromFile.out);
    EXPECT_TRUE(
        fromFile.out.contains(QString::fromUtf8(R"("units":{"force":"kN","length":"m","moment":"kN·m")")));
}

TEST(AnyBeam, a_case_file_of_version_2_runs_as_any_beam)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("roof.spanlet");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray cased = mixedBeam;
    // Position 1 lies just behind the opening brace, and the added text ends in a comma to join on
    // to "units". This works only while mixedBeam starts with its brace and has a member after it.
    cased.insert(1, R"("format":"spanlet-case","version":2,"title":"Roof",)");
    f.write(cased);
    // Closing writes out what QFile still buffers; the command would otherwise read a file that
    // may be cut short.
    f.close();
    const clitest::Run run = runCli({ path, "--json" });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The path alone, with no --beam, has to give what the bare beam gives, so the format, version
    // and title leave no trace in the JSON.
    EXPECT_EQ(run.out, runCli({ "--beam", "-", "--json" }, mixedBeam).out);
}

// One command line with its standard input and the refusal it must meet. The tag becomes part of
// the test's name, so it has to be unique and made of letters, digits and underscores.
struct RefusedRun {
    std::string tag;
    QStringList args;
    QByteArray input;
    // 1 where the beam was read but is refused, as for a load past its end; 2 where the command
    // line or the input cannot be used, as for a missing file or text that is not JSON.
    int status;
    QString said; // in the JSON or on standard error
};

// The rows cover both ways of input. A message for a person counts loads from 1 while "item"
// counts from 0, so the first load is "load 1" and "loads[0].to" in the same refusal.
class AnyBeamRefusals : public testing::TestWithParam<RefusedRun> { };

TEST_P(AnyBeamRefusals, give_their_reason_and_status)
{
    const RefusedRun& row = GetParam();
    const clitest::Run run = runCli(row.args, row.input);
    EXPECT_EQ(run.status, row.status) << run.out.toStdString() << run.err.toStdString();
    // Either stream will do, because a refusal stands in the JSON with --json and on standard
    // error without it; the streams are printed when the text is in neither.
    EXPECT_TRUE(run.out.contains(row.said) || run.err.contains(row.said))
        << run.out.toStdString() << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Beams, AnyBeamRefusals,
    testing::Values(
        RefusedRun { "load_beyond_the_end_as_json",
            { "--L", "10", "--EI", "1", "--support", "pin@0", "--support", "pin@10", "--load", "w=1@3:12",
                "--json" },
            {}, 1,
            R"({"status":"refused","reason":"load 1: its end x = 12 lies beyond the beam's end L = 10","item":"loads[0].to"})" },
        RefusedRun { "a_mechanism_in_the_table",
            { "--L", "10", "--EI", "1", "--support", "pin@0", "--support", "pin@4", "--hinge", "4.5" }, {}, 1,
            "the part from x = 4.5 to 10 can turn about the hinge at x = 4.5: add a support or remove the "
            "hinge" },
        RefusedRun { "an_unknown_key", { "--beam", "-", "--json" },
            R"({"beam":{"length":4,"EI":1,"supports":[{"at":0,"type":"pin","setlement":1}]}})", 1,
            R"("item":"supports[0].setlement")" },
        RefusedRun { "not_json", { "--beam", "-" }, "{beam", 2, "standard input is not JSON" },
        RefusedRun { "a_missing_file", { "--beam", "/nonexistent/beam.json" }, {}, 2, "cannot open" },
        RefusedRun { "a_load_that_does_not_read",
            { "--L", "4", "--EI", "1", "--support", "pin@0", "--load", "P=3@2" }, {}, 2,
            "--load 'P=3@2' does not read as W=10@3, w=2@0:6, w=0..12@0:6 or Mo=5@2" },
        RefusedRun { "quick_options_with_the_form", { "--L", "4", "--A", "pin" }, {}, 2,
            "a beam given with the quick options does not go with --A" },
        RefusedRun { "no_length", { "--EI", "1", "--support", "pin@0" }, {}, 2, "needs --L" },
        RefusedRun { "unknown_units", { "--units", "kN-cm", "--L", "4", "--EI", "1", "--support", "fixed@0" },
            {}, 2, "--units wants one of" }),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.tag; });

TEST(AnyBeam, a_json_lines_batch_gives_each_beam_as_alone_with_its_line)
{
    QByteArray noUnits = mixedBeam;
    // The comma goes with the member, or the object would start with a stray one. The line breaks
    // inside the beam are turned into blanks further down, since a batch takes each line as a beam
    // of its own.
    noUnits.replace(R"("units":"kN-m",)", "");
    // Line 1 in kN-m of its own, line 2 blank, line 3 without units, line 4
    // refused, line 5 not JSON.
    const QByteArray lines = QByteArray(mixedBeam).replace('\n', ' ') + "\n\n"
        + QByteArray(noUnits).replace('\n', ' ') + "\n" + R"({"beam":{"length":4,"EI":1}})" + "\n{oops\n";
    const clitest::Run batch = runCli({ "--batch", "-", "--units", "kip-ft" }, lines);
    // Two refused lines are enough for status 1, though the other two beams are solved.
    EXPECT_EQ(batch.status, 1) << batch.err.toStdString();
    const QStringList out = batch.out.split('\n', Qt::SkipEmptyParts);
    // Five lines give four results, as the blank one gives none. The check stops the test here
    // because out[0] to out[3] are read below.
    ASSERT_EQ(out.size(), 4) << batch.out.toStdString();
    const QString own = runCli({ "--beam", "-", "--json" }, mixedBeam).out.trimmed();
    // mid(1) drops the opening brace of the lone result so that the line number can go in front.
    // That result was made without --units, so the line's own kN-m must have won over the batch's
    // kip-ft.
    EXPECT_EQ(out[0], QString("{\"line\":1,") + own.mid(1));
    // --units stands for a line that names none.
    const QString asKipFt = runCli({ "--beam", "-", "--json", "--units", "kip-ft" }, noUnits).out.trimmed();
    // Inches show that kip-ft was really taken up; without this, two outputs that both ignored
    // --units would still agree.
    EXPECT_TRUE(asKipFt.contains(R"("deflection":"in")"));
    EXPECT_EQ(out[1], QString("{\"line\":3,") + asKipFt.mid(1));
    EXPECT_EQ(out[2],
        R"({"line":4,"status":"refused","reason":"the beam has no supports: add a support","item":"beam.supports"})");
    // Only the start is compared, because the rest of the reason is left open.
    EXPECT_TRUE(out[3].startsWith(R"({"line":5,"status":"refused","reason":"not JSON)"))
        << out[3].toStdString();
}

TEST(AnyBeam, a_csv_batch_stays_what_it_was)
{
    // The first byte that is not blank tells the form: a CSV header here.
    const clitest::Run csv =
        runCli({ "--batch", "-" }, "\n  A,B,W,x,L1,L2,Aw,Z,I,E\npin,pin,10,1,2,3,1,1,1,100\n");
    // The input starts with an empty line and the header is indented, so both kinds of blank have
    // to be passed over before the form is told.
    EXPECT_EQ(csv.status, 0) << csv.err.toStdString();
    EXPECT_TRUE(csv.out.startsWith("line,")) << csv.out.toStdString();
    EXPECT_TRUE(csv.out.contains("\n3,"))
        << "the header is line 2, its first beam line 3: " << csv.out.toStdString();
}

} // namespace
