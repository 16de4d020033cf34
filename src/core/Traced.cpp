#include "core/Traced.hpp"

#include <filesystem>

#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {
bool gEnabled = false;
}

bool TracedWrites::enabled() {
    return gEnabled;
}
void TracedWrites::setEnabled(bool on) {
    gEnabled = on;
}
// The file's own name is enough to find the writer and keeps lines short.
void TracedWrites::post(const char* name, const std::string& value,
                        const std::source_location& at) {
    const std::string file = std::filesystem::path(at.file_name()).filename().string();
    EventTrace::post(std::string(name) + " = " + value + " by " + file + ":" +
                     std::to_string(at.line()));
}

}  // namespace snoozle
