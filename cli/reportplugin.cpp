// spanlet-cli-report.so: the reports of the command line, with Qt Gui.
#include "beamreport/anybeamreport.h"
#include "beamreport/formreport.h"
#include "cli/reportmodule.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

QStringList html(const cli::ReportInput& in)
{
    if (in.beam) {
        return beamreport::anyBeamReportLines({ *in.beam, in.date, in.version });
    }
    if (in.form) {
        return beamreport::formReportLines(
            *in.form, { in.project, in.title, in.engineer, in.note }, in.assets);
    }
    return {};
}

QByteArray pdf(const cli::ReportInput& in, QString* error)
{
    const beamreport::PageSize size = in.letter ? beamreport::PageSize::Letter : beamreport::PageSize::A4;
    if (in.beam) {
        return beamreport::pdfBytes(
            beamreport::anyBeamDocument({ *in.beam, in.date, in.version }), size, error);
    }
    if (in.form) {
        beamreport::FormReport report { *in.form, { in.project, in.title, in.engineer, in.note }, in.assets,
            in.date, in.version };
        return beamreport::pdfBytes(beamreport::formDocument(report), size, error);
    }
    return {};
}

const cli::ReportModule module { html, pdf };

} // namespace

extern "C" __attribute__((visibility("default"))) const cli::ReportModule* spanletCliReportModule()
{
    return &module;
}

extern "C" __attribute__((visibility("default"))) QCoreApplication* spanletCliReportApplication(
    int& argc, char** argv)
{
    // Drawing text needs a platform: the offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own warnings (a runtime folder not set, a font not found) are no
    // part of the command line's output: its messages are its own.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
    });
    return new QGuiApplication(argc, argv);
}
