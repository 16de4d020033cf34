/*
 * Holds the table of readable names and file endings per asset kind, and reads an asset path from
 * scene JSON. The read refuses paths that could leave the assets folder and notes accepted ones in
 * the context for a later check.
 */
#include "platform/scene/AssetRef.hpp"

#include <array>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {
namespace {
struct KindInfo {
    std::string_view name;
    std::vector<std::string_view> extensions;
};
// Indexed by the value of AssetKind, so the rows must keep the order of that enumeration.
const std::array<KindInfo, 9>& kinds() {
    static const std::array<KindInfo, 9> k{{
        {"asset", {}},
        {"sprite", {".png", ".jpg"}},
        {"audio clip", {".wav", ".ogg", ".mp3"}},
        {"material", {".json"}},
        {"animation controller", {".json"}},
        {"font", {".ttf", ".otf"}},
        {"texture", {".png", ".jpg"}},
        {"mesh", {".obj", ".gltf", ".glb", ".json"}},
        {"prefab", {".json"}},
    }};
    return k;
}
}  // namespace

std::string_view AssetRef::kindName(AssetKind kind) {
    return kinds()[size_t(kind)].name;
}

const std::vector<std::string_view>& AssetRef::extensions(AssetKind kind) {
    return kinds()[size_t(kind)].extensions;
}

bool FieldCodec<AssetRef>::read(AssetRef& dst, const nlohmann::json& j, FieldContext& ctx) {
    // Null unsets the path; the kind stays as the field's default gave it.
    if (j.is_null()) {
        dst.path.clear();
        return true;
    }
    if (!j.is_string()) return ctx.expected("an asset path under assets/", j);
    const std::string& path = j.get_ref<const std::string&>();
    // Any ".." is refused, even inside a name such as "a..b.png". A refused value leaves dst
    // unchanged.
    const bool escapes = !path.empty() && (path[0] == '/' || path.find("..") != std::string::npos ||
                                           path.find('\\') != std::string::npos);
    if (escapes) return ctx.expected("a path under assets/ without '..'", j);
    dst.path = path;
    ctx.noteAsset(dst);
    return true;
}

}  // namespace snoozle
