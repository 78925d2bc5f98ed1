// The batch reader with any bytes as its file: the first byte chooses CSV
// or JSON lines out, one or two threads, and the reader of the one-load CSV
// or of one beam object a line; the rest is the file. The run ends
// with exit status 0, 1 or 2; every output line after a CSV header starts
// with its line number, and the numbers rise; every JSON line is one object
// whose "line" rises; no NUL byte reaches the output.
#include "cli/anybeam.h"
#include "cli/batch.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void fail(const char* what, const std::string& line = {})
{
    std::fprintf(stderr, "%s\n%.300s\n", what, line.c_str());
    std::abort();
}

std::string drain(std::FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string all;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        all.append(buf, n);
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    cli::BatchOptions options;
    options.json = (data[0] & 1) != 0;
    options.jobs = (data[0] & 2) != 0 ? 2 : 1;
    options.quiet = (data[0] & 4) != 0;
    const bool beams = (data[0] & 8) != 0;
    if (beams) {
        options.json = true; // every line of a beam batch is JSON
    }
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (in == nullptr || out == nullptr || err == nullptr) {
        fail("no temporary file");
    }
    std::fwrite(data + 1, 1, size - 1, in);
    std::rewind(in);
    const cli::ExitStatus status = beams ? cli::runBeamLines(in, "fuzz.jsonl", out, err, QString())
                                         : cli::runBatch(in, "fuzz.csv", out, err, options);
    const std::string output = drain(out);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);

    if (status != cli::Computed && status != cli::SomeRefused && status != cli::Failed) {
        fail("an exit status other than 0, 1 or 2");
    }
    if (output.find('\0') != std::string::npos) {
        fail("a NUL byte in the output");
    }
    long long last = 0;
    std::size_t from = 0;
    bool first = true;
    while (from < output.size()) {
        std::size_t end = output.find('\n', from);
        if (end == std::string::npos) {
            fail("an output line without its end", output.substr(from));
        }
        const std::string line = output.substr(from, end - from);
        from = end + 1;
        if (!options.json && first) {
            first = false;
            if (line.rfind("line", 0) != 0) {
                fail("the CSV output does not start with its header", line);
            }
            continue;
        }
        long long number = 0;
        if (options.json) {
            QJsonParseError error {};
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject()) {
                fail("a JSON line that is not one object", line);
            }
            number = doc.object().value(QStringLiteral("line")).toInteger(-1);
        } else {
            number = std::strtoll(line.c_str(), nullptr, 10);
        }
        if (number <= last) {
            fail("line numbers that do not rise", line);
        }
        last = number;
    }
    return 0;
}
