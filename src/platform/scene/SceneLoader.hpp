#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.hpp"
#include "platform/scene/FieldContext.hpp"

namespace snoozle {

/// Builds scene objects from scene files and the prefabs they use (docs/scenes.md). The
/// objects are built whole in a first pass; references resolve in a second. No callbacks run:
/// the engine runs create and enable once the scene is in place.
class SceneLoader {
  public:
    /// Where one component was written, for problems found after the build (the checker's
    /// required children).
    struct Origin {
        std::string file;
        std::string jsonPath;
    };
    /// Nesting deeper than this (children or prefabs) is refused rather than followed.
    static constexpr int kMaxDepth = 128;

    /// Reads files under a build's folder (prefab and asset paths are relative to it); the
    /// build may be named by its list file.
    explicit SceneLoader(const std::filesystem::path& build);

    /// Builds a scene file (relative to the assets folder) into scene; false on errors.
    bool loadFile(Scene& scene, const std::string& file);
    /// Builds scene text; file names it in problems.
    bool loadText(Scene& scene, std::string_view text, const std::string& file);
    /// Builds a parsed scene document.
    bool loadJson(Scene& scene, const nlohmann::json& doc, const std::string& file);

    /// Problems that make the scene unusable.
    const std::vector<SceneProblem>& errors() const { return ctx_.errors(); }
    /// Problems the scene survives: unresolved references, missing assets.
    const std::vector<SceneProblem>& warnings() const { return ctx_.warnings(); }
    /// Every asset path the scene names, with where it was written.
    const std::vector<FieldContext::AssetUse>& assets() const { return ctx_.assets(); }
    /// Where a loaded component that declares required children was written, or nullptr.
    const Origin* originOf(const Component& c) const;
    /// Whether a relative path stays inside the assets folder.
    static bool staysInside(std::string_view relative);

  private:
    GameObject* buildEntry(const nlohmann::json& entry, Transform* parent, bool fileRoot,
                           int depth);
    GameObject* buildInstance(const nlohmann::json& entry, Transform* parent, bool fileRoot,
                              int depth);
    void applyKeys(GameObject& go, const nlohmann::json& entry, bool instance, int depth);
    void applyOverrides(GameObject& root, const nlohmann::json& overrides);
    void applyOverride(GameObject& target, const nlohmann::json& o);
    void readLayer(GameObject& go, const nlohmann::json& j);
    void readTransform(Transform& t, const nlohmann::json& j);
    void readComponents(GameObject& go, const nlohmann::json& list);
    std::string shown(const std::string& file) const;
    const TypeInfo* componentType(const nlohmann::json& name);
    void readFields(Component& c, const nlohmann::json& entry, bool overriding);
    void defineId(const nlohmann::json& id, Object& target);
    const nlohmann::json* prefab(const std::string& file);
    void checkAssets();

    std::filesystem::path assets_;
    Scene* scene_ = nullptr;
    FieldContext ctx_;
    std::map<std::string, std::optional<nlohmann::json>> prefabs_;
    std::vector<std::string> prefabStack_;
    std::unordered_map<Handle, Origin, HandleHash> origins_;
};

}  // namespace snoozle
