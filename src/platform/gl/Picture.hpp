#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace snoozle {

/// An 8-bit RGBA picture, first row at the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4

    /// Writes a PNG; throws GraphicsError naming the file when it cannot.
    void writePng(const std::filesystem::path& file) const;
    /// Reads a PNG (any channel count becomes RGBA); throws GraphicsError naming the file.
    static Picture readPng(const std::filesystem::path& file);
    /// Turns the picture upside down (GL rows run bottom to top).
    void flipRows();
    /// The share of pixels whose largest channel difference exceeds tolerance (1 when the
    /// sizes differ).
    double differingShare(const Picture& other, int tolerance) const;
};

}  // namespace snoozle
