// Solving one beam and drawing its full set (the model and the shear, moment and deflection
// diagrams) into an image of 1280 by 720, as four quarters and as four whole images, on the
// offscreen platform; and the four views of a ten-span beam under fifty loads stacked in an
// image of 1920 by 1080 with each span labelled, as the window shows them, beside the two-end
// beam drawn the same way. The figure to watch is the median of the repetitions.
#include "beam/beam.h"
#include "diagram/diagram.h"
#include "tools/any_beam_cases.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr diagram::View fullSet[] = { diagram::View::Model, diagram::View::Shear, diagram::View::Moment,
    diagram::View::Deflection };

// A propped cantilever under each kind of load, with the section between them: every kind of
// label and a piece of each degree.
beam::Solution solve()
{
    const std::vector<beam::Load> loads = { beam::Load::point(12, 2.5), beam::Load::uniform(3, 4, 9),
        beam::Load::couple(-8, 6) };
    return beam::Solution(beam::Beam { beam::Support::Pin, beam::Support::Fixed, 10, 2e4 }, loads);
}

void solveAndDrawInQuarters(benchmark::State& state)
{
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    diagram::Options options;
    options.style = diagram::Style::forSize(QSizeF(640, 360));
    options.section = 5;
    for (auto _ : state) {
        const beam::Solution s = solve();
        QPainter painter(&image);
        for (int i = 0; i < 4; ++i) {
            const QRectF quarter((i % 2) * 640, (i / 2) * 360, 640, 360);
            benchmark::DoNotOptimize(diagram::draw(painter, quarter, s, fullSet[i], options));
        }
        painter.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(solveAndDrawInQuarters)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void solveAndDrawWholeImages(benchmark::State& state)
{
    std::vector<QImage> images(4, QImage(1280, 720, QImage::Format_ARGB32_Premultiplied));
    diagram::Options options;
    options.style = diagram::Style::forSize(QSizeF(1280, 720));
    options.section = 5;
    for (auto _ : state) {
        const beam::Solution s = solve();
        for (int i = 0; i < 4; ++i) {
            QPainter painter(&images[i]);
            benchmark::DoNotOptimize(diagram::draw(painter, QRectF(0, 0, 1280, 720), s, fullSet[i], options));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(solveAndDrawWholeImages)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The four views one above the other in a 1920 by 1080 image, each span labelled.
void drawStacked(benchmark::State& state, const beam::Solution& s)
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    diagram::Options options;
    options.style = diagram::Style::forSize(QSizeF(1920, 270));
    options.spanLabels = true;
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < 4; ++i) {
            benchmark::DoNotOptimize(
                diagram::draw(painter, QRectF(0, i * 270, 1920, 270), s, fullSet[i], options));
        }
        painter.end();
        benchmark::ClobberMemory();
    }
}

void drawTenSpansStacked(benchmark::State& state)
{
    drawStacked(state, beam::Solution(pictures::tenSpansFiftyLoads()));
}
BENCHMARK(drawTenSpansStacked)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The baseline beside it: the propped cantilever of the cases above, drawn the same way.
void drawTwoEndStacked(benchmark::State& state)
{
    drawStacked(state, solve());
}
BENCHMARK(drawTwoEndStacked)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void solveTenSpans(benchmark::State& state)
{
    const beam::BeamModel model = pictures::tenSpansFiftyLoads();
    for (auto _ : state) {
        benchmark::DoNotOptimize(beam::Solution(model));
    }
}
BENCHMARK(solveTenSpans)->Repetitions(15)->ReportAggregatesOnly(true);

void solveOnly(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve());
    }
}
BENCHMARK(solveOnly)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
