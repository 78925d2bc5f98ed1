// One beam gives one result whichever way it goes in: a batch line, a single
// beam on the command line and the request layer agree text for text, CSV
// and JSON lines carry the same texts, and the worker threads keep the
// input's order.
#include "cli/csv.h"
#include "cli_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using clitest::runCli;

// A batch file of the beams, its columns in an order of its own.
QByteArray batchOf(const std::vector<cli::Beam>& beams)
{
    // The last four columns come first, then the other nine, so the program has to go by the
    // header's names and not by position. Each column index must stand here exactly once.
    const std::size_t order[] = { 12, 11, 10, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    QStringList rows;
    QStringList names;
    for (std::size_t c : order) {
        names << QString::fromLatin1(cli::columnName(c));
    }
    rows << names.join(',');
    for (const cli::Beam& beam : beams) {
        QStringList cells;
        for (std::size_t c : order) {
            // Every text is quoted: the decimal comma of one beam stays in its field.
            cells << QLatin1Char('"') + beam.texts[c] + QLatin1Char('"');
        }
        rows << cells.join(',');
    }
    return (rows.join('\n') + '\n').toUtf8();
}

// An empty path tells the caller that opening or writing failed. The file name is fixed, so a
// second call with the same directory replaces the first file.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("beams.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        return {};
    }
    return path;
}

// Parses each non-empty line as a document of its own. A line that does not parse fails the test
// but still adds an empty object, so later objects keep their index.
QList<QJsonObject> jsonLines(const QString& out)
{
    QList<QJsonObject> objects;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects << doc.object();
    }
    return objects;
}

// The record of the request layer, held against the command line's object.
void expectSameAsRequest(const cli::Beam& beam, const QJsonObject& o)
{
    const request::CalcRecord record = request::runCalculateRequest(cli::calcInputs(beam), { [](auto&) {} });
    const QJsonObject inputs = o["inputs"].toObject();
    // The inputs must come back as the texts that were given, so even "1,5", which the request
    // refuses, is returned unchanged.
    for (std::size_t c = 0; c < cli::columnCount; ++c) {
        EXPECT_EQ(inputs[cli::columnName(c)].toString(), beam.texts[c]);
    }
    // A refusal is compared by its reason and by the names of its fields in order. There are no
    // results to hold against each other, hence the early return.
    if (!record.ok()) {
        EXPECT_EQ(o["status"].toString(), "refused");
        EXPECT_EQ(o["reason"].toString(), record.refusal->reason);
        QStringList fields;
        for (const QJsonValue& v : o["fields"].toArray()) {
            fields << v.toString();
        }
        EXPECT_EQ(fields, record.refusal->fields);
        return;
    }
    EXPECT_EQ(o["status"].toString(), "ok");
    EXPECT_EQ(o["case"].toString(), record.caseCode);
    EXPECT_EQ(o["L"].toString(), *record.span);
    const QJsonObject results = o["results"].toObject();
    for (request::Quantity q : request::quantities) {
        const QJsonObject r = results[request::name(q)].toObject();
        const request::Result& expected = record.result(q);
        EXPECT_EQ(r["text"].toString(), expected.text) << request::name(q);
        EXPECT_EQ(r["formula"].toString(), expected.formula) << request::name(q);
        if (expected.value) {
            // Compared exactly, so the JSON has to carry enough digits to give back the same
            // double.
            EXPECT_EQ(r["value"].toDouble(), *expected.value) << request::name(q);
        } else {
            EXPECT_TRUE(r["value"].isNull()) << request::name(q);
        }
    }
    const QJsonObject aux = o["auxiliary"].toObject();
    for (request::Auxiliary a : request::auxiliaries) {
        EXPECT_EQ(aux[request::name(a)].toString(), record.auxiliary(a)) << request::name(a);
    }
}

TEST(Agreement, a_batch_line_a_single_beam_and_the_request_give_the_same_result_for_every_case)
{
    const std::vector<cli::Beam> beams = clitest::beamsOfEveryCase();
    QTemporaryDir dir;
    const QString file = writeFile(dir, batchOf(beams));
    ASSERT_FALSE(file.isEmpty());

    const clitest::Run batch = runCli({ "--batch", file, "--json", "--quiet" });
    EXPECT_EQ(batch.status, 1); // the beams end with refusals
    // With --quiet even the refused beams leave standard error empty.
    EXPECT_EQ(batch.err, "");
    const QList<QJsonObject> lines = jsonLines(batch.out);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(beams.size()));

    for (std::size_t i = 0; i < beams.size(); ++i) {
        SCOPED_TRACE(clitest::options(beams[i]).join(' ').toStdString());
        // A copy, because the line number is taken out before the comparison.
        QJsonObject line = lines[static_cast<qsizetype>(i)];
        EXPECT_EQ(line["line"].toInt(), static_cast<int>(i) + 2);
        // A beam given on the command line has no line number in its object; with the key removed,
        // the two objects can be compared whole.
        line.remove("line");

        const clitest::Run single = runCli(clitest::options(beams[i]) + QStringList { "--json", "--quiet" });
        const QList<QJsonObject> one = jsonLines(single.out);
        ASSERT_EQ(one.size(), 1);
        // A single refused beam ends with 1, just as a batch that contains one does.
        EXPECT_EQ(single.status, line["status"] == "ok" ? 0 : 1);
        EXPECT_EQ(one.first(), line);
        expectSameAsRequest(beams[i], line);
    }
}

