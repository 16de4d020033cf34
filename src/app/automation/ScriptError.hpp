#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace snoozle {

/// Why a script cannot go on: a bad line, a failed expect, a scene that did not load. The
/// runner adds the file, line and text of the command that threw it.
class ScriptError : public std::runtime_error {
  public:
    /// Control characters of the message (a NUL byte in a line) are written as \xNN, so that
    /// the message is printed whole.
    explicit ScriptError(std::string_view message) : std::runtime_error(visible(message)) {}

  private:
    static std::string visible(std::string_view message) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        out.reserve(message.size());
        for (const char c : message) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 || c == '\n' || c == '\t') {
                out += c;
            } else {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            }
        }
        return out;
    }
};

}  // namespace snoozle
