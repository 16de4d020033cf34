/*
 * Moves RGBA pictures between memory and PNG files, and flips and compares them. Reading and
 * writing report failure by throwing GraphicsError with the file's name, while the comparison
 * answers with a number. The methods share one layout: rows packed without padding, four bytes a
 * pixel.
 */
#include "platform/gl/Picture.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/DataFile.hpp"
#include "platform/gl/GraphicsError.hpp"

namespace snoozle {

void Picture::writePng(const std::filesystem::path& file) const {
    std::error_code ec;
    // The error code keeps this from throwing; if the folder could not be made, the write below
    // fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // stb reads width * height * 4 bytes from the pointer, so the vector must hold exactly that
    // many.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4)
        throw GraphicsError(file.string(), "the picture is empty");
    if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4))
        throw GraphicsError(file.string(), "cannot be written");
}

Picture Picture::readPng(const std::filesystem::path& file) {
    std::string why;
    const auto bytes = DataFile::read(file, why);
    if (!bytes) throw GraphicsError(file.string(), "cannot be read as a picture (" + why + ")");
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output, whatever channel count the file has.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!data)
        throw GraphicsError(file.string(), std::string("cannot be read as a picture (") +
                                               stbi_failure_reason() + ")");
    Picture image{w, h, std::vector<uint8_t>(data, data + size_t(w) * size_t(h) * 4)};
    stbi_image_free(data);
    return image;
}

void Picture::flipRows() {
    const size_t stride = size_t(width) * 4;
    // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(size_t(y) * stride),
                         pixels.begin() + std::ptrdiff_t(size_t(y + 1) * stride),
                         pixels.begin() + std::ptrdiff_t(size_t(height - 1 - y) * stride));
}

double Picture::differingShare(const Picture& other, int tolerance) const {
    // Two empty pictures also count as fully different, which avoids dividing by zero below.
    if (width != other.width || height != other.height || pixels.empty()) return 1.0;
    size_t differing = 0;
    for (size_t p = 0; p < pixels.size(); p += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(pixels[p + c]) - int(other.pixels[p + c])));
        // A difference equal to the tolerance still passes: at tolerance 8, one pixel of four off
        // by 9 gives 0.25, off by 8 gives 0.
        if (worst > tolerance) ++differing;
    }
    return double(differing) / double(pixels.size() / 4);
}

}  // namespace snoozle
