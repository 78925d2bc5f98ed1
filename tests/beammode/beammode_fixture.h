#pragma once

// What the Beam mode's tests share: a main on the offscreen platform unless
// one is set, keys sent as a user's go (to whatever has the focus), and the
// controls of the editor by name.

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace beammodetest {

// Each key to the widget that has the focus when it is pressed: a table
// hands the first typed key to the cell editor it opens, the rest go there.
// Events are handled after each key, as between a user's keys (a cell
// editor commits on Enter through the event queue).
inline void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* to = QApplication::focusWidget();
        QVERIFY2(to != nullptr, "nothing has the focus");
        QTest::keyClick(to, c.toLatin1());
        QApplication::processEvents();
    }
}

inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* to = QApplication::focusWidget();
    QVERIFY2(to != nullptr, "nothing has the focus");
    QTest::keyClick(to, k, modifiers);
    QApplication::processEvents();
}

template <typename T> T* child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    if (w == nullptr) {
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    }
    return w;
}

inline QString cell(const QTableWidget* t, int row, int column)
{
    const QTableWidgetItem* it = t->item(row, column);
    return it ? it->text() : QString();
}

inline QString cellTip(const QTableWidget* t, int row, int column)
{
    const QTableWidgetItem* it = t->item(row, column);
    return it ? it->toolTip() : QString();
}

// Whether a cell carries a mark (its red background).
inline bool marked(const QTableWidget* t, int row, int column)
{
    const QTableWidgetItem* it = t->item(row, column);
    return it != nullptr && it->background().style() != Qt::NoBrush;
}

inline bool marked(const QLineEdit* field)
{
    return !field->styleSheet().isEmpty();
}

} // namespace beammodetest

#define BEAMMODE_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                                                \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        }                                                                                                    \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
