#include "cli/batch.h"

#include "cli/csv.h"
#include "cli/linereader.h"
#include "cli/output.h"
#include "request/formanalysis.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace cli {

namespace {

// Lines handed to a worker at a time: large enough that the hand-over costs
// nothing beside the requests, small enough that a few in flight stay a few
// megabytes.
constexpr std::size_t linesPerChunk = 512;

struct Chunk {
    std::vector<std::string> lines;
    std::vector<long long> numbers; // each line's number in the file
    std::vector<char> tooLong; // each line's mark: longer than the bound
    std::size_t count = 0;
    bool outOfMemory = false; // the line failedAt and those after it were not computed
    long long failedAt = 0;
    std::string out; // the result lines
    std::string err; // the diagnostic lines
    bool refused = false;
    bool done = false;
    // The first line that reads from B, and where its diagnostic lines start
    // in err: the run says once how such a line reads.
    long long firstFromB = 0;
    std::size_t firstFromBAt = 0;
    QString fromBNote;
};

// Lines handed to a worker at a time are also bounded in bytes, so that
// the chunks in flight stay a few megabytes however long the lines.
constexpr std::size_t bytesPerChunk = 4u << 20;

// Whether a first line is UTF-16 without its byte order mark: ASCII text
// with a NUL byte after (little-endian) or before (big-endian) each letter.
bool looksLikeUtf16(const std::string& line)
{
    const std::size_t n = std::min<std::size_t>(line.size(), 64);
    if (n < 4) {
        return false;
    }
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (line[i] == '\0') {
            (i % 2 == 0 ? evenZeros : oddZeros) += 1;
        }
    }
    return oddZeros >= n / 2 - 1 || evenZeros >= n / 2 - 1;
}

// The record of a line refused before it makes a request.
request::CalcRecord refusedRecord(request::Refusal refusal)
{
    request::CalcRecord record;
    record.refusal = std::move(refusal);
    return record;
}

// to = the text of the UTF-8 bytes, as QString::fromUtf8 reads them. ASCII
// goes into to's own string where no one else holds it, so that a batch
// makes no new string for each field of each line.
void assignUtf8(QString& to, const std::string& from)
{
    const auto n = static_cast<qsizetype>(from.size());
    for (const char c : from) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            to = QString::fromUtf8(from);
            return;
        }
    }
    if (to.isDetached() && to.capacity() >= n) {
        to.resize(n);
        char16_t* d = reinterpret_cast<char16_t*>(to.data());
        for (qsizetype i = 0; i < n; ++i) {
            d[i] = static_cast<unsigned char>(from[static_cast<std::size_t>(i)]);
        }
    } else {
        to = QString::fromLatin1(from.data(), n);
    }
}

class LineComputer {
public:
    LineComputer(const CsvHeader& header, const BatchOptions& options)
        : header_(header)
        , options_(options)
    {
        layout_.delimiter = header.delimiter;
        layout_.formulas = options.formulas;
        layout_.kept = header.keptNames;
        layout_.units = options.units;
    }

