/*
 * Keeps both sides at one pixel or more, so aspect() cannot divide by zero; resizing to an
 * unchanged size still raises version_.
 */
#include "platform/render/RenderTexture.hpp"

#include <algorithm>

namespace snoozle {

RenderTexture::RenderTexture(std::string name, int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    name_ = std::move(name);
}

void RenderTexture::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    ++version_;
}

}  // namespace snoozle
