// The drawing of any beam read back from what it returns: every support, hinge and load at its
// place, every support's force and couple with the solution's value, each span's extremes
// labelled on the diagrams, and no text over another, over the base line or out of its area,
// at three window sizes, at a device pixel ratio of 2 and with the four views stacked; the
// reading under a pointer.

#include "beam/beam.h"
#include "diagram/diagram.h"
#include "diagram/label_placement.h"
#include "diagram/number_text.h"
#include "tools/any_beam_cases.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pictures {
// Stands in the namespace of AnyBeamCase so that GoogleTest finds it by argument-dependent lookup;
// a failed test then names the case by its tag instead of dumping its bytes.
void PrintTo(const AnyBeamCase& c, std::ostream* os)
{
    *os << c.tag;
}
} // namespace pictures

namespace {

using beam::Quantity;
using beam::Side;
using beam::Solution;
using beam::SupportKind;
using diagram::Label;
using diagram::Part;
using diagram::PartKind;
using diagram::View;
using pictures::AnyBeamCase;

// The index in this array is also the index into Drawing: 0 is the model, and the loops from 1 to
// 3 run over the diagrams.
constexpr View allViews[] = { View::Model, View::Shear, View::Moment, View::Deflection };

// One way of drawing the four views: each filling an area of the window's size, or the four
// stacked in it as the window shows them; on an image of this device pixel ratio.
struct Layout {
    // In the painter's units; drawAll multiplies by the ratio to get the pixels of the image.
    QSize size;
    double ratio;
    bool stacked;

    std::string name() const
    {
        return std::to_string(size.width()) + "x" + std::to_string(size.height()) + " at ratio "
            + std::to_string(int(ratio)) + (stacked ? ", stacked" : ", one view each");
    }
    // Stacked, 1280 x 720 gives strips of height 180, so view 2 starts at y = 360. Not stacked,
    // the four views get the same area and are painted over each other, which does not matter
    // because the tests read the returned geometry and not the pixels.
    QRectF area(int view) const
    {
        if (!stacked) {
            return QRectF(QPointF(0, 0), QSizeF(size));
        }
        const double h = size.height() / 4.0;
        return QRectF(0, view * h, size.width(), h);
    }
};

std::vector<Layout> layouts()
{
    std::vector<Layout> all;
    for (const QSize size : { QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080) }) {
        for (const double ratio : { 1.0, 2.0 }) {
            for (const bool stacked : { false, true }) {
                all.push_back({ size, ratio, stacked });
            }
        }
    }
    return all;
}

struct Drawing {
    std::array<diagram::Drawn, 4> views;
    std::array<QRectF, 4> areas;
};

// Draws the four views with one painter and keeps what draw returns. The caller's options are
// taken by value, and spanLabels and style are set here whatever they hold.
Drawing drawAll(const Solution& s, const Layout& layout, diagram::Options o = {})
{
    // A ratio of 2 makes 1280 x 720 an image of 2560 x 1440 pixels, while the painter goes on
    // counting 1280 x 720. The ratio has to be set before the painter is made. The image is not
    // cleared, as nothing reads its pixels.
    QImage image(layout.size * layout.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(layout.ratio);
    QPainter painter(&image);
    Drawing d;
    o.spanLabels = true;
    o.style = diagram::Style::forSize(layout.area(0).size());
    for (int i = 0; i < 4; ++i) {
        d.areas[i] = layout.area(i);
        d.views[i] = diagram::draw(painter, d.areas[i], s, allViews[i], o);
    }
    return d;
}

// Parts are numbered within their kind, and a force or couple carries the index of its support.
// The pointer leads into d.parts, so d must outlive it; a part that is not there gives nullptr.
const Part* findPart(const diagram::Drawn& d, PartKind kind, std::size_t index)
{
    const auto it = std::find_if(
        d.parts.begin(), d.parts.end(), [&](const Part& p) { return p.kind == kind && p.index == index; });
    return it == d.parts.end() ? nullptr : &*it;
}

// Every shown box inside its area and clear of every other.
void expectApartAndInside(const std::vector<std::pair<std::string, QRectF>>& boxes, const QRectF& area)
{
    // Boxes that only touch are let through: contains takes in the edges, and intersects asks for
    // a common area. Starting j after i looks at each pair once.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(area.contains(boxes[i].second)) << boxes[i].first << " cut by the area";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second))
                << boxes[i].first << " over " << boxes[j].first;
        }
    }
}

