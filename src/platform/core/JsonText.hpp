#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace snoozle {

/// The one way data files parse JSON. Nesting is capped (kMaxDepth), so that nothing that
/// later walks a value (copying, comparing, writing it out) can run out of stack; messages
/// name the line and the column.
class JsonText {
  public:
    /// Arrays and objects may nest this deep, the outermost counting as 1.
    static constexpr int kMaxDepth = 256;

    /// Parses text; on failure returns nothing with "malformed JSON at line L, column C: ..."
    /// (or "JSON nested deeper than ...") in why.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& why);
    /// At most limit characters of the value's compact text ("..." ending a cut), made
    /// without visiting more of the value than is shown.
    static std::string brief(const nlohmann::json& j, size_t limit = 60);
};

}  // namespace snoozle
