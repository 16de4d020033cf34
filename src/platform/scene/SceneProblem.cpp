/*
 * Builds one line of text, using a scene placeholder when file is empty.
 */
#include "platform/scene/SceneProblem.hpp"

namespace snoozle {

std::string SceneProblem::text() const {
    std::string out = file.empty() ? std::string("<scene>") : file;
    if (!jsonPath.empty()) out += ": " + jsonPath;
    return out + ": " + message;
}

}  // namespace snoozle
