// The frames of tab widgets and group boxes painted in bands are the frames
// of the application's own style, pixel for pixel: alone at heights around a
// band and far beyond it, with and without a title, and in the whole window
// of either mode at the window sizes.

#include "frontend/bandedstyle.h"
#include "frontend/modes.h"
#include "frontend/spanletapp.h"
#include "support/gui_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QImage picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The widget's picture in the banded style and in a plain instance of the
// same style.
std::pair<QImage, QImage> bothWays(QWidget& widget)
{
    const QString name = QApplication::style()->name();
    frontend::BandedFrameStyle banded(QStyleFactory::create(name));
    std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
    widget.setStyle(&banded);
    const QImage withBands = picture(widget);
    widget.setStyle(plain.get());
    const QImage without = picture(widget);
    widget.setStyle(nullptr);
    return { withBands, without };
}

} // namespace

class BandedFramesTest : public QObject {
    Q_OBJECT
private slots:
    void a_frame_alone_is_the_same_at_every_height_data();
    void a_frame_alone_is_the_same_at_every_height();
    void the_window_is_the_same_in_either_mode_data();
    void the_window_is_the_same_in_either_mode();
};

void BandedFramesTest::a_frame_alone_is_the_same_at_every_height_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("title");
    const int band = frontend::BandedFrameStyle::bandRows;
    for (const char* kind : { "group box", "tab widget" }) {
        for (int height : { 20, band - 1, band, band + 1, 2 * band, 2 * band + 1, 97, 300, 655 }) {
            for (const char* title : { "", "Supports" }) {
                QTest::addRow("%s %d px, title \"%s\"", kind, height, title)
                    << QString::fromLatin1(kind) << height << QString::fromLatin1(title);
            }
        }
    }
}

void BandedFramesTest::a_frame_alone_is_the_same_at_every_height()
{
    QFETCH(QString, kind);
    QFETCH(int, height);
    QFETCH(QString, title);
    std::unique_ptr<QWidget> frame;
    if (kind == QLatin1String("group box")) {
        auto* box = new QGroupBox(title);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new QLabel(QStringLiteral("L1")));
        frame.reset(box);
    } else {
        auto* tabs = new QTabWidget;
        tabs->addTab(new QLabel(QStringLiteral("Your beam")), title.isEmpty() ? QStringLiteral("A") : title);
        tabs->addTab(new QWidget, QStringLiteral("Case pictures"));
        frame.reset(tabs);
    }
    frame->setMinimumSize(10, 10);
    frame->resize(240, height);
    const auto [withBands, without] = bothWays(*frame);
    QCOMPARE(withBands.size(), without.size());
    QVERIFY(withBands == without);
}

void BandedFramesTest::the_window_is_the_same_in_either_mode_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("beam");
    for (const QSize size : { QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080) }) {
        for (bool beam : { false, true }) {
            QTest::addRow("%dx%d, %s", size.width(), size.height(), beam ? "Beam" : "Formula sheet")
                << size << beam;
        }
    }
}

void BandedFramesTest::the_window_is_the_same_in_either_mode()
{
    QFETCH(QSize, size);
    QFETCH(bool, beam);
    QTemporaryDir dir;
    QVERIFY(frontend::prepareData({ dir.path(), true }, nullptr));
    frontend::SpanletApp app;
    app.setUp();
    // The program's window paints its frames in bands.
    QVERIFY(qobject_cast<frontend::BandedFrameStyle*>(QApplication::style()) != nullptr);
    if (beam) {
        app.modes()->showBeam();
    }
    QMainWindow& window = *app.window();
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage withBands = picture(window);
    // The same window in a plain instance of the style the bands wrap.
    const QString name = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(name));
    const QImage without = picture(window);
    QApplication::setStyle(new frontend::BandedFrameStyle(QStyleFactory::create(name)));
    QCOMPARE(withBands.size(), without.size());
    QVERIFY(withBands == without);
}

SPANLET_GUI_TEST_MAIN(BandedFramesTest)
#include "test_banded_frames.moc"
