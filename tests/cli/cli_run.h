#pragma once

// Runs the built spanlet-cli as a user's shell would: arguments, standard
// input, a working directory; gives back both outputs and the exit status.
// For the command-line tests, and beams of every case to run through it.

#include "calculate/catalogue.h"
#include "cli/beam.h"
#include "request/calcrequest.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

namespace clitest {

struct Run {
    QString out;
    QString err;
    int status = -1;
};

inline Run runCli(const QStringList& args, const QByteArray& input = {}, const QString& dir = {})
{
    QProcess p;
    if (!dir.isEmpty()) {
        p.setWorkingDirectory(dir);
    }
    p.start(QStringLiteral(SPANLET_CLI), args);
    Run r;
    if (!p.waitForStarted(120000)) {
        r.err = QStringLiteral("spanlet-cli did not start: ") + p.errorString();
        return r;
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("spanlet-cli did not finish within 120 s\n");
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err += QString::fromUtf8(p.readAllStandardError());
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// The options of a beam: --A pin --B fix --W 10 ...
inline QStringList options(const cli::Beam& beam)
{
    QStringList args;
    for (std::size_t c = 0; c < cli::columnCount; ++c) {
        args << QStringLiteral("--") + QString::fromLatin1(cli::columnName(c)) << beam.texts[c];
    }
    return args;
}

inline cli::Beam beamOf(const QStringList& texts)
{
    cli::Beam beam;
    for (std::size_t c = 0; c < cli::columnCount; ++c) {
        beam.texts[c] = texts.value(static_cast<qsizetype>(c));
    }
    return beam;
}

// Two beams of every case of the catalogue, x in the first segment and past
// the load, with the supports in the command line's own words; then beams
// that the request refuses, each for another reason.
inline std::vector<cli::Beam> beamsOfEveryCase()
{
    std::vector<cli::Beam> beams;
    const auto word = [](calculate::End end) {
        return end == calculate::End::Free ? QStringLiteral("free")
            : end == calculate::End::Pin   ? QStringLiteral("PIN")
                                           : QStringLiteral("fix");
    };
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (entry.pictureFolder.empty()) {
            continue;
        }
        for (const QString& x : { QStringLiteral("1.5"), QStringLiteral("4.25") }) {
            //                 A,               B,               W,     x, w,     Mo,    L1,   L2,  L3
            QStringList t = { word(entry.a), word(entry.b), "0", x, "0", "0", "2", "3.5", "0", "12.5", "180",
                "2400", "205000" };
            switch (entry.load) {
            case calculate::LoadField::W:
                t[2] = "10";
                break;
            case calculate::LoadField::w:
                t[4] = "-2.5";
                t[8] = "1.25";
                break;
            default:
                t[5] = "7";
            }
            beams.push_back(beamOf(t));
        }
    }
    const QStringList refused[] = {
        { "pin", "pin", "10", "1", "0", "0", "2", "0", "0", "1", "1", "1", "1" }, // L2 zero
        { "pin", "fix", "10", "9", "0", "0", "2", "3", "0", "1", "1", "1", "1" }, // x past the span
        { "fix", "fix", "0", "1", "2", "0", "2", "3", "1", "0", "1", "1", "1" }, // Aw zero
        { "fix", "none", "10", "1,5", "0", "0", "2", "3", "0", "1", "1", "1", "1" }, // a decimal comma
        { "pin", "pin", "10", "1", "2", "0", "2", "3", "0", "1", "1", "1", "1" }, // two loads
        { "none", "pin", "10", "1", "0", "0", "2", "3", "0", "1", "1", "1", "1" }, // nothing holds the beam
        { "pin", "fix", "0", "1", "0", "0", "2", "3", "0", "1", "1", "1", "1" }, // no load
    };
    for (const QStringList& t : refused) {
        beams.push_back(beamOf(t));
    }
    return beams;
}

} // namespace clitest