    void compute(Chunk& chunk)
    {
        chunk.out.clear();
        chunk.err.clear();
        chunk.refused = false;
        chunk.firstFromB = 0;
        std::string* err = &chunk.err;
        request::RequestOptions requestOptions;
        requestOptions.units = options_.units;
        requestOptions.digits = options_.digits;
        if (options_.quiet) {
            requestOptions.sink = [](const std::string&) {};
        } else {
            requestOptions.sink = [err](const std::string& line) {
                *err += line;
                *err += '\n';
            };
        }
        chunk.outOfMemory = false;
        for (std::size_t i = 0; i < chunk.count; ++i) {
            const std::size_t kept = chunk.out.size();
            try {
                computeLine(chunk, chunk.lines[i], chunk.numbers[i], chunk.tooLong[i] != 0, requestOptions);
            } catch (const std::bad_alloc&) {
                // What was computed before stays to be written; the run ends.
                chunk.out.resize(kept);
                chunk.outOfMemory = true;
                chunk.failedAt = chunk.numbers[i];
                return;
            }
        }
    }

private:
    void computeLine(Chunk& chunk, const std::string& line, long long number, bool tooLong,
        const request::RequestOptions& ro)
    {
        if (!tooLong && holdsNoBeam(line)) {
            return;
        }
        Beam& beam = beam_;
        for (QString& text : beam.texts) {
            text.truncate(0); // empty, keeping its string for the next field
        }
        beam.kept.clear();
        // A line the request never sees is refused here; the record of any
        // other is the request's own, made in place.
        std::optional<request::Refusal> refusal;
        if (tooLong) {
            refusal = request::Refusal { {},
                QStringLiteral("The line is longer than %1 bytes: no beam needs that many").arg(longestLine),
                {} };
        } else if (line.find('\0') != std::string::npos) {
            // Nothing of such a line is echoed, so no NUL reaches the output.
            refusal = request::Refusal { {}, QStringLiteral("The line holds a NUL byte"), {} };
        } else if (const auto error = splitFields(line, header_.delimiter, fields_)) {
            refusal = request::Refusal { {}, QStringLiteral("The line cannot be read: ") + *error, {} };
        } else if (std::all_of(
                       fields_.begin(), fields_.end(), [](const std::string& f) { return isBlank(f); })) {
            return; // a row of empty cells, as spreadsheets write below a table
        } else if (fields_.size() != header_.fieldCount) {
            refusal = request::Refusal { {},
                QStringLiteral("The line has %1 fields where the header has %2")
                    .arg(fields_.size())
                    .arg(header_.fieldCount),
                {} };
        } else {
            for (std::size_t c = 0; c < columnCount; ++c) {
                const std::optional<std::size_t>& f = header_.fieldOf[c];
                // A load or L3 left out, or left empty, reads as 0.
                if (f && !(columnMayBeLeftOut(c) && isBlank(fields_[*f]))) {
                    assignUtf8(beam.texts[c], fields_[*f]);
                } else {
                    beam.texts[c] = QStringLiteral("0");
                }
            }
            for (const std::size_t f : header_.keptFields) {
                beam.kept.push_back(QString::fromUtf8(fields_[f]));
            }
        }
        const std::size_t errBefore = chunk.err.size();
        const request::CalcRecord record = refusal
            ? refusedRecord(std::move(*refusal))
            : request::analyseForm(calcInputs(beam, options_.decimalComma), ro).table;
        if (!refusal && chunk.firstFromB == 0 && readsFromB(beam, record).value_or(false)) {
            chunk.firstFromB = number;
            chunk.firstFromBAt = errBefore;
            chunk.fromBNote = readingNote(beam);
        }
        chunk.refused = chunk.refused || !record.ok();
        if (options_.json) {
            appendJson(chunk.out, beam, record, number, header_.keptNames);
        } else {
            appendCsv(chunk.out, beam, record, number, layout_);
        }
        chunk.out += '\n';
    }

    const CsvHeader& header_;
    const BatchOptions& options_;
    CsvLayout layout_;
    std::vector<std::string> fields_;
    // The texts of the line in hand; their strings are refilled line after
    // line rather than made anew.
    Beam beam_;
};

// Workers take chunks in the order they are handed over and mark each done.
class WorkerPool {
public:
    WorkerPool(int count, const CsvHeader& header, const BatchOptions& options)
    {
        for (int i = 0; i < count; ++i) {
            threads_.emplace_back([this, &header, &options] {
                LineComputer computer(header, options);
                while (Chunk* chunk = take()) {
                    computer.compute(*chunk);
                    // The lock is taken only after computing, so workers run in parallel. Setting
                    // done under it keeps wait() from missing the change and makes the finished
                    // buffers visible to the writing thread.
                    std::lock_guard lock(mutex_);
                    chunk->done = true;
                    doneChanged_.notify_all();
                }
            });
        }
    }
    // Stops the workers and joins them. Chunks still queued are computed first, so they must stay
    // alive until this returns.
    ~WorkerPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        queueChanged_.notify_all();
        for (std::thread& t : threads_) {
            t.join();
        }
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(Chunk& chunk)
    {
        {
            std::lock_guard lock(mutex_);
            // Cleared before queueing, or wait() on a reused chunk would accept the flag of its
            // previous round.
            chunk.done = false;
            queue_.push_back(&chunk);
        }
        queueChanged_.notify_one();
    }

