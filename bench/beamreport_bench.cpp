// The report of a beam of ten spans and fifty loads: its HTML page and its
// PDF beside drawing the same beam's four views into a 1920x1080 image, in
// one run, interleaved, with the ratios of their medians.
#include "beamreport/anybeamreport.h"
#include "beamreport/beams.h" // tests/beamreport: the beams of its tests
#include "beamreport/document.h"
#include "beamreport/picture.h"
#include "bench_main.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const request::Analysis& tenSpans()
{
    static const request::Analysis a = reporttest::analysed(reporttest::tenSpansFiftyLoads());
    return a;
}

beamreport::AnyBeamReport report()
{
    return { tenSpans(), QDate(2026, 12, 31), QStringLiteral("1.0.0") };
}

// What the window does at each paint of the Beam mode's drawing.
void drawFourViews(benchmark::State& state)
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const beamreport::BeamPicture picture(tenSpans());
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        benchmark::DoNotOptimize(picture.draw(p, QRectF(0, 0, 1920, 1080)));
    }
}

void htmlReport(benchmark::State& state)
{
    const beamreport::AnyBeamReport in = report();
    for (auto _ : state) {
        benchmark::DoNotOptimize(beamreport::anyBeamReportLines(in));
    }
}

void pdfReport(benchmark::State& state)
{
    const beamreport::AnyBeamReport in = report();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            beamreport::pdfBytes(beamreport::anyBeamDocument(in), beamreport::PageSize::A4));
    }
}

} // namespace

BENCHMARK(drawFourViews)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(htmlReport)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(pdfReport)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    return runInterleaved(argc, argv,
        { { "HTML report over drawing the four views", "htmlReport", "drawFourViews", 3 },
            { "PDF report over drawing the four views", "pdfReport", "drawFourViews", 10 } },
        48);
}
