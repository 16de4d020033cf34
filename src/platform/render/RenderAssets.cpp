/*
 * Loads render assets on first request and hands out shared pointers to the cached copy
 * afterwards, with one map for each kind. A name is looked up in its map first and only then
 * resolved to a file or primitive. Loading a material fetches its textures through the same cache,
 * so materials share them. The direct getters throw on failure, while the resolve calls, meant for
 * slots, turn a failure into a flag and a log entry.
 */
#include "platform/render/RenderAssets.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/DataFile.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/MaterialLoader.hpp"
#include "platform/render/MeshPrimitives.hpp"
#include "platform/render/ObjParser.hpp"
#include "platform/render/PartModel.hpp"
#include "platform/scene/AssetsFolder.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(RenderAssets, 950);

namespace {
constexpr std::string_view kPrimitive = "primitive:";
}

// Worked out on every call, so a changed root applies to later loads while cached entries stay as
// they are.
std::filesystem::path RenderAssets::root() const {
    return root_.empty() ? buildAssetsFolder() : root_;
}

RenderAssets& RenderAssets::current() {
    auto* assets = Engine::current().system<RenderAssets>();
    if (!assets) throw NullReferenceError("the engine has no render asset cache");
    return *assets;
}

std::filesystem::path RenderAssets::file(const std::string& path) const {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : root() / p;
}

// The whole name is the key, parameters included, so two spellings of one primitive are cached as
// two meshes. Nothing is stored when loading throws, so a later call tries again.
std::shared_ptr<const Mesh> RenderAssets::mesh(const std::string& name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    std::shared_ptr<const Mesh> m;
    if (name.starts_with(kPrimitive)) {
        m = std::make_shared<const Mesh>(MeshPrimitives::fromName(name.substr(kPrimitive.size())));
    } else if (name.ends_with(".json")) {
        m = std::make_shared<const Mesh>(std::move(partModel(name).mesh));
    } else {
        m = std::make_shared<const Mesh>(ObjParser::load(file(name), name));
    }
    meshes_.emplace(name, m);
    return m;
}

PartModel RenderAssets::partModel(const std::string& path) const {
    return PartModel::load(path, [this](const std::string& p) { return file(p); });
}

// Replaces an existing entry, but anyone already holding the old mesh keeps it.
void RenderAssets::addMesh(const std::string& name, std::shared_ptr<const Mesh> mesh) {
    meshes_.insert_or_assign(name, std::move(mesh));
}

std::shared_ptr<Material> RenderAssets::material(const std::string& path) {
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    auto m = MaterialLoader::load(file(path), path,
                                  [this](const std::string& tex) { return texture(tex); });
    materials_.emplace(path, m);
    return m;
}

std::shared_ptr<const Texture> RenderAssets::texture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    // Lets a material use a render texture by name. This finds only those already created; a
    // render texture's .json file is not read from here.
    if (auto rt = renderTextures_.find(path); rt != renderTextures_.end()) return rt->second;
    const auto f = file(path);
    if (!std::filesystem::is_regular_file(f))
        throw AssetError(path, "", "no image file at " + f.string());
    auto t = std::make_shared<const Texture>(path, f);
    textures_.emplace(path, t);
    return t;
}

std::shared_ptr<RenderTexture> RenderAssets::createRenderTexture(const std::string& name, int width,
                                                                 int height) {
    // The lookup inserts a null pointer for a new name, which the test below uses to tell making
    // from resizing. Resizing works on the existing object, so materials and other holders see the
    // new size.
    auto& slot = renderTextures_[name];
    if (slot)
        slot->resize(width, height);
    else
        slot = std::make_shared<RenderTexture>(name, width, height);
    return slot;
}

std::shared_ptr<RenderTexture> RenderAssets::renderTexture(const std::string& name) {
    if (auto it = renderTextures_.find(name); it != renderTextures_.end()) return it->second;
    std::string why;
    const auto text = DataFile::read(file(name), why);
    if (!text)
        throw AssetError(name, "",
                         "no render texture of that name, and " + file(name).string() +
                             " cannot be read (" + why + ")");
    auto parsed = JsonText::parse(*text, why);
    if (!parsed) throw AssetError(name, "", why);
    nlohmann::json& j = *parsed;
    // JSON that is not an object fails here too, because contains is then false and "width" is
    // reported.
    for (const char* key : {"width", "height"})
        if (!j.contains(key) || !j[key].is_number_integer() || j[key].get<int>() < 1)
            throw AssetError(name, key, "expected a whole number of pixels, at least 1");
    for (const auto& [key, value] : j.items())
        if (key != "width" && key != "height") throw AssetError(name, key, "unknown field");
    return createRenderTexture(name, j["width"].get<int>(), j["height"].get<int>());
}

template <class T, class Load>
void RenderAssets::resolveWith(AssetSlot<T>& slot, Load load) {
    // A failed slot is not tried again, which spares a repeated load on each later resolve.
    if (slot.asset || slot.failed || slot.path.empty()) return;
    try {
        slot.asset = load(slot.path);
    } catch (const std::exception& e) {
        slot.failed = true;
        // The insert succeeds only the first time, so ten slots with the same bad path are all
        // marked failed but log one line. Mesh and material slots share this set.
        if (reported_.insert(slot.path).second)
            Log::problem(std::string("Missing render asset: ") + e.what());
    }
}

void RenderAssets::resolve(AssetSlot<const Mesh>& slot) {
    resolveWith(slot, [this](const std::string& p) { return mesh(p); });
}

void RenderAssets::resolve(AssetSlot<Material>& slot) {
    resolveWith(slot, [this](const std::string& p) { return material(p); });
}

}  // namespace snoozle
