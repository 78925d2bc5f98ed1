// The floor of the start-up benchmark for a window that draws text: the empty
// window of empty_window.cpp (same size, title, icon, application and desktop
// file names) with one line of text, so that it pays for the font database
// as any window with text does.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication::setApplicationName(QStringLiteral("spanlet"));
    QApplication::setDesktopFileName(QStringLiteral("org.spanlet.Spanlet"));
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Spanlet (v1.0)"));
    if (argc > 1) {
        window.setWindowIcon(QIcon(QString::fromLocal8Bit(argv[1])));
    }
    auto* line =
        new QLabel(QStringLiteral("Point to read V, M and v; click or press an arrow key to move x"));
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setCentralWidget(line);
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
