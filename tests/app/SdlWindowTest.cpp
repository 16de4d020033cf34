#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/SdlWindow.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace snoozle {
namespace {

// AddressSanitizer brings an allocator of its own, which glibc's settings do not reach.
#if defined(__SANITIZE_ADDRESS__)
#define SNOOZLE_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNOOZLE_OWN_ALLOCATOR 1
#endif
#endif

#if defined(__GLIBC__) && !defined(SNOOZLE_OWN_ALLOCATOR)
// Bytes in blocks the allocator mapped on their own (given back to the system when freed).
size_t mappedBytes() {
    return mallinfo2().hblkhd;
}

// The GL driver frees large buffers (a frame target remade at a new size, a shader build) and
// makes new ones. Once the window is open, a large block freed must not turn the next ones
// into heap memory that stays resident after they are freed.
TEST(SdlWindowTest, LargeBlocksFreedAfterOpeningGoBackToTheSystem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    auto window = SdlWindow::open("memory", {64, 64}, why);
    if (!window) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << why;
    constexpr size_t kMiB = 1024 * 1024;
    void* volatile first = std::malloc(8 * kMiB);
    std::memset(first, 1, 8 * kMiB);
    std::free(first);
    const size_t before = mappedBytes();
    void* volatile next = std::malloc(2 * kMiB);
    EXPECT_GE(mappedBytes(), before + 2 * kMiB);
    std::free(next);
    EXPECT_LT(mappedBytes(), before + 2 * kMiB);
}
#endif

}  // namespace
}  // namespace snoozle
