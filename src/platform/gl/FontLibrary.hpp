#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/gl/FontAtlas.hpp"

namespace snoozle {

/// The fonts texts name, by asset path, loaded once each. While it lives it is the UI's text
/// measure, so the layout wraps and aligns with the same widths the renderer draws.
class FontLibrary {
  public:
    /// The font a text with no font of its own uses.
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans-Bold.ttf";

    /// Loads the default font from the assets root (the engine's own when the root has none);
    /// throws GraphicsError naming it when it cannot, and becomes the UI's measure.
    explicit FontLibrary(std::filesystem::path assetRoot,
                         const std::string& defaultFont = kDefaultFont);
    /// Gives the UI its default measure back.
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// A font by asset path ("" the default). One that cannot load is logged once and the
    /// default stands in for it.
    FontAtlas& get(const std::string& font);

  private:
    std::filesystem::path root_;
    FontAtlas* default_ = nullptr;
    std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> fonts_;
    std::set<std::string, std::less<>> failed_;
};

}  // namespace snoozle
