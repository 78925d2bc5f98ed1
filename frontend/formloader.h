#pragma once

#include <QString>
#include <QWidget>

// Loads a layout description (.ui file) from the resource directory into
// parent. Returns nullptr, after printing the loader's reason, when the file
// is missing or malformed.
QWidget* loadForm(const QString& fileName, QWidget* parent);

// Reports a control that the layout file lacks, on standard error.
void reportMissingControl(const char* name, const char* type);

// The child of form named name, which must be of type T; a missing or
// mistyped control is a broken layout file and is reported once.
template <typename T> T* requireChild(QWidget* form, const char* name)
{
    T* child = form == nullptr ? nullptr : form->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        reportMissingControl(name, T::staticMetaObject.className());
    }
    return child;
}
