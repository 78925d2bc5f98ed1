#include "formloader.h"

#include "resourcedir.h"

#include <QDir>
#include <QFile>
#include <QUiLoader>

#include <cstdio>

void reportMissingControl(const char* name, const char* type)
{
    std::fprintf(stderr, "layout: no %s named %s\n", type, name);
}

QWidget* loadForm(const QString& fileName, QWidget* parent)
{
    QFile file(QDir(resourcePath()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "layout: cannot open %s: %s\n", qPrintable(file.fileName()),
            qPrintable(file.errorString()));
        return nullptr;
    }
    QUiLoader loader;
    QWidget* form = loader.load(&file, parent);
    if (form == nullptr) {
        std::fprintf(stderr, "layout: cannot load %s: %s\n", qPrintable(file.fileName()),
            qPrintable(loader.errorString()));
    }
    return form;
}
