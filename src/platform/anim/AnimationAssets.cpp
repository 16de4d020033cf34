/*
 * Reads a file's JSON, parses it and caches the result by path, so later requests return the same
 * immutable object. Loading a controller pulls its clips through the clip cache, which lets
 * controllers share them. Failures leave as AnimationError and store nothing for the file that
 * failed.
 */
#include "platform/anim/AnimationAssets.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationError.hpp"
#include "platform/core/DataFile.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/scene/SceneChecker.hpp"

namespace snoozle {
namespace {

std::map<std::filesystem::path, std::shared_ptr<const AnimationClip>>& clips() {
    // The key is the path as written, so two spellings of one file, such as a/b and a/./b, are
    // loaded separately. The map has no lock: calls must not overlap across threads.
    static std::map<std::filesystem::path, std::shared_ptr<const AnimationClip>> cache;
    return cache;
}
std::map<std::filesystem::path, std::shared_ptr<const AnimatorController>>& controllers() {
    static std::map<std::filesystem::path, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::string why;
    const auto text = DataFile::read(file, why);
    if (!text) throw AnimationError(file.string(), "cannot be read (" + why + ")");
    auto json = JsonText::parse(*text, why);
    if (!json) throw AnimationError(file.string(), why);
    return std::move(*json);
}

// Runs a parser, turning a JSON type mismatch into an error that names the file.
template <class F>
auto parsing(const std::filesystem::path& file, F&& parse) {
    try {
        // Only the JSON library's exceptions are converted; others pass through unchanged.
        return parse();
    } catch (const nlohmann::json::exception& e) {
        throw AnimationError(file.string(),
                             std::string("has a value of the wrong type (") + e.what() + ")");
    }
}

// The scene checker reads every controller a scene names, its clips with it, as the game would.
[[maybe_unused]] const bool kChecked =
    (SceneChecker::addAssetCheck(
         AssetKind::AnimationController,
         [](const std::filesystem::path& file, const std::filesystem::path& root) {
             // The result is dropped because only a thrown error matters to the check; what was
             // read stays cached.
             AnimationAssets::controller(file, root);
         }),
     true);

}  // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::clip(const std::filesystem::path& file) {
    auto& cache = clips();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    const nlohmann::json j = readJson(file);
    auto made = parsing(file, [&] {
        return std::make_shared<const AnimationClip>(
            AnimationClip::fromJson(j, file.string() + ":"));
    });
    // Stored only after parsing succeeded, so a file that failed is read again at the next
    // request.
    cache[file] = made;
    return made;
}

std::shared_ptr<const AnimatorController> AnimationAssets::controller(
    const std::filesystem::path& file, const std::filesystem::path& root) {
    auto& cache = controllers();
    // The root is not part of the key, so a controller file must be requested with the same root
    // each time.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    const nlohmann::json j = readJson(file);
    // Holds root by reference, so it may be used only during this call. A root of assets and a
    // path of anim/walk.json give assets/anim/walk.json.
    auto loadClip = [&root](const std::string& path, const std::string&) {
        return AnimationAssets::clip(root / path);
    };
    auto made = parsing(file, [&] {
        return std::make_shared<const AnimatorController>(
            AnimatorController::fromJson(j, file.string() + ":", loadClip));
    });
    cache[file] = made;
    return made;
}

void AnimationAssets::clear() {
    // Animators that still hold an asset keep their copy alive; the next request reads the file
    // anew.
    clips().clear();
    controllers().clear();
}

}  // namespace snoozle
