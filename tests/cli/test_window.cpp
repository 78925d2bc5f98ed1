// The beams of every case through the real window, offscreen, against the
// command line's batch: the window publishes the texts the batch writes, and
// marks the fields that a refusal names.
#include "cli/csv.h"
#include "cli_run.h"
#include "frontend/beamview.h"
#include "support/gui_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// Qt Test runs the private slot as a test. The class stands in a source file, so its moc output is
// included at the end.
class CliWindowTest : public QObject {
    Q_OBJECT

private slots:
    void the_window_gives_what_the_batch_gives();
};

void CliWindowTest::the_window_gives_what_the_batch_gives()
{
    const std::vector<cli::Beam> beams = clitest::beamsOfEveryCase();
    // The columns in the order of Beam::texts, which the loop writes as they come.
    QByteArray file = "A,B,W,x,w,Mo,L1,L2,L3,Aw,Z,I,E\n";
    for (const cli::Beam& beam : beams) {
        QStringList cells;
        for (const QString& text : beam.texts) {
            // Quoted, so that a comma inside a text does not split the cell; quotes are not
            // doubled, so a text may hold none.
            cells << QLatin1Char('"') + text + QLatin1Char('"');
        }
        file += cells.join(',').toUtf8() + '\n';
    }
    QTemporaryDir dir;
    QFile f(dir.filePath("beams.csv"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
    f.close();
    const clitest::Run batch = clitest::runCli({ "--batch", f.fileName(), "--json", "--quiet" });
    const QStringList lines = batch.out.split('\n', Qt::SkipEmptyParts);
    // One line of JSON for each beam, in the order of the file, is what lets the loop below pair
    // them by index.
    QCOMPARE(lines.size(), static_cast<qsizetype>(beams.size()));
    // The places of the maxima, which the CSV alone gives.
    const clitest::Run csv = clitest::runCli({ "--batch", f.fileName(), "--quiet" });
    const QStringList csvLines = csv.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(csvLines.size(), lines.size() + 1);
    std::vector<std::string> header;
    QVERIFY(!cli::splitFields(csvLines.first().toStdString(), ',', header));
    // An unknown name gives header.size(), which cells.at() below turns into an exception rather
    // than a wrong cell.
    const auto columnOf = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    // "at x = 0 to 2" and "0.0 to 2.0" as numbers.
    const auto numbers = [](QString text) {
        // "at x = 0 to 2" becomes "0 to 2" and then the numbers 0 and 2, the same as from "0.0 to
        // 2.0". An empty text gives an empty list.
        text.remove(QStringLiteral("at x = "));
        QList<double> out;
        for (const QString& n : text.split(QStringLiteral(" to "), Qt::SkipEmptyParts)) {
            out << n.toDouble();
        }
        return out;
    };

    // One window takes the beams in turn, so each has to overwrite whatever the one before it left
    // in the fields.
    Window win;
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const cli::Beam& beam = beams[i];
        const QJsonObject o = QJsonDocument::fromJson(lines[static_cast<qsizetype>(i)].toUtf8()).object();
        const QString tag = lines[static_cast<qsizetype>(i)].left(200);
        Request r;
        r.A = cli::supportChoice(beam.texts[0]);
        r.B = cli::supportChoice(beam.texts[1]);
        // The eleven columns after A and B, in their order: column 2 goes to W, column 12 to E. A
        // new column needs its pointer here.
        QString* const texts[] = { &r.W, &r.x, &r.w, &r.Mo, &r.L1, &r.L2, &r.L3, &r.Aw, &r.Z, &r.I, &r.E };
        for (std::size_t c = 2; c < cli::columnCount; ++c) {
            *texts[c - 2] = beam.texts[c];
        }
        setInputs(win, r);
        const bool computed = win.screen->CalBtnClicked().has_value();
        Window::closeAllPopups();
        QVERIFY2(computed == (o["status"] == "ok"), qPrintable(tag));
        if (!computed) {
            QStringList fields;
            for (const QJsonValue& v : o["fields"].toArray()) {
                fields << v.toString();
            }
            // Lists are compared with their order, so the marks have to come in the order of the
            // batch's fields.
            QVERIFY2(win.screen->markedFields() == fields, qPrintable(tag));
            continue;
        }
        QCOMPARE(win.screen->field("L"), o["L"].toString());
        const request::CalcRecord& record = *win.screen->lastRecord();
        QCOMPARE(record.caseCode, o["case"].toString());
        for (request::Quantity q : request::quantities) {
            const QJsonObject result = o["results"][request::name(q)].toObject();
            QCOMPARE(win.screen->result(q), result["text"].toString());
            QCOMPARE(record.result(q).formula, result["formula"].toString());
        }
        for (request::Auxiliary a : request::auxiliaries) {
            QCOMPARE(record.auxiliary(a), o["auxiliary"][request::name(a)].toString());
        }
        std::vector<std::string> cells;
        QVERIFY(!cli::splitFields(csvLines[static_cast<qsizetype>(i) + 1].toStdString(), ',', cells));
        const struct {
            // The loop's variable beam does not hide the namespace here, because a name before ::
            // is looked up among namespaces, types and templates only.
            beam::Quantity q;
            const char* column;
        } places[] = { { beam::Quantity::Shear, "Smax_at" }, { beam::Quantity::Moment, "Mmax_at" },
            { beam::Quantity::Deflection, "dmax_at" } };
        for (const auto& [q, column] : places) {
            const QString window = win.screen->beamView()->maximumPlace(q);
            const QString cell = QString::fromStdString(cells.at(columnOf(column)));
            QVERIFY2(numbers(window) == numbers(cell),
                qPrintable(tag + " " + column + ": " + window + " / " + cell));
        }
    }
}

SPANLET_GUI_TEST_MAIN(CliWindowTest)
#include "test_window.moc"
