#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.hpp"
#include "platform/render/AssetSlot.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/PartModel.hpp"
#include "platform/render/RenderTexture.hpp"

namespace snoozle {

/// The engine's cache of render assets by name: meshes ("primitive:<shape>[?params]", an .obj
/// path or a part model .json), materials (.json), textures (image paths) and render textures
/// (.json with width and height, or made in code). Paths are relative to the assets root. Assets
/// live for the run (they survive scene loads), so edits to a shared material last until the game
/// exits.
class RenderAssets : public EngineSystem {
  public:
    /// A cache rooted at the running build's assets folder.
    RenderAssets() = default;
    /// The running engine's asset cache; throws NullReferenceError without an engine.
    static RenderAssets& current();

    /// The folder asset paths are relative to (default: the running build's, buildAssetsFolder).
    std::filesystem::path root() const;
    /// Changes the assets folder; cached assets stay.
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    /// A mesh by name: a primitive, an .obj file or a part model (.json); throws AssetError (or
    /// std::invalid_argument for a bad primitive).
    std::shared_ptr<const Mesh> mesh(const std::string& name);
    /// Reads a part model file afresh (its mesh, bone order, slots and shape names); throws
    /// AssetError naming the file and field.
    PartModel partModel(const std::string& path) const;
    /// A material asset; throws AssetError naming the file and field.
    std::shared_ptr<Material> material(const std::string& path);
    /// A texture by image path; throws AssetError when the file is missing.
    std::shared_ptr<const Texture> texture(const std::string& path);
    /// A render texture made in code or read from a .json file; throws AssetError.
    std::shared_ptr<RenderTexture> renderTexture(const std::string& name);
    /// Makes (or resizes) a render texture known under name.
    std::shared_ptr<RenderTexture> createRenderTexture(const std::string& name, int width,
                                                       int height);
    /// Puts a mesh made in code under a name, so scene fields can use it.
    void addMesh(const std::string& name, std::shared_ptr<const Mesh> mesh);

    /// Fills a slot from its path when empty. A failure leaves it empty and is logged once per
    /// path for the run.
    void resolve(AssetSlot<const Mesh>& slot);
    /// Fills a slot from its path when empty. A failure leaves it empty and is logged once per
    /// path for the run.
    void resolve(AssetSlot<Material>& slot);

    /// Where an asset path lies on disk.
    std::filesystem::path file(const std::string& path) const;

  private:
    template <class T, class Load>
    void resolveWith(AssetSlot<T>& slot, Load load);

    std::filesystem::path root_;
    std::set<std::string, std::less<>> reported_;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> renderTextures_;
};

}  // namespace snoozle
