// Feeds arbitrary bytes to the scene loader as a scene file. Prefab paths resolve against the
// test fixture build, so instances, overrides and nesting are reached too; the scene tests'
// probes (a field of every kind, a class that needs children) give the fields and the checker
// something to read. Any input must end in a built scene or a list of problems: never a crash,
// a hang or an escaped exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene/SceneChecker.hpp"
#include "platform/scene/SceneDump.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneProbes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace snoozle;
    Scene scene;
    SceneLoader loader(SNOOZLE_FUZZ_ASSETS);
    loader.loadText(scene, std::string_view(reinterpret_cast<const char*>(data), size),
                    "fuzz.json");
    SceneChecker::missingChildren(scene, loader);
    for (GameObject* root : scene.roots())
        (void)SceneDump::object(*root).dump();
    return 0;
}
