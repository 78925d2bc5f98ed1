// spanlet-cli: the beam calculator without a window.
#include "cli/commandline.h"

#include <QCoreApplication>

#include <csignal>
#include <vector>

int main(int argc, char** argv)
{
    // A write past the file size limit then fails with "File too large",
    // which is reported and cleaned up like any other failed write, instead
    // of ending the program with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // The arguments as given: file names need not be UTF-8.
    std::vector<QByteArray> raw(argv, argv + argc);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("spanlet-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SPANLET_VERSION));
    return cli::run(QCoreApplication::arguments(), raw);
}
