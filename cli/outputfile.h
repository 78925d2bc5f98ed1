#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The files the command line writes or reads by the names the user gave.
namespace cli {

// Writes bytes to the file the user named, path being the bytes given (a
// name need not be UTF-8). "-" is standard output. A device, FIFO, socket or
// terminal, a link to one, or a name of an open descriptor (/dev/stdout,
// /dev/fd/1, /proc/self/fd/1) is written to as it is and never replaced; a
// FIFO without a reader is refused rather than waited on. Any other name
// gets a new regular file renamed over it once it is complete (a link there
// is replaced, its target untouched; a failure leaves what was there and no
// temporary file). Gives "name: reason" on failure.
std::optional<QString> writeNamedFile(const QByteArray& path, const QByteArray& bytes);

// The bytes of the command-line argument that Qt decoded as value: the
// argument itself or, for "--name=value", its value part. A name that is
// not UTF-8 is decoded with replacement characters; this gives back the
// bytes the user typed. Falls back to the value in the file system's
// encoding.
QByteArray rawArgument(const std::vector<QByteArray>& raw, const QString& value);

} // namespace cli
