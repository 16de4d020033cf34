#include "core/GameInfo.hpp"

#include <string>

namespace snoozle {

// Built once from the two constants, so a new version number needs one edit.
const char* GameInfo::title() {
    static const std::string title = std::string(kName) + " " + kVersion;
    return title.c_str();
}

}  // namespace snoozle
