#include "platform/core/Log.hpp"

#include <cstdio>

namespace snoozle {
namespace {
bool gEnabled = true;
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

void Log::write(std::string_view line) {
    if (gEnabled) emit(line);
}

// A problem is never switched off with the log: it still goes where the log would go.
void Log::problem(std::string_view line) {
    emit(line);
}

void Log::emit(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::setEnabled(bool on) {
    gEnabled = on;
}
bool Log::enabled() {
    return gEnabled;
}
void Log::setSink(Sink s) {
    sink() = std::move(s);
}

}  // namespace snoozle
