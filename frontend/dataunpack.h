#pragma once

#include <QList>
#include <QString>

namespace frontend {

// A data file or folder of the data directory that could not be restored.
struct UnpackFailure {
    QString name; // relative to the data directory: "print.css", "image/pp1"
    QString reason; // the system's words: "Is a directory", "No space left on device"
};

struct UnpackOutcome {
    QString dir; // the data directory
    QString folderFailure; // the data directory itself could not be made or opened
    QList<UnpackFailure> failures;
    QString stampFailure; // the record below could not be written: only the next start is slower
    // Every data file can be opened by its full path (a data directory near
    // the system's path length limit cannot hold image/<case>/01.png).
    bool reachable = true;

    // Every data file lies in the directory as shipped.
    bool sound() const { return folderFailure.isEmpty() && failures.isEmpty(); }
    // One line for the window naming what could not be restored and why (a
    // long list shortened); empty when nothing went wrong.
    QString summary() const;
    // The summary, then a line naming the data directory and one line for
    // every file or folder that could not be restored ("print.css: Is a
    // directory"); empty when nothing went wrong.
    QString report() const;
};

// Unpacks the compiled-in data files into dir, which is made when missing.
// A file that is missing, differs from the shipped one, or is anything but a
// regular file (a link, a FIFO) is written anew: as a new regular file
// renamed over its path, so nothing is ever written through a link, and a
// failure leaves no empty or partial file. A failed file does not stop the
// others. Nothing is flushed, so a start never waits on the disk; a record
// of every verified file's identity, size and times is written last, and a
// later start that finds the record checks each file with one lstat, reading
// back only files whose status changed (a file a crash lost or cut short
// among them).
UnpackOutcome unpackData(const QString& dir);

// The record's file name in the data directory.
extern const char* const unpackRecordName;

} // namespace frontend