class AnyBeamDrawing : public testing::TestWithParam<AnyBeamCase> { };

// Takes the parts of the model view kind by kind and holds each against the model and its
// solution, at the place the view's frame gives. In the end the texts are checked against the
// symbols and each other.
TEST_P(AnyBeamDrawing, shows_every_support_hinge_and_load_at_its_place_with_the_forces)
{
    const Solution s(GetParam().model);
    const beam::BeamModel& m = s.model();
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name());
        const Drawing d = drawAll(s, layout);
        const diagram::Drawn& model = d.views[0];
        const diagram::Frame& f = model.frame;
        // The model's columns are the diagrams'.
        for (int i = 1; i < 4; ++i) {
            // The same x has to fall on the same column in the four views, or a stacked diagram
            // would not stand under its beam.
            EXPECT_DOUBLE_EQ(d.views[i].frame.px(0), f.px(0));
            EXPECT_DOUBLE_EQ(d.views[i].frame.px(s.length()), f.px(s.length()));
        }
        for (std::size_t i = 0; i < m.supports.size(); ++i) {
            SCOPED_TRACE("support " + std::to_string(i));
            const beam::BeamSupport& b = m.supports[i];
            const Part* support = findPart(model, PartKind::Support, i);
            ASSERT_NE(support, nullptr);
            EXPECT_EQ(support->x, b.at);
            // The symbol may be wide and off centre, but it has to span the support's column.
            EXPECT_LE(support->symbol.left(), f.px(b.at));
            EXPECT_GE(support->symbol.right(), f.px(b.at));
            // y grows downwards, so the greater value is the lower edge.
            EXPECT_GT(support->symbol.bottom(), f.base()) << "under the beam line";

            const beam::SupportResult& r = s.supports()[i];
            const Part* force = findPart(model, PartKind::Force, i);
            // Below 1e-9 of the shear's scale a reaction is rounding noise around zero; a force is
            // then neither demanded nor forbidden.
            if (std::abs(r.force) > 1e-9 * s.scale(Quantity::Shear)) {
                ASSERT_NE(force, nullptr);
                // Compared exactly, since the part is to carry the solution's own number and not
                // one rounded for the text.
                EXPECT_EQ(force->value, r.force);
                EXPECT_TRUE(force->shown()) << force->text.toStdString();
                EXPECT_LE(force->symbol.left(), f.px(b.at));
                EXPECT_GE(force->symbol.right(), f.px(b.at));
            }
            const Part* couple = findPart(model, PartKind::Couple, i);
            // A couple can come only from a fixed support or a rotational spring. Unlike the
            // force, it has to be missing where it is not demanded, also when the support could
            // take one but its couple is as good as zero.
            const bool takesCouple = b.kind == SupportKind::Fixed || b.kr;
            if (takesCouple && std::abs(r.couple) > 1e-9 * s.scale(Quantity::Moment)) {
                ASSERT_NE(couple, nullptr);
                EXPECT_EQ(couple->value, r.couple);
                EXPECT_TRUE(couple->shown()) << couple->text.toStdString();
            } else {
                EXPECT_EQ(couple, nullptr) << "a couple where the support takes none";
            }
            // What the support itself is given, each with whether it must be drawn. A settlement
            // of 0 counts as none, and value_or(0) only fills a row whose part is to be absent.
            const struct {
                PartKind kind;
                bool present;
                double value;
            } properties[] = { { PartKind::Stiffness, b.kind == SupportKind::Spring, b.k },
                { PartKind::RotationalStiffness, b.kr.has_value(), b.kr.value_or(0) },
                { PartKind::Settlement, b.settlement != 0, b.settlement } };
            for (const auto& p : properties) {
                const Part* part = findPart(model, p.kind, i);
                // Checked in both directions: a missing part and a surplus one fail alike.
                ASSERT_EQ(part != nullptr, p.present) << int(p.kind);
                if (part) {
                    EXPECT_EQ(part->value, p.value);
                    EXPECT_TRUE(part->shown()) << part->text.toStdString();
                }
            }
        }
        for (std::size_t i = 0; i < m.hinges.size(); ++i) {
            const Part* hinge = findPart(model, PartKind::Hinge, i);
            ASSERT_NE(hinge, nullptr);
            EXPECT_EQ(hinge->x, m.hinges[i]);
            // The hinge sits on the beam line, so the point on the base at its column must lie
            // within the symbol.
            EXPECT_TRUE(hinge->symbol.contains(QPointF(f.px(m.hinges[i]), f.base())));
        }
        for (std::size_t i = 0; i < m.loads.size(); ++i) {
            const beam::Load& l = m.loads[i];
            const Part* load = findPart(model, PartKind::Load, i);
            ASSERT_NE(load, nullptr) << "load " << i;
            EXPECT_EQ(load->x, l.start);
            EXPECT_EQ(load->to, l.end);
            // The symbol reaches at least from the start of the load to its end and may go
            // further.
            EXPECT_LE(load->symbol.left(), f.px(l.start));
            EXPECT_GE(load->symbol.right(), f.px(l.end));
        }
        for (std::size_t i = 0; i < s.spans().size(); ++i) {
            const Part* span = findPart(model, PartKind::Span, i);
            ASSERT_NE(span, nullptr);
            EXPECT_DOUBLE_EQ(span->value, s.spans()[i].to - s.spans()[i].from);
        }
        std::vector<std::pair<std::string, QRectF>> boxes;
        for (const Part& p : model.parts) {
            EXPECT_TRUE(p.symbol.isEmpty() || d.areas[0].contains(p.symbol))
                << "the symbol of kind " << int(p.kind) << " at " << p.x << " out of the area";
            if (p.shown()) {
                boxes.emplace_back(p.text.toStdString(), p.box);
                // p itself is among the q, so a text may not lie over the symbol of its own part
                // either.
                for (const Part& q : model.parts) {
                    EXPECT_FALSE(!q.symbol.isEmpty() && q.symbol.intersects(p.box))
                        << p.text.toStdString() << " over a symbol of kind " << int(q.kind) << " at " << q.x;
                }
            }
        }
        expectApartAndInside(boxes, d.areas[0]);
    }
}

