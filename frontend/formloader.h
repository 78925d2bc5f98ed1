#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace frontend {

// A control that a layout file must hold: its object name and class.
struct RequiredControl {
    QString name;
    const char* className;
};

// The controls that the program reads from each shipped layout file
// ("spanletscreen.ui", "popupmenu1.ui" ...); empty for any other file.
QList<RequiredControl> requiredControls(const QString& fileName);

struct LoadedForm {
    QWidget* form = nullptr; // null when loading failed
    QString error; // when failed: the file and what is wrong with it
};

// Loads a layout file from the resource directory into parent and checks
// every required control by name and class. A missing, unreadable or broken
// file, or a control missing or of another class, fails as a whole: the form
// is deleted, and the message names the file and the first control missing.
LoadedForm loadForm(const QString& fileName, QWidget* parent);

// A control of a form that loadForm has checked.
template <typename T> T* control(QWidget* form, const QString& name)
{
    return form->findChild<T*>(name);
}

} // namespace frontend
