/*
 * Turns a material's texture into a GL texture: none gives white, a render texture is looked up by
 * name in a table filled from outside, and a file is loaded on first request and kept by its path.
 */
#include "platform/gl/GpuTextureCache.hpp"

#include <epoxy/gl.h>

#include "platform/core/Log.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/gl/Picture.hpp"
#include "platform/render/Texture.hpp"

namespace snoozle {
namespace {
GLuint makeTexture(int w, int h, const void* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint t = 0;
    glGenTextures(1, &t);
    // The new texture stays bound to the active unit, so a get that has to load a file changes the
    // caller's binding.
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The minifying filter reads mipmaps; without the full chain the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}
}  // namespace

GpuTextureCache::~GpuTextureCache() {
    // Files that failed to load share the white texture, so the loop skips it and it is deleted
    // once afterwards. Render textures are only borrowed and are not deleted here.
    for (auto& [file, t] : files_)
        if (t != white_) glDeleteTextures(1, &t);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GpuTextureCache::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        white_ = makeTexture(1, 1, pixel);
    }
    return white_;
}

void GpuTextureCache::setRenderTexture(const std::string& name, unsigned glTexture) {
    renderTextures_[name] = glTexture;
}

unsigned GpuTextureCache::renderTexture(const std::string& name) const {
    auto it = renderTextures_.find(name);
    return it != renderTextures_.end() ? it->second : 0;
}

unsigned GpuTextureCache::get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return white();
    if (texture->isRenderTexture()) {
        // Looked up on each call and not kept in files_, because the name stands for 0 while its
        // camera draws and may get another GL texture later.
        const unsigned drawn = renderTexture(texture->name());
        return drawn ? drawn : white();
    }
    const std::string key = texture->file().string();
    auto it = files_.find(key);
    if (it != files_.end()) return it->second;
    // A failed load is stored as white under its path, so the file is not tried again.
    return files_[key] = load(texture->file());
}

unsigned GpuTextureCache::load(const std::filesystem::path& file) {
    try {
        Picture image = Picture::readPng(file);
        image.flipRows();  // GL's first row is the bottom one, as in a render texture
        return makeTexture(image.width, image.height, image.pixels.data());
    } catch (const GraphicsError& e) {
        Log::problem(std::string("Texture ") + e.what() + "; drawing it white");
        return white();
    }
}

}  // namespace snoozle
