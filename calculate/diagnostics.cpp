/*
 * Writes each line by its length, embedded zero bytes included, then flushes.
 */
#include "diagnostics.h"

#include <cstdio>

namespace calculate {

void diagnostic(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace calculate
