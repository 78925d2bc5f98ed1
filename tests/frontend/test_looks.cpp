// The looks the form's controls start in, set as palettes, draw the pixels
// of the style sheets the controls get later: the exact values' and the
// maxima's places' text colours and the case pictures' white ground with
// their frame, enabled and disabled, with and without text.

#include "frontend/looks.h"
#include "support/gui_fixture.h"

#include <QLabel>
#include <QPainter>

namespace {

QImage picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QPixmap casePicture()
{
    QImage image(120, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, 30, 110, 30);
    p.drawEllipse(QPointF(60, 30), 20, 12);
    return QPixmap::fromImage(image);
}

} // namespace

class LooksTest : public QObject {
    Q_OBJECT
private slots:
    void a_palette_draws_what_the_style_sheet_draws_data();
    void a_palette_draws_what_the_style_sheet_draws();
};

void LooksTest::a_palette_draws_what_the_style_sheet_draws_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    for (const char* look : { "exact value", "maximum place", "data problem", "case picture" }) {
        for (const char* text : { "", "(10.000000 kN)", "at x = 3.454 m" }) {
            for (bool enabled : { true, false }) {
                QTest::addRow("%s, \"%s\", %s", look, text, enabled ? "enabled" : "disabled")
                    << QString::fromLatin1(look) << QString::fromLatin1(text) << enabled;
            }
        }
    }
}

void LooksTest::a_palette_draws_what_the_style_sheet_draws()
{
    QFETCH(QString, look);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    // Two labels as the layout file makes them, one with the style sheet
    // and one with the palette.
    auto make = [&] {
        auto label = std::make_unique<QLabel>(text);
        if (look == QLatin1String("case picture")) {
            label->setFrameShape(QFrame::StyledPanel);
            label->setAlignment(Qt::AlignCenter);
            if (text.isEmpty()) {
                label->setPixmap(casePicture());
            }
            label->resize(150, 75);
        } else {
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->resize(160, 20);
        }
        label->setEnabled(enabled);
        return label;
    };
    const std::unique_ptr<QLabel> sheet = make();
    const std::unique_ptr<QLabel> palette = make();
    if (look == QLatin1String("exact value")) {
        sheet->setStyleSheet(frontend::looks::exactValue());
        frontend::looks::showTextIn(palette.get(), frontend::looks::exactValueColor());
    } else if (look == QLatin1String("data problem")) {
        sheet->setStyleSheet(QStringLiteral("color: #8a1c1c;"));
        frontend::looks::showTextIn(palette.get(), frontend::looks::dataProblemColor());
    } else if (look == QLatin1String("maximum place")) {
        sheet->setStyleSheet(frontend::looks::maximumPlace());
        frontend::looks::showTextIn(palette.get(), frontend::looks::maximumPlaceColor());
    } else {
        sheet->setStyleSheet(QStringLiteral("background: white;"));
        frontend::looks::showGroundIn(palette.get(), frontend::looks::pictureGround());
    }
    QCOMPARE(palette->sizeHint(), sheet->sizeHint());
    const QImage expected = picture(*sheet);
    const QImage actual = picture(*palette);
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
}

SPANLET_GUI_TEST_MAIN(LooksTest)
#include "test_looks.moc"
