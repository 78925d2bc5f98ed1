#pragma once

#include <functional>
#include <string>

namespace calculate {

// Where the diagnostic lines of a request go: one call per line, without its
// line end, in the order they arise.
using DiagnosticSink = std::function<void(const std::string& line)>;

// Prints one diagnostic line on standard output and flushes it at once, so
// that lines from the engine and the front end keep their order. The default
// sink.
void diagnostic(const std::string& line);

// How the engine runs one request. The default prints on standard output.
struct EngineOptions {
    DiagnosticSink sink = diagnostic;
};

} // namespace calculate
