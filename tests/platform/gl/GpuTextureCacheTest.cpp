/*
 * Feeds the texture cache a garbled file, a missing one and a good one, asks for each twice, and
 * checks the texture it gets and the lines logged. Log lines are caught by a sink that writes into
 * a local vector, so the sink must be taken off before the test returns.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/gl/GpuTextureCache.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/Picture.hpp"
#include "platform/render/Texture.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

/// A texture whose file went missing or is no picture (a material checks only that the file
/// is there) is logged once, naming the file and the reason, and drawn white.
TEST(GpuTextureCacheTest, UnreadableTexturesAreLoggedOnceWithTheReasonAndDrawnWhite) {
    std::string error;
    // Held for the whole test and declared before cache, so the cache is destroyed while the GL
    // context still exists.
    auto context = OffscreenContext::create(error);
    if (!context) GTEST_SKIP() << "no offscreen GL here: " << error;
    const fs::path folder = fs::temp_directory_path() / "snoozle-textures";
    fs::create_directories(folder);
    std::ofstream(folder / "garbled.png") << "not a picture at all";
    // Four pixels of 4 bytes, each byte 200: a readable picture that isn't white.
    Picture({2, 2, std::vector<uint8_t>(16, 200)}).writePng(folder / "fine.png");
    struct Case {
        const char* file;
        bool white;
    };
    const Case cases[] = {{"garbled.png", true}, {"gone.png", true}, {"fine.png", false}};
    std::vector<std::string> lines;
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    GpuTextureCache cache;
    for (const Case& c : cases) {
        // Cleared per case, so one line after two calls to get means the second call didn't log
        // again.
        lines.clear();
        const auto texture = std::make_shared<const Texture>(c.file, folder / c.file);
        const unsigned first = cache.get(texture), again = cache.get(texture);
        EXPECT_EQ(first, again) << c.file;
        EXPECT_EQ(first == cache.white(), c.white) << c.file;
        EXPECT_EQ(lines.size(), c.white ? 1u : 0u) << c.file;
        if (lines.empty()) continue;
        EXPECT_NE(lines[0].find((folder / c.file).string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("cannot be read as a picture ("), std::string::npos) << lines[0];
    }
    Log::setSink({});
    fs::remove_all(folder);
}

}  // namespace
}  // namespace snoozle
