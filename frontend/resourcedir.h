#pragma once

#include <QString>

namespace frontend {

// Where the data files are read from: in the packaged form the per-user data
// directory into which the compiled-in files are unpacked, otherwise the
// working directory at start.
QString resourcePath();

// Sets the resource directory for the run; called once at start-up (and by
// tests that run the screen on a directory of their own).
void setResourcePath(const QString& dir);

// True when the data files are compiled into the program.
bool isPackaged();

// Unpacks the compiled-in data files into dir, writing only files that are
// missing or differ. Returns false with a reason when the directory cannot
// be written.
bool unpackResources(const QString& dir, QString* error);

// The directory of report.html: the resource directory when packaged, the
// program's own directory otherwise.
QString reportBaseDir();

} // namespace frontend
