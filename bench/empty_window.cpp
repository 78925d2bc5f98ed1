// The baseline of the start-up benchmark: an empty main window of the
// program's size, title and icon (the icon file is the argument), with the
// same application and desktop file names.
#include <QApplication>
#include <QIcon>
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
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
