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
    // When the file in the resource directory was unusable and the program's
    // compiled-in copy was loaded in its place: what was wrong with the file.
    QString replaced;
};

// Loads a layout file from the resource directory into parent and checks
// every required control by name and class. The file is read as a regular
// file only (never through a link, never waiting on a FIFO). When it cannot
// be read, does not load or lacks a control, and the run's data files were
// unpacked, the compiled-in copy is loaded instead; otherwise the load fails
// as a whole: the form is deleted, and the message names the file and the
// first control missing.
LoadedForm loadForm(const QString& fileName, QWidget* parent);

// A control of a form that loadForm has checked.
template <typename T> T* control(QWidget* form, const QString& name)
{
    return form->findChild<T*>(name);
}

} // namespace frontend
