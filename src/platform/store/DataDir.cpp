#include "platform/store/DataDir.hpp"

#include <cstdlib>
#include <string_view>

namespace snoozle {
namespace {
std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}
}  // namespace

std::filesystem::path defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and would follow the working folder.
    const std::filesystem::path xdg(env("XDG_DATA_HOME"));
    if (xdg.is_absolute()) return xdg / "snoozle";
    const std::string_view home = env("HOME");
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "snoozle";
    return std::filesystem::path(".") / "snoozle-data";
}

std::filesystem::path defaultStorePath() {
    return defaultDataDir() / kStoreFileName;
}

}  // namespace snoozle
