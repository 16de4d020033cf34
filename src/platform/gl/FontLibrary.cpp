/*
 * Loads fonts on demand, keeps them for its lifetime and serves the UI's text measuring through
 * the same lookup.
 */
#include "platform/gl/FontLibrary.hpp"

#include "platform/core/Log.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/ui/TextLayout.hpp"

namespace snoozle {

FontLibrary::FontLibrary(std::filesystem::path assetRoot, const std::string& defaultFont)
    : root_(std::move(assetRoot)) {
    auto font = std::make_unique<FontAtlas>(engineFile(root_, defaultFont));
    default_ = font.get();
    fonts_.emplace(defaultFont, std::move(font));
    // Installed last, so a default font that throws leaves the UI's measure untouched. The
    // callback captures this, which is why the destructor has to remove it.
    TextLayout::setMeasure([this](std::string_view text, const std::string& name, float size) {
        return get(name).measure(text, size);
    });
}

FontLibrary::~FontLibrary() {
    TextLayout::setMeasure({});
}

FontAtlas& FontLibrary::get(const std::string& font) {
    if (font.empty() || failed_.count(font)) return *default_;
    if (auto it = fonts_.find(font); it != fonts_.end()) return *it->second;
    try {
        auto atlas = std::make_unique<FontAtlas>(root_ / font);
        return *fonts_.emplace(font, std::move(atlas)).first->second;
    } catch (const GraphicsError& e) {
        Log::problem(std::string("Font ") + e.what() + "; drawing it in the default font");
        // Remembering the name spares later calls another load attempt and another log entry.
        failed_.insert(font);
        return *default_;
    }
}

}  // namespace snoozle
