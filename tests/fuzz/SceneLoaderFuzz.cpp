// Feeds arbitrary bytes to the scene loader as a scene file. Prefab paths resolve against the
// test fixture build, so instances, overrides and nesting are reached too. Any input must end
// in a built scene or a list of problems: never a crash, a hang or an escaped exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene/SceneChecker.hpp"
#include "platform/scene/SceneDump.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {

enum class Mood { Smile, Sad, Swear };

// The fixture prefabs name "FieldProbe": this one gives them a field of every kind.
class FieldProbe : public Component {
    SNOOZLE_COMPONENT(FieldProbe, Component)
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Smile;
    Vec2 size{0};
    Vec3 offset{0};
    Vec4 tint{1};
    Quat turn = math::identity();
    std::vector<float> steps;
    std::vector<Mood> moods;
    std::vector<bool> flags;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<AnyComponent> any;
    Ref<FieldProbe> peer;
    std::vector<Ref<GameObject>> group;
    AssetRef icon{AssetKind::Sprite};
    LayerMask mask;
    uint8_t small = 0;

    static void describe(TypeBuilder<FieldProbe>& b) {
        b.enumNames<Mood>({"Smile", "Sad", "Swear"})
            .requireChild("0/1", "FieldProbe")
            .field("flag", &FieldProbe::flag)
            .field("count", &FieldProbe::count)
            .field("speed", &FieldProbe::speed)
            .field("label", &FieldProbe::label)
            .field("mood", &FieldProbe::mood)
            .field("size", &FieldProbe::size)
            .field("offset", &FieldProbe::offset)
            .field("tint", &FieldProbe::tint)
            .field("turn", &FieldProbe::turn)
            .field("steps", &FieldProbe::steps)
            .field("moods", &FieldProbe::moods)
            .field("flags", &FieldProbe::flags)
            .field("target", &FieldProbe::target)
            .field("anchor", &FieldProbe::anchor)
            .field("any", &FieldProbe::any)
            .field("peer", &FieldProbe::peer)
            .field("group", &FieldProbe::group)
            .field("icon", &FieldProbe::icon)
            .field("mask", &FieldProbe::mask)
            .field("small", &FieldProbe::small);
    }
};
SNOOZLE_REGISTER(FieldProbe);

}  // namespace
}  // namespace snoozle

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
