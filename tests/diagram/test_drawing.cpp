// The drawing of a beam read back: the labels of every diagram against the solution, their
// places on the drawing's scale, the order in which colliding labels give way, the model's
// loads at their places, and the number texts.

#include "beam/beam.h"
#include "diagram/diagram.h"
#include "diagram/label_placement.h"
#include "diagram/number_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using beam::Beam;
using beam::Load;
using beam::Side;
using beam::Support;
using diagram::Label;
using diagram::LabelKind;
using diagram::View;

// One beam under test. The tag becomes part of the gtest name, so it must be unique and hold only
// letters, digits and underscores. The section is the x at which the drawing is asked for a value.
struct BeamRow {
    std::string tag;
    Beam beam;
    std::vector<Load> loads;
    double section;
};

// The second argument of a point load or couple is its place along the beam. Two rows put the
// section exactly on a load (1500 and 4), where the shear or the moment jumps and the two sides
// give different values. The last row packs five loads between 1 and 3.4 of a length of 10 to make
// labels collide. The first row also serves the paint device test through front().
const std::vector<BeamRow> beamRows = {
    { "simple_span_with_three_kinds_of_load", { Support::Pin, Support::Pin, 8, 1e4 },
        { Load::point(10, 3), Load::uniform(2, 4, 8), Load::couple(-6, 6) }, 5 },
    { "fixed_ends_with_full_and_central_loads", { Support::Fixed, Support::Fixed, 6, 1e3 },
        { Load::uniform(3, 0, 6), Load::point(20, 3) }, 2 },
    { "millimetre_cantilever_section_at_the_load", { Support::Fixed, Support::Free, 2000, 2e13 },
        { Load::point(5000, 1500) }, 1500 },
    { "propped_cantilever_section_at_the_couple", { Support::Pin, Support::Fixed, 10, 1 },
        { Load::couple(10, 4) }, 4 },
    { "upward_loads_on_a_propped_cantilever", { Support::Fixed, Support::Pin, 12, 50 },
        { Load::point(-8, 2), Load::uniform(-1.5, 5, 11) }, 9 },
    { "point_loads_close_together", { Support::Pin, Support::Pin, 10, 1 },
        { Load::point(5, 1), Load::point(-7, 1.6), Load::point(6, 2.2), Load::couple(9, 2.8),
            Load::point(3, 3.4) },
        2 },
};

// The views that plot a quantity of the solution. View::Model is left out because the tests
// looping over these ask quantityOf for each.
constexpr View diagrams[] = { View::Shear, View::Moment, View::Deflection };

// The size given here sets only the style and need not be that of the drawing. The crowding tests
// pass 600 x 300 for a 300 x 150 area, so the style is that of a drawing twice as wide and high
// and room runs short.
diagram::Options optionsFor(QSizeF size, std::optional<double> section)
{
    diagram::Options o;
    o.style = diagram::Style::forSize(size);
    o.section = section;
    return o;
}

// The painter lives only in this call, so painting has ended when the caller reads pixels from the
// image.
diagram::Drawn drawInto(
    QImage& image, const QRectF& area, const beam::Solution& s, View view, const diagram::Options& o)
{
    QPainter painter(&image);
    return diagram::draw(painter, area, s, view, o);
}

// A label that found no room stays in Drawn::labels with shown() false, so checks on boxes against
// each other go through this filter.
std::vector<Label> shownOf(const std::vector<Label>& labels)
{
    std::vector<Label> shown;
    std::copy_if(
        labels.begin(), labels.end(), std::back_inserter(shown), [](const Label& l) { return l.shown(); });
    return shown;
}

class DiagramLabels : public testing::TestWithParam<BeamRow> { };