// The extremes each span is to be labelled with: the larger of each span, and for the moment
// the other where it has the other sign (hogging beside sagging).
std::vector<beam::Extreme> spanExtremes(const Solution& s, Quantity q, std::size_t span)
{
    const beam::Extremes& e = s.extremes(q, span);
    // The largest value of the whole beam sets the rounding, as it does for the drawn texts. A
    // span whose extreme is tiny beside it rounds to "0" and wants no label, so the list may be
    // empty.
    const double size = std::abs(s.extremes(q).largest().value);
    const beam::Extreme& first = e.largest();
    // largest() gives a reference to one of the two members of e, so comparing addresses finds the
    // other one; comparing values could not tell them apart if they were equal.
    const beam::Extreme& second = &first == &e.max ? e.min : e.max;
    std::vector<beam::Extreme> wanted;
    if (diagram::numberText(first.value, size) != "0") {
        wanted.push_back(first);
    }
    // With a hogging moment of -20 and a sagging one of 12 both are wanted; with -20 and -5 only
    // the first. The other quantities take the larger alone.
    if (q == Quantity::Moment && diagram::numberText(second.value, size) != "0"
        && (second.value > 0) != (first.value > 0)) {
        wanted.push_back(second);
    }
    return wanted;
}

TEST_P(AnyBeamDrawing, labels_each_span_with_its_extremes_apart_from_each_other_and_the_base_line)
{
    const Solution s(GetParam().model);
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name());
        const Drawing d = drawAll(s, layout);
        for (int v = 1; v < 4; ++v) {
            SCOPED_TRACE("view " + std::to_string(v));
            const diagram::Drawn& drawn = d.views[v];
            const Quantity q = diagram::quantityOf(allViews[v]);
            const double size = std::abs(s.extremes(q).largest().value);
            for (const Label& l : drawn.labels) {
                // The side matters where the value jumps, as the shear does at a support or a
                // point load.
                EXPECT_EQ(l.value, s.value(q, l.x, l.side)) << l.text.toStdString();
                EXPECT_EQ(l.text, diagram::numberText(l.value, size));
            }
            for (std::size_t span = 0; span < s.spans().size(); ++span) {
                for (const beam::Extreme& e : spanExtremes(s, q, span)) {
                    const QString text = diagram::numberText(e.value, size);
                    // Both a label and an extreme may stretch over a range, as where the shear is
                    // constant. They match when the two ranges meet, so a label at 1 serves an
                    // extreme that holds from 0 to 2. A label counts here even if it is not shown.
                    const bool labelled = std::any_of(drawn.labels.begin(), drawn.labels.end(),
                        [&](const Label& l) { return l.text == text && l.x <= e.to && e.x <= l.to; });
                    EXPECT_TRUE(labelled)
                        << "span " << span << ": no label of " << text.toStdString() << " at " << e.x;
                }
            }
            // Every support's value, on both sides where it jumps there.
            for (const beam::BeamSupport& b : s.model().supports) {
                for (const Side side : { Side::Left, Side::Right }) {
                    const QString text = diagram::numberText(s.value(q, b.at, side), size);
                    if (text == "0") {
                        continue;
                    }
                    const bool labelled = std::any_of(drawn.labels.begin(), drawn.labels.end(),
                        [&](const Label& l) { return l.text == text && l.x <= b.at && b.at <= l.to; });
                    // A label with the same text elsewhere in the view is enough: a constant piece
                    // that ends at the support may carry its label along its length.
                    const bool alongPiece = std::any_of(drawn.labels.begin(), drawn.labels.end(),
                        [&](const Label& l) { return l.text == text; });
                    EXPECT_TRUE(labelled || alongPiece)
                        << "no label of " << text.toStdString() << " at " << b.at;
                }
            }
            const diagram::Frame& f = drawn.frame;
            // The line as a rectangle one unit high, half above and half below the base, so that
            // intersects can test it.
            const QRectF baseLine(
                QPointF(f.px(0), f.base() - 0.5), QPointF(f.px(s.length()), f.base() + 0.5));
            std::vector<std::pair<std::string, QRectF>> boxes;
            for (const Label& l : drawn.labels) {
                if (l.shown()) {
                    boxes.emplace_back(l.text.toStdString(), l.box);
                    EXPECT_FALSE(l.box.intersects(baseLine)) << l.text.toStdString() << " over the base line";
                }
            }
            expectApartAndInside(boxes, d.areas[v]);
        }
    }
}

