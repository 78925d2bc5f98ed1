// Every shipped layout file holds each control the program reads from it,
// by name and class, and a layout that lacks one fails as a whole with a
// message that names it.
#include "frontend/formloader.h"
#include "support/gui_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QUiLoader>

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void shipped_layout_holds_every_required_control_data();
    void shipped_layout_holds_every_required_control();
    void layout_without_a_required_control_fails_and_names_it();
};

void LayoutTest::shipped_layout_holds_every_required_control_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("className");
    for (const char* file : { "spanletscreen.ui", "popupmenu1.ui", "popupmenu2.ui", "popupmenu3.ui" }) {
        const QList<frontend::RequiredControl> required = frontend::requiredControls(file);
        QVERIFY2(!required.isEmpty(), file);
        for (const frontend::RequiredControl& c : required) {
            QTest::addRow("%s %s", file, qPrintable(c.name))
                << file << c.name << QString::fromLatin1(c.className);
        }
    }
}

void LayoutTest::shipped_layout_holds_every_required_control()
{
    QFETCH(QString, file);
    QFETCH(QString, control);
    QFETCH(QString, className);
    QFile ui(QStringLiteral(SPANLET_RESOURCES "/") + file);
    QVERIFY(ui.open(QIODevice::ReadOnly));
    QUiLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&ui));
    QVERIFY2(form != nullptr, qPrintable(loader.errorString()));
    const QWidget* child = form->findChild<QWidget*>(control);
    QVERIFY2(child != nullptr, qPrintable(control));
    QCOMPARE(QString::fromLatin1(child->metaObject()->className()), className);
}

void LayoutTest::layout_without_a_required_control_fails_and_names_it()
{
    QTemporaryDir dir;
    QVERIFY(frontend::prepareData({ dir.path(), true }, nullptr));
    const QString path = QDir(dir.path()).filePath("spanletscreen.ui");
    QFile ui(path);
    QVERIFY(ui.open(QIODevice::ReadOnly));
    QByteArray text = ui.readAll();
    ui.close();
    // The span view becomes a line edit: the name is there, the class is not.
    const QByteArray view = R"(<widget class="QLabel" name="L">)";
    QVERIFY(text.contains(view));
    text.replace(view, R"(<widget class="QLineEdit" name="L">)");
    QVERIFY(ui.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ui.write(text);
    ui.close();

    QWidget parent;
    const frontend::LoadedForm loaded = frontend::loadForm("spanletscreen.ui", &parent);
    QVERIFY(loaded.form == nullptr);
    QCOMPARE(loaded.error, QString("spanletscreen.ui has no QLabel named L"));

    // The screen shows the message instead of a form with holes, and its
    // handlers do nothing.
    SpanletScreen screen;
    QVERIFY(screen.input("W") == nullptr);
    QVERIFY(!screen.CalBtnClicked().has_value());
    const QList<QLabel*> labels = screen.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    QVERIFY(labels[0]->text().contains("spanletscreen.ui has no QLabel named L"));
}

SPANLET_GUI_TEST_MAIN(LayoutTest)
#include "test_layouts.moc"