    void wait(const Chunk& chunk)
    {
        std::unique_lock lock(mutex_);
        doneChanged_.wait(lock, [&chunk] { return chunk.done; });
    }

private:
    Chunk* take()
    {
        std::unique_lock lock(mutex_);
        queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // An empty queue here means stopping; while chunks remain, they are handed out even after
        // the stop was requested.
        if (queue_.empty()) {
            return nullptr;
        }
        Chunk* chunk = queue_.front();
        queue_.pop_front();
        return chunk;
    }

    std::mutex mutex_;
    std::condition_variable queueChanged_;
    std::condition_variable doneChanged_;
    std::deque<Chunk*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Writes the bytes; on failure gives false with errno set by the write.
bool writeAll(std::FILE* f, const std::string& bytes)
{
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

ExitStatus runBatchUnguarded(
    std::FILE* in, const char* name, std::FILE* out, std::FILE* err, const BatchOptions& options);

} // namespace

ExitStatus runBatch(
    std::FILE* in, const char* name, std::FILE* out, std::FILE* err, const BatchOptions& options)
{
    try {
        return runBatchUnguarded(in, name, out, err, options);
    } catch (const std::bad_alloc&) {
        // Outside a line's computation (the reader, the header, the hand-over):
        // what was written stays, and the run says it failed.
        std::fflush(out);
        printMessage(err, QStringLiteral("out of memory while reading %1").arg(QString::fromLocal8Bit(name)));
        return Failed;
    }
}

namespace {

ExitStatus runBatchUnguarded(
    std::FILE* in, const char* name, std::FILE* out, std::FILE* err, const BatchOptions& options)
{
    const QString file = QString::fromLocal8Bit(name);
    LineReader reader(in);
    std::string line;

    // The header is the first line that is not blank or a comment.
    bool found = false;
    while (reader.next(line)) {
        if (reader.number() == 1) {
            if (line.starts_with("\xef\xbb\xbf")) {
                line.erase(0, 3);
            } else if (line.starts_with("\xff\xfe") || line.starts_with("\xfe\xff")) {
                printMessage(err, QStringLiteral("%1 is UTF-16 text; save it as UTF-8 CSV").arg(file));
                return Failed;
            } else if (looksLikeUtf16(line)) {
                printMessage(err,
                    QStringLiteral("%1 is UTF-16 text without a byte order mark; save it as UTF-8 CSV")
                        .arg(file));
                return Failed;
            }
        }
        if (reader.tooLong()) {
            printMessage(err,
                QStringLiteral("%1, line %2: the header row is longer than %3 bytes")
                    .arg(file)
                    .arg(reader.number())
                    .arg(longestLine));
            return Failed;
        }
        if (line.find('\0') != std::string::npos) {
            printMessage(err,
                QStringLiteral("%1, line %2: the header row holds a NUL byte")
                    .arg(file)
                    .arg(reader.number()));
            return Failed;
        }
        if (!holdsNoBeam(line)) {
            found = true;
            break;
        }
    }
    if (!found) {
        if (reader.error() != 0) {
            printMessage(err, QStringLiteral("cannot read %1: %2").arg(file, systemError(reader.error())));
        } else {
            printMessage(err, QStringLiteral("%1 has no header row naming the columns").arg(file));
        }
        return Failed;
    }
    const auto header = readHeader(line, options.keepColumns);
    if (const QString* error = std::get_if<QString>(&header)) {
        printMessage(err, QStringLiteral("%1, line %2: %3").arg(file).arg(reader.number()).arg(*error));
        return Failed;
    }
    const CsvHeader& columns = std::get<CsvHeader>(header);

    std::string head;
    if (!options.json) {
        CsvLayout layout;
        layout.delimiter = columns.delimiter;
        layout.formulas = options.formulas;
        layout.kept = columns.keptNames;
        layout.units = options.units;
        appendCsvHeader(head, layout);
        head += '\n';
    }
    bool refused = false;
    long long failedAt = 0; // the line at which memory ran out
    int writeError = 0;
    bool writeFailed = false;
    const auto write = [&](const std::string& bytes) {
        if (!writeFailed && !writeAll(out, bytes)) {
            writeFailed = true;
            writeError = errno;
        }
    };
    write(head);

    const int jobs = std::max(1, options.jobs);
    // Two chunks a worker: one computing while the other waits to be written.
    std::vector<std::unique_ptr<Chunk>> ring;
    for (int i = 0; i < (jobs > 1 ? 2 * jobs : 1); ++i) {
        ring.push_back(std::make_unique<Chunk>());
        ring.back()->lines.resize(linesPerChunk);
        ring.back()->numbers.resize(linesPerChunk);
        ring.back()->tooLong.resize(linesPerChunk);
    }
    std::unique_ptr<WorkerPool> pool;
    LineComputer inline_(columns, options);
    if (jobs > 1) {
        pool = std::make_unique<WorkerPool>(jobs, columns, options);
    }
    std::deque<Chunk*> inFlight;
    bool fromBNoted = false;
    const auto finish = [&](Chunk& chunk) {
        if (pool) {
            pool->wait(chunk);
        }
        refused = refused || chunk.refused;
        if (!options.quiet && !fromBNoted && chunk.firstFromB != 0) {
            // Once a run, before the diagnostic lines of the first line that
            // reads from B.
            fromBNoted = true;
            std::string note = "spanlet-cli: ";
            appendUtf8(note,
                QStringLiteral("%1, line %2: %3; so on every line whose reading is \"from B\"")
                    .arg(file)
                    .arg(chunk.firstFromB)
                    .arg(chunk.fromBNote));
            note += '\n';
            chunk.err.insert(chunk.firstFromBAt, note);
        }
        if (!options.quiet && !chunk.err.empty()) {
            writeAll(err, chunk.err);
            std::fflush(err);
        }
        write(chunk.out);
        if (chunk.outOfMemory && failedAt == 0) {
            failedAt = chunk.failedAt;
        }
    };

    std::size_t next = 0;
    bool more = true;
    while (more && !writeFailed && failedAt == 0) {
        Chunk& chunk = *ring[next];
        next = (next + 1) % ring.size();
        if (!inFlight.empty() && inFlight.front() == &chunk) {
            finish(chunk);
            inFlight.pop_front();
        }
        chunk.count = 0;
        std::size_t bytes = 0;
        while (chunk.count < linesPerChunk && bytes < bytesPerChunk
            && (more = reader.next(freshLine(chunk.lines[chunk.count])))) {
            chunk.numbers[chunk.count] = reader.number();
            chunk.tooLong[chunk.count] = reader.tooLong() ? 1 : 0;
            bytes += chunk.lines[chunk.count].size();
            ++chunk.count;
        }
        if (chunk.count == 0) {
            break;
        }
        if (pool) {
            pool->submit(chunk);
            inFlight.push_back(&chunk);
        } else {
            inline_.compute(chunk);
            finish(chunk);
        }
    }
    while (!inFlight.empty()) {
        finish(*inFlight.front());
        inFlight.pop_front();
    }
    pool.reset();

    if (failedAt != 0) {
        std::fflush(out);
        printMessage(err,
            QStringLiteral("out of memory at line %1 of %2: the lines before it are written, the rest is not "
                           "computed")
                .arg(failedAt)
                .arg(file));
        return Failed;
    }
    if (reader.error() != 0) {
        printMessage(err,
            QStringLiteral("cannot read %1 past line %2: %3")
                .arg(file)
                .arg(reader.number())
                .arg(systemError(reader.error())));
        return Failed;
    }
    if (!writeFailed && std::fflush(out) != 0) {
        writeFailed = true;
        writeError = errno;
    }
    if (writeFailed) {
        printMessage(err, QStringLiteral("cannot write the results: %1").arg(systemError(writeError)));
        return Failed;
    }
    return refused ? SomeRefused : Computed;
}

} // namespace

} // namespace cli
