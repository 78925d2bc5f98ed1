#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <optional>

namespace frontend {

// Where the data files are read from: in the packaged form the per-user data
// directory into which the compiled-in files are unpacked, or the compiled-in
// copies themselves (":/spanlet") when that directory could not be made
// sound; otherwise the working directory at start.
QString resourcePath();

// Reads the data files from dir for the run, with no compiled-in copies
// behind them; called at start-up when the files are not unpacked (and by
// tests that run the screen on a directory of their own).
void setResourcePath(const QString& dir);

// The run's data files were unpacked into dir; with sound, every one of them
// is there as shipped and is read from dir, otherwise they are read from the
// compiled-in copies. dir stays the report's directory either way.
void setUnpackedData(const QString& dir, bool sound);

// True when the data files are compiled into the program.
bool isPackaged();

// The per-user data directory: $XDG_DATA_HOME/spanlet, or
// ~/.local/share/spanlet when that variable is unset, empty or not an
// absolute path (a relative one is ignored, as the XDG rules say). Empty
// when neither that variable nor HOME gives an absolute folder.
QString perUserDataDirectory();

// Unpacks the compiled-in data files into dir (see dataunpack.h). False,
// with a sentence naming what could not be restored, when any file failed.
bool unpackResources(const QString& dir, QString* error);

// The directory of report.html: the data directory when packaged, the
// program's own directory otherwise.
QString reportBaseDir();

// The compiled-in copy of a data file ("popupmenu1.ui"), or nullopt when the
// program has none.
std::optional<QByteArray> builtInDataFile(const QString& relativePath);

// A data file of the resource directory, read as a regular file only (never
// through a link, never from a FIFO or device, without blocking). When it
// cannot be read the reason names the file and the cause.
std::optional<QByteArray> readDataFile(const QString& relativePath, QString* reason);

// A picture of the data files ("./image/pp1/01.png") read through
// readDataFile; a null pixmap when it cannot be read or is no picture.
QPixmap dataPicture(const QString& relativePath);

// True when the run's data files were unpacked, so that a compiled-in copy
// stands behind each one and replaces it when it proves unusable.
bool hasBuiltInCopies();

} // namespace frontend