// The tag becomes part of the test's name, so it may hold only letters, digits and underscores and
// must be unique among the cases.
INSTANTIATE_TEST_SUITE_P(Beams, AnyBeamDrawing, testing::ValuesIn(pictures::anyBeamCases()),
    [](const auto& info) { return info.param.tag; });

// Where there is room the larger extreme of every span is shown, not only listed.
TEST(AnyBeamDrawing, shows_the_larger_extreme_of_every_span_of_three)
{
    // Stricter than the test above, which accepts a label that is listed but hidden: here it must
    // be shown, also in the smallest strips of 1024 x 160.
    const Solution s(pictures::threeSpansTwelveLoads());
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name());
        const Drawing d = drawAll(s, layout);
        for (int v = 1; v < 4; ++v) {
            const Quantity q = diagram::quantityOf(allViews[v]);
            const double size = std::abs(s.extremes(q).largest().value);
            for (std::size_t span = 0; span < s.spans().size(); ++span) {
                const beam::Extreme& e = s.extremes(q, span).largest();
                const QString text = diagram::numberText(e.value, size);
                const auto& labels = d.views[v].labels;
                EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                    [&](const Label& l) {
                        return l.shown() && l.text == text && l.x <= e.to && e.x <= l.to;
                    }))
                    << "view " << v << ", span " << span << ": " << text.toStdString();
            }
        }
    }
}

