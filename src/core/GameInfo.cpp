/*
 * Returns the title as one literal, which must be changed together with kName and kVersion.
 */
#include "core/GameInfo.hpp"

namespace snoozle {

const char* GameInfo::title() {
    return "Snoozle 0.1.0";
}

}  // namespace snoozle
