#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// spanlet-cli: one beam from options, or a batch file of beams.
namespace cli {

// Runs the command line on its arguments (the program name first) and gives
// the exit status: 0 when every beam computed, 1 when one was refused, 2
// for a usage, header or file error. Results go to standard output,
// messages and the engine's diagnostic lines to standard error. Needs a
// QCoreApplication for the program's name in the help. raw, when given,
// holds the arguments as the bytes given, so that file names that are not
// UTF-8 are used as they are.
int run(const QStringList& arguments, const std::vector<QByteArray>& raw = {});

} // namespace cli
