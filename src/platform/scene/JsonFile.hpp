#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldContext.hpp"

namespace snoozle {

/// Reads JSON data files; malformed text is reported with its line and column, never thrown.
class JsonFile {
  public:
    /// Parses text; on malformed JSON reports the problem to ctx and returns nothing.
    static std::optional<nlohmann::json> parse(std::string_view text, FieldContext& ctx);
    /// Reads and parses a file; a missing or unreadable file is reported like malformed text.
    static std::optional<nlohmann::json> load(const std::filesystem::path& file, FieldContext& ctx);
};

}  // namespace snoozle
