#include "frontend/formloader.h"

#include "frontend/resourcedir.h"
#include "frontend/screencontrols.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QUiLoader>

#include <cstdio>

namespace frontend {

QList<RequiredControl> requiredControls(const QString& fileName)
{
    if (fileName == QLatin1String("spanletscreen.ui")) {
        return screenControlList();
    }
    QList<RequiredControl> popup = { { QStringLiteral("closeBtn"), "QPushButton" } };
    if (fileName == QLatin1String("popupmenu1.ui")) {
        return popup;
    }
    if (fileName == QLatin1String("popupmenu2.ui")) {
        return popup << RequiredControl { QStringLiteral("message"), "QLabel" };
    }
    if (fileName == QLatin1String("popupmenu3.ui")) {
        return popup << RequiredControl { QStringLiteral("htmlText"), "QLabel" }
                     << RequiredControl { QStringLiteral("openBtn"), "QPushButton" };
    }
    return {};
}

namespace {

// A form from the bytes of a layout file, with every required control of
// its kind; null with the reason otherwise.
QWidget* buildForm(const QString& fileName, const QByteArray& bytes, QWidget* parent, QString* problem)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // QUiLoader loads every Qt Designer plugin under the library paths when
    // it is made (Qt Quick, QML and more on a desktop with Designer); the
    // layouts use standard widgets only, so it is made while the paths are
    // empty. They are restored at once for the image and platform plugins.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QUiLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget* form = loader.load(&buffer, parent);
    if (form == nullptr) {
        *problem = QStringLiteral("cannot load %1: %2").arg(fileName, loader.errorString());
        return nullptr;
    }
    for (const RequiredControl& required : requiredControls(fileName)) {
        const QWidget* child = form->findChild<QWidget*>(required.name);
        if (child == nullptr || !child->inherits(required.className)) {
            delete form;
            *problem = QStringLiteral("%1 has no %2 named %3")
                           .arg(fileName, QLatin1String(required.className), required.name);
            return nullptr;
        }
    }
    return form;
}

} // namespace

LoadedForm loadForm(const QString& fileName, QWidget* parent)
{
    QString problem;
    QWidget* form = nullptr;
    if (const std::optional<QByteArray> bytes = readDataFile(fileName, &problem)) {
        form = buildForm(fileName, *bytes, parent, &problem);
    }
    if (form != nullptr) {
        return { form, {}, {} };
    }
    std::fprintf(stderr, "layout: %s\n", qPrintable(problem));
    if (hasBuiltInCopies()) {
        if (const std::optional<QByteArray> shipped = builtInDataFile(fileName)) {
            QString builtInProblem;
            form = buildForm(fileName, *shipped, parent, &builtInProblem);
            if (form != nullptr) {
                std::fprintf(stderr, "layout: %s: the built-in copy is used\n", qPrintable(fileName));
                return { form, {}, problem };
            }
        }
    }
    return { nullptr, problem, {} };
}

} // namespace frontend