// The labels give the solution's values at their places, the largest and smallest value
// among them; each sits beside the point where the frame puts its value, and that frame fits
// the solution's extremes into the plot.
TEST_P(DiagramLabels, read_back_the_solution_where_its_scale_puts_it)
{
    const BeamRow& row = GetParam();
    const beam::Solution s(row.beam, row.loads);
    for (const QSize size : { QSize(640, 360), QSize(1280, 720) }) {
        QImage image(size, QImage::Format_RGB32);
        const QRectF area(QPointF(0, 0), QSizeF(size));
        const diagram::Options o = optionsFor(area.size(), row.section);
        for (View view : diagrams) {
            SCOPED_TRACE(std::to_string(size.width()) + " wide, view " + std::to_string(int(view)));
            const beam::Quantity q = diagram::quantityOf(view);
            const beam::Extremes& e = s.extremes(q);
            const diagram::Drawn drawn = drawInto(image, area, s, view, o);
            const QRectF& plot = drawn.frame.plot();
            // Asserted rather than expected, since every position below is worked out from the
            // plot. A failure ends the test for this beam, with the sizes and views still to come.
            ASSERT_TRUE(area.contains(plot));
            ASSERT_GT(plot.width(), area.width() / 2);

            // Shear and moment rise upward, the deflection downward; the zero line is inside.
            const bool down = view == View::Deflection;
            // Zero joins the range even when all values have one sign: values from 2 to 5 give low
            // 0 and high 5.
            const double high = std::max(0.0, e.max.value);
            const double low = std::min(0.0, e.min.value);
            // The frame's scale worked out a second time, independently of the drawing. With
            // values from -3 to 5 and a plot 100 high, zero lies 5/8 down, at 62.5, for shear and
            // moment, but 3/8 down, at 37.5, for the deflection. A diagram zero throughout would
            // divide by zero here, so every row must load its beam; the flat case has its own
            // test.
            const auto expectedY = [&](double value) {
                const double t = down ? (value - low) / (high - low) : (high - value) / (high - low);
                return plot.top() + t * plot.height();
            };
            // All numbers of one diagram are rounded to suit its largest magnitude. From here to
            // the end of the loop body, size means this number and no longer the image's QSize.
            const double size = std::abs(e.largest().value);
            bool sawLargest = false;
            for (const Label& l : drawn.labels) {
                SCOPED_TRACE(l.text.toStdString() + " at x = " + std::to_string(l.x));
                EXPECT_EQ(l.view, view);
                // A label may stand for a stretch from x to l.to, and its anchor then belongs at
                // the middle: a stretch from 2 to 6 is marked at 4. For a single point both ends
                // are equal and the middle is x itself.
                const double middle = (l.x + l.to) / 2;
                // Compared without tolerance: the label must carry the very number the solution
                // returns for that side, and only its text is rounded.
                EXPECT_EQ(l.value, s.value(q, l.x, l.side));
                EXPECT_EQ(l.text, diagram::numberText(l.value, size));
                EXPECT_NEAR(
                    l.anchor.x(), plot.left() + middle / s.length() * plot.width(), 1e-9 * plot.width());
                EXPECT_NEAR(l.anchor.y(), expectedY(l.value), 1e-9 * plot.height());
                if (l.kind == LabelKind::Extreme) {
                    EXPECT_TRUE(l.value == e.max.value || l.value == e.min.value);
                    EXPECT_EQ(l.largest, l.value == e.largest().value);
                    // The shear of the millimetre cantilever, for instance, keeps one value from
                    // the fixed end to the load at 1500, so the solution is asked again at 750.
                    if (l.to > l.x) {
                        EXPECT_EQ(s.value(q, middle), l.value) << "an extreme holds all along its stretch";
                    }
                    // Being in the list is not enough: at least one label flagged as largest must
                    // also have found a place.
                    sawLargest = sawLargest || (l.largest && l.shown());
                }
                if (l.kind == LabelKind::ValueAtX) {
                    EXPECT_EQ(l.x, row.section);
                }
                if (l.shown()) {
                    EXPECT_TRUE(area.contains(l.box));
                    // Beside its point: no further from it than its own size and a gap.
                    const double reach = l.box.width() + 12 * o.style.unit;
                    EXPECT_TRUE(l.box.adjusted(-reach, -reach, reach, reach).contains(l.anchor));
                }
            }
            EXPECT_TRUE(sawLargest) << "the largest value is always labelled";
            // The value at x on each side, unless a more important label there says it already.
            for (Side side : { Side::Left, Side::Right }) {
                // Matched by text, not by number, because a label of another kind covering this x
                // may already say the same after rounding. Away from a jump both sides give one
                // text and one label answers for both; at the couple of 10 the moments differ by
                // 10 and two are needed.
                const QString text = diagram::numberText(s.value(q, row.section, side), size);
                EXPECT_TRUE(std::any_of(drawn.labels.begin(), drawn.labels.end(),
                    [&](const Label& l) {
                        return l.text == text && l.x <= row.section && row.section <= l.to;
                    }))
                    << "no label of the value at x, " << text.toStdString();
            }
            const std::vector<Label> shown = shownOf(drawn.labels);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    // QRectF::intersects asks for a shared area, so boxes that only touch along an
                    // edge pass.
                    EXPECT_FALSE(shown[i].box.intersects(shown[j].box))
                        << shown[i].text.toStdString() << " and " << shown[j].text.toStdString();
                }
            }
        }
    }
}