// The layout is the painter's, not the device's: a device pixel ratio of 2 puts every box where
// a ratio of 1 does.
TEST(AnyBeamDrawing, device_pixel_ratio_leaves_every_box_in_place)
{
    const Solution s(pictures::tenSpansFiftyLoads());
    const Drawing one = drawAll(s, { QSize(1280, 720), 1, true });
    const Drawing two = drawAll(s, { QSize(1280, 720), 2, true });
    for (int v = 0; v < 4; ++v) {
        // The counts must agree before the items can be compared pair by pair; the boxes
        // themselves are compared exactly.
        ASSERT_EQ(one.views[v].labels.size(), two.views[v].labels.size());
        for (std::size_t i = 0; i < one.views[v].labels.size(); ++i) {
            EXPECT_EQ(one.views[v].labels[i].box, two.views[v].labels[i].box);
        }
        ASSERT_EQ(one.views[v].parts.size(), two.views[v].parts.size());
        for (std::size_t i = 0; i < one.views[v].parts.size(); ++i) {
            EXPECT_EQ(one.views[v].parts[i].box, two.views[v].parts[i].box);
            EXPECT_EQ(one.views[v].parts[i].symbol, two.views[v].parts[i].symbol);
        }
    }
}

// The caller's texts: a part's text given by partText, a label's by labelText with the span it
// is of; an empty text leaves it out.
TEST(AnyBeamDrawing, callers_give_the_texts_of_parts_and_span_labels)
{
    const Solution s(pictures::threeSpansTwelveLoads());
    diagram::Options o;
    // An empty text keeps a part's words out of the drawing, so only the forces show one. Indices
    // start at 0, so the force of the first support reads R1.
    o.partText = [](const Part& p) {
        return p.kind == PartKind::Force ? QString("R%1").arg(p.index + 1) : QString();
    };
    // Labels that belong to no span get an empty text and must be missing from the result, which
    // the check of l.span below confirms.
    o.labelText = [](const Label& l) { return l.span ? QString("span %1").arg(*l.span + 1) : QString(); };
    const Drawing d = drawAll(s, { QSize(1280, 720), 1, false }, o);
    for (const Part& p : d.views[0].parts) {
        if (p.kind == PartKind::Force) {
            EXPECT_EQ(p.text, QString("R%1").arg(p.index + 1));
            EXPECT_TRUE(p.shown());
        } else {
            EXPECT_FALSE(p.shown()) << int(p.kind) << " " << p.text.toStdString();
        }
    }
    for (int v = 1; v < 4; ++v) {
        // Without this the loop would pass on an empty list.
        ASSERT_FALSE(d.views[v].labels.empty());
        for (const Label& l : d.views[v].labels) {
            ASSERT_TRUE(l.span.has_value()) << "only the span labels have a text";
            EXPECT_EQ(l.text, QString("span %1").arg(*l.span + 1));
            const beam::Span& span = s.spans()[*l.span];
            // A label may cover a range, so both its start and its end have to lie in the span.
            EXPECT_TRUE(l.x >= span.from && l.to <= span.to);
        }
    }
}

