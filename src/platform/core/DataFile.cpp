#include "platform/core/DataFile.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace snoozle {
namespace fs = std::filesystem;
namespace {

// Why a path is no regular file, or "" when it is one.
std::string notRegular(const fs::path& file) {
    std::error_code ec;
    const fs::file_status s = fs::status(file, ec);
    switch (s.type()) {
        case fs::file_type::regular:
            return {};
        case fs::file_type::not_found: {
            std::error_code link;
            return fs::is_symlink(fs::symlink_status(file, link)) ? "it is a link to nothing"
                                                                  : "there is no such file";
        }
        case fs::file_type::directory:
            return "it is a folder";
        case fs::file_type::fifo:
            return "it is a pipe, not a file";
        case fs::file_type::character:
        case fs::file_type::block:
            return "it is a device, not a file";
        case fs::file_type::socket:
            return "it is a socket, not a file";
        default:
            return ec ? ec.message() : "it is not a regular file";
    }
}

}  // namespace

std::optional<std::string> DataFile::read(const fs::path& file, std::string& why) {
    why = notRegular(file);
    if (!why.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // A read that fails half way (a disk error) throws inside the stream buffer; the stream
    // turns that into its bad state.
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        why = std::string("reading it failed (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    return text;
}

}  // namespace snoozle
