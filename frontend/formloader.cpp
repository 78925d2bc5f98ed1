/*
 * Builds a widget tree from a layout file in the resource directory and hands it over only when
 * the controls listed for that file name are present. The list comes from requiredControls, so
 * later lookups through control<T> can use their result without a null check. A file name without
 * a list gets no control check.
 */
#include "frontend/formloader.h"

#include "frontend/resourcedir.h"
#include "frontend/screencontrols.h"

#include <QDir>
#include <QFile>
#include <QUiLoader>

#include <cstdio>

namespace frontend {

QList<RequiredControl> requiredControls(const QString& fileName)
{
    if (fileName == QLatin1String("spanletscreen.ui")) {
        return screenControlList();
    }
    // The three popup layouts share this entry and append their own, so popupmenu3.ui must hold
    // closeBtn, htmlText and openBtn.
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

LoadedForm loadForm(const QString& fileName, QWidget* parent)
{
    const auto failed = [](const QString& message) {
        std::fprintf(stderr, "layout: %s\n", qPrintable(message));
        return LoadedForm { nullptr, message };
    };
    QFile file(QDir(resourcePath()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return failed(QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString()));
    }
    QUiLoader loader;
    QWidget* form = loader.load(&file, parent);
    if (form == nullptr) {
        return failed(QStringLiteral("cannot load %1: %2").arg(file.fileName(), loader.errorString()));
    }
    for (const RequiredControl& required : requiredControls(fileName)) {
        const QWidget* child = form->findChild<QWidget*>(required.name);
        // inherits also accepts a subclass of the required class, so a layout may use a derived
        // widget.
        if (child == nullptr || !child->inherits(required.className)) {
            // Deleting the form also takes it out of parent, so a failed load leaves no stray
            // child behind.
            delete form;
            return failed(QStringLiteral("%1 has no %2 named %3")
                              .arg(fileName, QLatin1String(required.className), required.name));
        }
    }
    return { form, {} };
}

} // namespace frontend