// The texts a model shows by itself, the ones a caller may keep for the parts it leaves to it.
TEST(AnyBeamDrawing, parts_say_their_values_by_default)
{
    const std::vector<AnyBeamCase> cases = pictures::anyBeamCases();
    // The tag has to be one of the cases, since the iterator is used without a look at the end.
    // The model is returned by value.
    const auto model = [&](const std::string& tag) {
        return std::find_if(cases.begin(), cases.end(), [&](const AnyBeamCase& c) {
            return c.tag == tag;
        })->model;
    };
    // Named variables, because the rows hold only references to the solutions.
    const Solution springs(model("spring_and_rotational_spring"));
    const Solution settles(model("settlement_of_the_middle_support"));
    const Solution linear(model("linear_loads_one_changing_its_sense"));
    const struct {
        const char* tag;
        const Solution& s;
        PartKind kind;
        std::size_t index;
        QString text;
    } rows[] = {
        { "a spring's stiffness", springs, PartKind::Stiffness, 1, "k = 500" },
        { "a rotational spring's", springs, PartKind::RotationalStiffness, 0, "kr = 20000" },
        { "the first span's length", springs, PartKind::Span, 0, "6" },
        { "a settlement", settles, PartKind::Settlement, 1, QString::fromUtf8("\u03b4 = 0.01") },
        { "a linear load of one sense", linear, PartKind::Load, 0, QString::fromUtf8("0 \u2013 6") },
        { "a linear load of both", linear, PartKind::Load, 1, QString::fromUtf8("3 to \u22122") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        const Drawing d = drawAll(row.s, { QSize(1280, 720), 1, true });
        const Part* part = findPart(d.views[0], row.kind, row.index);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->text, row.text);
        // The function that callers can ask for the default text has to agree with what was drawn.
        EXPECT_EQ(diagram::defaultPartText(*part, row.s), row.text);
    }
}