// In a drawing too small for all of them, a label is placed exactly as if the less important
// kinds were not there: they give way to it, never it to them.
TEST_P(DiagramLabels, less_important_kinds_give_way_to_more_important_ones)
{
    const BeamRow& row = GetParam();
    const beam::Solution s(row.beam, row.loads);
    QImage image(300, 150, QImage::Format_RGB32);
    const QRectF area(0, 0, 300, 150);
    const diagram::Options all = optionsFor(QSizeF(600, 300), row.section);
    for (View view : diagrams) {
        const diagram::Drawn full = drawInto(image, area, s, view, all);
        // The comparisons with last rely on LabelKind being declared from the most to the least
        // important kind. A new kind has to be inserted at its rank, or this test compares the
        // wrong sets.
        for (LabelKind last : { LabelKind::Extreme, LabelKind::ValueAtX, LabelKind::Jump }) {
            diagram::Options fewer = all;
            // An empty text takes a label out of the drawing altogether, which the count below
            // confirms. The kinds that remain get the same text as by default; a different one
            // would change the box sizes and make the comparison meaningless.
            fewer.labelText = [last, size = std::abs(s.extremes(diagram::quantityOf(view)).largest().value)](
                                  const Label& l) {
                return l.kind <= last ? diagram::numberText(l.value, size) : QString();
            };
            const diagram::Drawn part = drawInto(image, area, s, view, fewer);
            std::vector<Label> kept;
            std::copy_if(full.labels.begin(), full.labels.end(), std::back_inserter(kept),
                [last](const Label& l) { return l.kind <= last; });
            // The boxes are paired by index, so the counts must agree first. copy_if keeps the
            // order of the full drawing, which the partial one must share.
            ASSERT_EQ(part.labels.size(), kept.size())
                << "view " << int(view) << ", kinds up to " << int(last);
            for (std::size_t i = 0; i < kept.size(); ++i) {
                // Labels without a place are compared too, so one left out of the full drawing may
                // not appear once the lesser kinds are gone.
                EXPECT_EQ(part.labels[i].box, kept[i].box) << kept[i].text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beams, DiagramLabels, testing::ValuesIn(beamRows), [](const auto& info) { return info.param.tag; });

// The drawings of the test above leave labels out, so that it sees collisions.
TEST(DiagramLabels, crowded_drawings_leave_labels_out)
{
    QImage image(300, 150, QImage::Format_RGB32);
    long hidden = 0;
    long all = 0;
    for (const BeamRow& row : beamRows) {
        const beam::Solution s(row.beam, row.loads);
        for (View view : diagrams) {
            // Area and style size must stay equal to those of the test on less important kinds, or
            // this count says nothing about that test.
            const diagram::Drawn drawn =
                drawInto(image, QRectF(0, 0, 300, 150), s, view, optionsFor(QSizeF(600, 300), row.section));
            hidden += std::count_if(
                drawn.labels.begin(), drawn.labels.end(), [](const Label& l) { return !l.shown(); });
            all += static_cast<long>(drawn.labels.size());
        }
    }
    // The sum runs over all beams and views, so single drawings may show every label.
    EXPECT_GT(hidden, 0) << "of " << all;
}

TEST(Drawing, any_paint_device_and_any_place_get_the_same_labels)
{
    const BeamRow& row = beamRows.front();
    const beam::Solution s(row.beam, row.loads);
    // The offset area ends at 680 x 385 and so fits the 800 x 400 image, while the second image is
    // just as large as the area itself.
    const QRectF area(40, 25, 640, 360);
    const diagram::Options o = optionsFor(area.size(), row.section);
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    QImage origin(640, 360, QImage::Format_ARGB32_Premultiplied);
    QPicture picture;
    for (View view : diagrams) {
        const diagram::Drawn onImage = drawInto(image, area, s, view, o);
        const diagram::Drawn atOrigin = drawInto(origin, QRectF(0, 0, 640, 360), s, view, o);
        QPainter recorder(&picture);
        const diagram::Drawn recorded = diagram::draw(recorder, area, s, view, o);
        // Ends the recording before the next view opens a new painter on the same picture.
        recorder.end();
        ASSERT_EQ(onImage.labels.size(), recorded.labels.size());
        ASSERT_EQ(onImage.labels.size(), atOrigin.labels.size());
        for (std::size_t i = 0; i < onImage.labels.size(); ++i) {
            EXPECT_EQ(onImage.labels[i].text, recorded.labels[i].text);
            EXPECT_EQ(onImage.labels[i].box, recorded.labels[i].box);
            // A box at (10, 20) in the drawing at the origin must be at (50, 45) here. Placement
            // may therefore depend on neither the area's position nor, by the line above, the
            // device on which text is measured.
            EXPECT_EQ(onImage.labels[i].box, atOrigin.labels[i].box.translated(area.topLeft()));
        }
    }
}

// A diagram zero throughout (the shear of a cantilever under a couple, and every diagram of a
// beam whose load stands on a support, where the solve leaves only rounding) is drawn flat.
TEST(Drawing, diagram_zero_throughout_is_flat_and_unlabelled)
{
    // Only the shear is drawn for this beam: the couple causes no shear but does bend the beam, so
    // its other diagrams are not flat.
    const beam::Solution couple(Beam { Support::Free, Support::Fixed, 10, 1 }, Load::couple(10, 4));
    const beam::Solution onSupport(Beam { Support::Pin, Support::Fixed, 6, 1 }, Load::point(10, 0));
    QImage image(600, 300, QImage::Format_RGB32);
    const diagram::Drawn shear = drawInto(image, QRectF(0, 0, 600, 300), couple, View::Shear, {});
    EXPECT_TRUE(shear.frame.flat());
    EXPECT_TRUE(shear.labels.empty());
    for (View view : diagrams) {
        const diagram::Drawn d = drawInto(image, QRectF(0, 0, 600, 300), onSupport, view, {});
        EXPECT_TRUE(d.frame.flat()) << int(view);
        EXPECT_TRUE(d.labels.empty()) << int(view);
    }
}

// Column of a colour above the beam line: where a load arrow is drawn.
bool columnHolds(const QImage& image, int x, int fromY, int toY, QColor colour)
{
    for (int y = fromY; y <= toY; ++y) {
        if (QColor(image.pixel(x, y)) == colour) {
            return true;
        }
    }
    return false;
}

TEST(Model, loads_stand_at_their_places_on_the_beam)
{
    const beam::Solution s(Beam { Support::Pin, Support::Pin, 10, 1 },
        std::vector<Load> { Load::point(10, 2.5), Load::point(4, 7) });
    QImage image(600, 300, QImage::Format_RGB32);
    diagram::Options o;
    o.style.background = Qt::white;
    const diagram::Drawn drawn = drawInto(image, QRectF(0, 0, 600, 300), s, View::Model, o);
    const QColor load = o.style.load;
    // The search window runs from 70 to 20 pixels above this line, which keeps it clear of what is
    // drawn close to the beam.
    const int beamY = static_cast<int>(drawn.frame.base());
    for (double x : { 2.5, 7.0 }) {
        EXPECT_TRUE(columnHolds(
            image, static_cast<int>(std::lround(drawn.frame.px(x))), beamY - 70, beamY - 20, load))
            << "no arrow at x = " << x;
    }
    // The counter-check at places without a load: it fails if the load colour turns up there for
    // any other reason, which would make the arrows found above prove nothing.
    for (double x : { 1.0, 5.0, 9.0 }) {
        EXPECT_FALSE(columnHolds(
            image, static_cast<int>(std::lround(drawn.frame.px(x))), beamY - 70, beamY - 20, load))
            << "an arrow at x = " << x;
    }
}

// The calls build on each other: a box that is placed becomes an obstacle for later ones, which is
// why b succeeds once and is then refused. A box from 90 to 110 in a room 100 wide is shifted left
// to 80, but one reaching down to 55 in a room 50 high is refused, not raised.
TEST(LabelPlacement, first_place_that_is_free_wins)
{
    diagram::LabelPlacement placement(QRectF(0, 0, 100, 50));
    placement.addObstacle(QRectF(0, 0, 30, 10));
    const QRectF a(10, 5, 20, 10); // on the obstacle
    const QRectF b(40, 5, 20, 10);
    EXPECT_EQ(placement.place({ a, b }), b);
    EXPECT_EQ(placement.place({ b }), QRectF()) << "taken by the box before";
    EXPECT_EQ(placement.place({ QRectF(90, 30, 20, 10) }), QRectF(80, 30, 20, 10)) << "moved into the room";
    EXPECT_EQ(placement.place({ QRectF(10, 45, 20, 10) }), QRectF()) << "below the room";
}

// Points weigh less than obstacles. The first candidate covers (15, 15) and loses to the clear
// one; the later box covers (55, 15) but has no rival, so it is placed all the same.
TEST(LabelPlacement, keeps_off_points_where_it_can)
{
    diagram::LabelPlacement placement(QRectF(0, 0, 100, 50));
    placement.addPointsToAvoid({ QPointF(15, 15), QPointF(55, 15) });
    const QRectF onPoint(10, 10, 20, 10);
    const QRectF clear(70, 10, 20, 10);
    EXPECT_EQ(placement.place({ onPoint, clear }), clear);
    EXPECT_EQ(placement.place({ QRectF(50, 10, 10, 10) }), QRectF(50, 10, 10, 10))
        << "rather there than left out";
}

struct NumberRow {
    double value, size;
    QString text;
};

TEST(NumberText, four_digits_of_the_size_it_is_shown_beside)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The size fixes the decimals: beside 10, four digits reach to hundredths and give 2.08;
    // beside 2.5 they reach to thousandths and give 2.083. Trailing zeros go, so 0.01330 becomes
    // 0.0133. Rounding noise turns into a plain 0 without a sign, other negatives take the true
    // minus sign U+2212, also in exponents, and a size of 0 still gives a readable number.
    const NumberRow rows[] = {
        { 6, 6, "6" },
        { 2.0833333, 10, "2.08" },
        { 2.0833333, 2.5, "2.083" },
        { -4.5, 10, QString::fromUtf8("\u22124.5") },
        { 0.0132955, 0.0132955, "0.0133" },
        { 3e-17, 24, "0" },
        { -3e-17, 24, "0" },
        { 7.5e6, 7.5e6, "7500000" },
        { 1.5e7, 1.5e7, "1.5e7" },
        { 2.6e-5, 2.6e-5, QString::fromUtf8("2.6e\u22125") },
        { 12, 0, "12" },
        { nan, 1, "nan" },
    };
    for (const NumberRow& r : rows) {
        EXPECT_EQ(diagram::numberText(r.value, r.size), r.text) << r.value << " beside " << r.size;
    }
}

} // namespace
