#pragma once

#include "cli/batch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// The lines of a batch file, read in bounded memory whatever the file holds.
namespace cli {

// The string a line is read into; one that held a long line gives its
// memory back first, so that the chunks keep only what their lines need.
inline std::string& freshLine(std::string& line)
{
    if (line.capacity() > 4096) {
        std::string().swap(line);
    }
    return line;
}

// Reads lines with their line ends taken off ("\n", "\r\n"), each at most
// longestLine bytes: a longer line is skipped and comes back empty, marked
// too long. Memory stays bounded
// whatever the file holds.
class LineReader {
public:
    explicit LineReader(std::FILE* in)
        : in_(in)
    {
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False at the end of the file or at a failed read (see error()).
    bool next(std::string& line)
    {
        line.clear();
        tooLong_ = false;
        bool any = false;
        while (true) {
            if (at_ == end_ && !fill()) {
                break;
            }
            any = true;
            const char* start = buffer_ + at_;
            const void* found = std::memchr(start, '\n', end_ - at_);
            const std::size_t take = found != nullptr ? static_cast<const char*>(found) - start : end_ - at_;
            if (!tooLong_) {
                if (line.size() + take > longestLine + 1) {
                    // Nothing of it is kept: the line is refused as a whole.
                    tooLong_ = true;
                    freshLine(line).clear();
                } else {
                    line.append(start, take);
                }
            }
            at_ += take;
            if (found != nullptr) {
                ++at_;
                return ended(line);
            }
        }
        if (!any || error_ != 0) {
            return false;
        }
        return ended(line);
    }
    long long number() const { return number_; }
    // Whether the last line was longer than longestLine.
    bool tooLong() const { return tooLong_; }
    // The errno of a failed read; 0 at the end of the file.
    int error() const { return error_; }

private:
    bool ended(std::string& line)
    {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > longestLine) {
            tooLong_ = true;
            freshLine(line).clear();
        }
        ++number_;
        return true;
    }

    bool fill()
    {
        if (error_ != 0 || std::feof(in_)) {
            return false;
        }
        errno = 0;
        at_ = 0;
        end_ = std::fread(buffer_, 1, sizeof buffer_, in_);
        if (end_ == 0 && std::ferror(in_)) {
            error_ = errno != 0 ? errno : EIO;
        }
        return end_ > 0;
    }

    std::FILE* in_;
    char buffer_[64 * 1024];
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    long long number_ = 0;
    bool tooLong_ = false;
    int error_ = 0;
};

} // namespace cli
