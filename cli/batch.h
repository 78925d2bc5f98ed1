#pragma once

#include "request/precision.h"
#include "request/unitset.h"

#include <cstddef>
#include <cstdio>

// A batch: one beam a line of a CSV file, results as CSV or JSON lines.
namespace cli {

struct BatchOptions {
    bool json = false; // JSON lines instead of CSV
    bool quiet = false; // the engine's diagnostic lines go nowhere
    // Threads that compute lines; the output keeps the input's order
    // whatever the number.
    int jobs = 1;
    request::Units units; // what the beams are entered in and shown in
    int digits = request::defaultDigits; // significant figures of the exact values
    bool keepColumns = false; // columns that name no input are passed through
    bool decimalComma = false; // a comma in a number is its decimal point
    bool formulas = true; // the CSV's formula columns
};

// The longest line a batch reads, in bytes; a longer line is refused with
// its reason and the run goes on.
inline constexpr std::size_t longestLine = 64 * 1024;

// Exit statuses of the command line.
enum ExitStatus { Computed = 0, SomeRefused = 1, Failed = 2 };

// Reads the header, then every line, and writes one result a line to out
// (the diagnostic lines of each line's request to err, unless quiet), in
// the input's order, holding a few thousand lines at a time whatever the
// file's length. A line that cannot be computed is written with its
// reason and the run goes on (so is a line over longestLine, or one that
// holds a NUL byte). name is the file's name in messages. Gives Computed
// when every line computed, SomeRefused when some line was refused, Failed
// (with a message on err) when the header is wrong, a read or write fails or
// memory runs out; the lines computed before such a failure are written.
ExitStatus runBatch(
    std::FILE* in, const char* name, std::FILE* out, std::FILE* err, const BatchOptions& options);

} // namespace cli
