#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Mesh.hpp"

namespace snoozle {

/// A model made of rigid parts, read from a JSON asset (assets/models/*.json, docs/character.md):
/// each part is a primitive placed on one bone of a skeleton and drawn with a named material
/// slot. It builds one skinned Mesh: one sub-mesh per slot (in slot order), every vertex fully
/// weighted to its part's bone, bind poses from the skeleton's rest pose, and blend shapes that
/// squash, bend or move named parts. Mesh bone i is skeleton bone i, so a SkinnedMeshRenderer
/// drawing it lists the rig's bones in the order of boneNames.
class PartModel {
  public:
    /// Finds the file behind an asset path ("models/character/Skeleton.json").
    using FileLookup = std::function<std::filesystem::path(const std::string& assetPath)>;

    Mesh mesh;
    std::vector<std::string> boneNames;   ///< mesh bone order: the skeleton's bones
    std::vector<std::string> slots;       ///< material slot names, by sub-mesh
    std::vector<std::string> shapeNames;  ///< blend shapes, by index
    std::vector<std::string> partNames;   ///< every part of the model (includes first)

    /// Reads a model file by asset path; throws AssetError naming the file and the field.
    static PartModel load(const std::string& path, const FileLookup& files);
    /// Builds a model from parsed JSON; file is the name errors use, files finds its skeleton
    /// and included models.
    static PartModel parse(const nlohmann::json& j, const std::string& file,
                           const FileLookup& files);
};

}  // namespace snoozle
