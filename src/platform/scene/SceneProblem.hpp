#pragma once
#include <string>

namespace snoozle {

/// One thing wrong with scene data: the file, the JSON path inside it and what is wrong.
struct SceneProblem {
    std::string file;
    std::string jsonPath;  ///< JSON pointer ("/objects/0/components/1/speed"); "" for the file
    std::string message;

    /// "file: /json/path: message" (the path is left out when empty).
    std::string text() const;
    friend bool operator==(const SceneProblem&, const SceneProblem&) = default;
};

}  // namespace snoozle