TEST(Agreement, csv_and_json_lines_carry_the_same_texts)
{
    const std::vector<cli::Beam> beams = clitest::beamsOfEveryCase();
    QTemporaryDir dir;
    const QString file = writeFile(dir, batchOf(beams));
    const QList<QJsonObject> json = jsonLines(runCli({ "--batch", file, "--json", "-q" }).out);
    const QStringList csv = runCli({ "--batch", file, "-q" }).out.split('\n', Qt::SkipEmptyParts);
    // The CSV has one row more, its header. This also makes the index i + 1 below valid for each
    // object.
    ASSERT_EQ(csv.size(), json.size() + 1);

    std::vector<std::string> header;
    // splitFields fills its last argument; a result that tests as true counts as a failure here.
    ASSERT_FALSE(cli::splitFields(csv.first().toStdString(), ',', header));
    // Cells are found by column name, so the test does not depend on the order in which the
    // program writes its columns.
    const auto column = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    for (qsizetype i = 0; i < json.size(); ++i) {
        std::vector<std::string> cells;
        ASSERT_FALSE(cli::splitFields(csv[i + 1].toStdString(), ',', cells));
        // Column indexes come from the header, so each row must have as many cells.
        ASSERT_EQ(cells.size(), header.size());
        const QJsonObject& o = json[i];
        const auto cell = [&](const std::string& name) {
            return QString::fromStdString(cells[column(name)]);
        };
        EXPECT_EQ(cell("line").toInt(), o["line"].toInt());
        EXPECT_EQ(cell("status"), o["status"].toString());
        for (std::size_t c = 0; c < cli::columnCount; ++c) {
            EXPECT_EQ(cell(cli::columnName(c)), o["inputs"][cli::columnName(c)].toString());
        }
        // A key absent from the object reads as an empty text, so the CSV cell must then be empty
        // too. This lets refused and calculated beams share the same checks, here and for the
        // case, span and results below.
        EXPECT_EQ(cell("reason"), o["reason"].toString());
        QStringList fields;
        for (const QJsonValue& v : o["fields"].toArray()) {
            fields << v.toString();
        }
        // The JSON array becomes one CSV cell, its names joined by spaces.
        EXPECT_EQ(cell("fields"), fields.join(' '));
        EXPECT_EQ(cell("case"), o["case"].toString());
        EXPECT_EQ(cell("L"), o["L"].toString());
        for (request::Quantity q : request::quantities) {
            const std::string n = request::name(q);
            EXPECT_EQ(cell(n), o["results"][n.c_str()]["text"].toString()) << n;
            EXPECT_EQ(cell(n + "_fmla"), o["results"][n.c_str()]["formula"].toString()) << n;
        }
        for (request::Auxiliary a : request::auxiliaries) {
            const std::string n = request::name(a);
            EXPECT_EQ(cell(n + "_fmla"), o["auxiliary"][n.c_str()].toString()) << n;
        }
        EXPECT_EQ(cell("reading"), o["reading"].toString());
        for (request::Quantity q : request::quantities) {
            const std::string n = request::name(q);
            const QJsonValue exact = o["results"][n.c_str()]["exact"];
            // Compared as numbers because the two formats may write the same double differently.
            // Where the JSON has no number, the cell must be empty and not 0.
            if (exact.isDouble()) {
                EXPECT_EQ(cell(n + "_exact").toDouble(), exact.toDouble()) << n;
            } else {
                EXPECT_EQ(cell(n + "_exact"), "") << n;
            }
        }
    }
}

TEST(Agreement, worker_threads_keep_the_order_of_the_lines)
{
    // Thousands of lines, so that several chunks are in flight at once, with
    // blank and comment lines among them.
    const std::vector<cli::Beam> beams = clitest::beamsOfEveryCase();
    QByteArray file = batchOf(beams);
    // Everything after the header, which may stand only once in the file. It ends with a newline,
    // so blocks can be appended directly.
    const QByteArray body = file.mid(file.indexOf('\n') + 1);
    for (int i = 0; i < 120; ++i) {
        // The file already ends with a newline, so the leading one makes a blank line before the
        // comment. With the first copy, the beams stand in the file 121 times.
        file += "\n# block " + QByteArray::number(i) + "\n" + body;
    }
    QTemporaryDir dir;
    const QString path = writeFile(dir, file);
    const clitest::Run one = runCli({ "--batch", path, "--jobs", "1" });
    const clitest::Run many = runCli({ "--batch", path, "--jobs", "5" });
    // Every block repeats the refused beams, so both runs end with 1.
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(many.status, 1);
    // Keeps the input large: if the list of beams shrank too far, the work might no longer spread
    // over several chunks and the comparison would prove little.
    EXPECT_GT(one.out.count('\n'), 5000);
    // Comparing inside EXPECT_TRUE reports a mismatch without printing both outputs, which run to
    // thousands of lines.
    EXPECT_TRUE(one.out == many.out);
    // Neither run is quiet, so the messages on standard error must keep their order as well.
    EXPECT_TRUE(one.err == many.err);
}

} // namespace
