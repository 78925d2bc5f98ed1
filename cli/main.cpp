// spanlet-cli: the beam calculator without a window.
#include "cli/commandline.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("spanlet-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SPANLET_VERSION));
    return cli::run(QCoreApplication::arguments());
}
