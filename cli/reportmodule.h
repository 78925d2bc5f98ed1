#pragma once

#include "report/selfcontained.h"
#include "request/beamrequest.h"
#include "request/formanalysis.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

// The reports of the command line are drawn with Qt Gui, which the program
// itself never links: they live in a module beside the executable
// (spanlet-cli-report.so) that main() loads only when --report or --pdf is
// given, before it makes the application object. These are the module's
// entry points, in Qt Core types alone.
namespace cli {

struct ReportInput {
    const request::Analysis* beam = nullptr; // any beam: its request holds the project texts
    const request::FormAnalysis* form = nullptr; // or the single-load form
    QString project, title, engineer, note; // the form's case texts
    report::EmbeddedAssets assets; // the form's stylesheet and model picture
    QDate date;
    QString version;
    bool letter = false; // the PDF's page: Letter, else A4
};

struct ReportModule {
    // The HTML document, one entry a line.
    QStringList (*html)(const ReportInput& input);
    // The PDF's bytes; empty with the reason in error when Qt could not make it.
    QByteArray (*pdf)(const ReportInput& input, QString* error);
};

// The module's exported symbols (extern "C"): the table of entry points,
// and the application object it makes (a QGuiApplication on the offscreen
// platform, so that no display is needed).
using ReportModuleEntry = const ReportModule* (*)();
using ReportApplicationEntry = QCoreApplication* (*)(int& argc, char** argv);
inline constexpr const char* reportModuleSymbol = "spanletCliReportModule";
inline constexpr const char* reportApplicationSymbol = "spanletCliReportApplication";
inline constexpr const char* reportModuleFile = "spanlet-cli-report.so";

// The module main() loaded, or why there is none ("cannot load ...").
void setReportModule(const ReportModule* module, const QString& whyNot);
const ReportModule* reportModule(QString* whyNot);

// Writes the HTML document to htmlPath and the PDF to pdfPath (the names'
// bytes; an empty name writes nothing): 0, or 2 with the failure on
// standard error, the file named.
int writeReports(const ReportModule& module, const ReportInput& input, const QByteArray& htmlPath,
    const QByteArray& pdfPath);

} // namespace cli