// A beam the two-end drawing shows keeps it unless any beam's is asked for, which adds the
// forces at the ends with the solution's reactions.
TEST(AnyBeamDrawing, two_end_beam_is_drawn_as_before_unless_asked)
{
    // Pinned at 0 and fixed at 10, with a point load of 12 at 4: a beam the two-end drawing can
    // show.
    const Solution s(
        beam::Beam { beam::Support::Pin, beam::Support::Fixed, 10, 1e4 }, beam::Load::point(12, 4));
    QImage image(600, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    const diagram::Drawn before = diagram::draw(painter, QRectF(0, 0, 600, 300), s, View::Model);
    EXPECT_EQ(findPart(before, PartKind::Force, 0), nullptr);
    ASSERT_NE(findPart(before, PartKind::Support, 1), nullptr) << "the supports are listed all the same";
    EXPECT_EQ(findPart(before, PartKind::Support, 1)->x, 10);
    diagram::Options o;
    // The one option that differs from the first drawing, so the forces and the couple below come
    // from it.
    o.anyBeam = true;
    const diagram::Drawn any = diagram::draw(painter, QRectF(0, 0, 600, 300), s, View::Model, o);
    ASSERT_NE(findPart(any, PartKind::Force, 0), nullptr);
    ASSERT_NE(findPart(any, PartKind::Force, 1), nullptr);
    EXPECT_EQ(findPart(any, PartKind::Force, 0)->value, s.reactionA());
    EXPECT_EQ(findPart(any, PartKind::Force, 1)->value, s.reactionB());
    ASSERT_NE(findPart(any, PartKind::Couple, 1), nullptr);
    EXPECT_EQ(findPart(any, PartKind::Couple, 1)->value, s.supports()[1].couple);
}

// The reading under a pointer: off the beam nothing, near a support, a load or a hinge that
// place with both sides of what jumps there, elsewhere the column's own place.
TEST(Reading, gives_the_values_at_the_pointer_and_both_sides_of_a_jump)
{
    const std::vector<AnyBeamCase> cases = pictures::anyBeamCases();
    // The first case with a hinge; hinged points into cases, which has to stay unchanged while it
    // is used.
    const auto hinged = std::find_if(
        cases.begin(), cases.end(), [](const AnyBeamCase& c) { return !c.model.hinges.empty(); });
    ASSERT_NE(hinged, cases.end());
    const Solution three(pictures::threeSpansTwelveLoads());
    const Solution hinge(hinged->model);
    // 180 high, like one of the four strips of a 1280 x 720 window.
    QImage image(1280, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    diagram::Options o;
    o.style = diagram::Style::forSize(QSizeF(1280, 180));
    const QRectF area(0, 0, 1280, 180);
    // Drawn only for the frame, which turns x into columns and back; readingAt works from the
    // frame and the solution.
    const diagram::Frame f3 = diagram::draw(painter, area, three, View::Moment, o).frame;
    const diagram::Frame fh = diagram::draw(painter, area, hinge, View::Model, o).frame;
    const double h = hinged->model.hinges.front();

    // Three pixels off a support, two off a load and one off the hinge still read that place, and
    // 20 pixels outside the beam read nothing. In the open span the expected x goes through px and
    // xAt, as the way to the column and back may not return 7.3 exactly.
    const struct Row {
        const char* tag;
        const Solution& s;
        const diagram::Frame& f;
        double column;
        std::optional<double> x; // none: no reading
    } rows[] = {
        { "on a support inside the beam", three, f3, f3.px(6), 6.0 },
        { "three pixels right of it", three, f3, f3.px(6) + 3, 6.0 },
        { "two pixels left of a point load", three, f3, f3.px(9) - 2, 9.0 },
        { "in a span away from every load", three, f3, f3.px(7.3), f3.xAt(f3.px(7.3)) },
        { "just left of A", three, f3, f3.px(0) - 3, 0.0 },
        { "well left of A", three, f3, f3.px(0) - 20, std::nullopt },
        { "well right of B", three, f3, f3.px(20) + 20, std::nullopt },
        { "at the hinge", hinge, fh, fh.px(h) + 1, h },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const std::optional<diagram::Reading> r = diagram::readingAt(row.f, row.s, QPointF(row.column, 50));
        ASSERT_EQ(r.has_value(), row.x.has_value());
        if (!r) {
            continue;
        }
        EXPECT_DOUBLE_EQ(r->x, *row.x);
        EXPECT_EQ(r->shearLeft, row.s.shear(r->x, Side::Left));
        EXPECT_EQ(r->shearRight, row.s.shear(r->x, Side::Right));
        EXPECT_EQ(r->momentLeft, row.s.moment(r->x, Side::Left));
        EXPECT_EQ(r->momentRight, row.s.moment(r->x, Side::Right));
        EXPECT_EQ(r->slopeLeft, row.s.slope(r->x, Side::Left));
        EXPECT_EQ(r->slopeRight, row.s.slope(r->x, Side::Right));
        // The deflection has one value where the others have two, as it is continuous, at a hinge
        // too.
        EXPECT_EQ(r->deflection, row.s.deflection(r->x));
    }
    // What jumps there, the support's force and the hinge's turn, reads on both sides.
    const diagram::Reading support = *diagram::readingAt(f3, three, QPointF(f3.px(6), 0));
    // Passing a support from left to right, the shear rises by its force; the tolerance is
    // relative to the beam's shear.
    EXPECT_NEAR(support.shearRight - support.shearLeft, three.supports()[1].force,
        1e-9 * three.scale(Quantity::Shear));
    const diagram::Reading atHinge = *diagram::readingAt(fh, hinge, QPointF(fh.px(h), 0));
    // A hinge lets the slope jump, so the two sides must differ by clearly more than rounding.
    EXPECT_GT(std::abs(atHinge.slopeRight - atHinge.slopeLeft), 1e-6 * hinge.scale(Quantity::Slope));
    EXPECT_FALSE(diagram::readingAt(diagram::Frame(), three, QPointF(10, 10)).has_value()) << "nothing drawn";
}

TEST(LabelPlacement, a_box_that_may_not_cover_the_points_is_left_out)
{
    diagram::LabelPlacement placement(QRectF(0, 0, 100, 50));
    // The point (15, 15) lies in the first candidate, which covers 10 to 30 by 10 to 20, and
    // outside the second, which begins at x = 40. With false as the last argument the first is
    // passed over; where it is the only one, the answer is an empty rectangle.
    placement.addPointsToAvoid({ QPointF(15, 15) });
    EXPECT_EQ(placement.place({ QRectF(10, 10, 20, 10) }, false), QRectF());
    EXPECT_EQ(
        placement.place({ QRectF(10, 10, 20, 10), QRectF(40, 10, 20, 10) }, false), QRectF(40, 10, 20, 10));
}

} // namespace
