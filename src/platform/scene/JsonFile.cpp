/*
 * Turns text or a file into JSON, with load handing what it read to parse; a failure becomes an
 * error at ctx's current file and path, so ctx must already be switched to that file.
 */
#include "platform/scene/JsonFile.hpp"

#include "platform/core/DataFile.hpp"
#include "platform/core/JsonText.hpp"

namespace snoozle {

std::optional<nlohmann::json> JsonFile::parse(std::string_view text, FieldContext& ctx) {
    std::string why;
    auto json = JsonText::parse(text, why);
    if (!json) ctx.error(why);
    return json;
}

std::optional<nlohmann::json> JsonFile::load(const std::filesystem::path& file, FieldContext& ctx) {
    std::string why;
    const auto text = DataFile::read(file, why);
    if (!text) {
        ctx.error("cannot read the file (" + why + ")");
        return std::nullopt;
    }
    return parse(*text, ctx);
}

}  // namespace snoozle
