/*
 * Reads a file or a text into a JSON value, turning failures into errors in the context and an
 * empty optional instead of exceptions. load fetches the bytes and leaves the rest to parse.
 */
#include "platform/scene/JsonFile.hpp"

#include <fstream>
#include <sstream>

namespace snoozle {
namespace {

// nlohmann's messages start with an id and a position we report in our own words.
std::string reason(const std::string& what) {
    // The search starts at "column " so that an earlier ": " is not taken for the end of the
    // position. A message without ": " is returned whole.
    const size_t column = what.find("column ");
    const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<nlohmann::json> JsonFile::parse(std::string_view text, FieldContext& ctx) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points just past the character that failed.
        const size_t end = std::min(text.size(), e.byte == 0 ? size_t(0) : size_t(e.byte - 1));
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        ctx.error("malformed JSON at line " + std::to_string(line) + ", column " +
                  std::to_string(column) + ": " + reason(e.what()));
    } catch (const nlohmann::json::exception& e) {
        ctx.error(std::string("malformed JSON: ") + reason(e.what()));
    }
    return std::nullopt;
}

std::optional<nlohmann::json> JsonFile::load(const std::filesystem::path& file, FieldContext& ctx) {
    // Binary mode leaves line endings as they are, so positions match the file.
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms, hence the separate test.
    if (!in || std::filesystem::is_directory(file, ec)) {
        ctx.error("cannot read the file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), ctx);
}

}  // namespace snoozle
