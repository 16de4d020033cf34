#pragma once
// Fixture components for the scene-file tests: one field of every kind the loader reads,
// a counter kept in a static (it must survive scene loads) and a class that needs children.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene/AssetRef.hpp"
#include "platform/scene/LayerMask.hpp"

namespace snoozle::test {

enum class Mood { Smile, Sad, Swear };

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
    int runTimeOnly = 0;  ///< not a scene field: Instantiate leaves it at its default

    static void describe(TypeBuilder<FieldProbe>& b);
};

/// Counts creations in a static, which outlives every scene.
class LoadCounter : public Component {
    SNOOZLE_COMPONENT(LoadCounter, Component)
  public:
    static int created;
    static size_t objectsAtCreate;  ///< the scene's object count when the last one was created
    void onCreate() override {
        ++created;
        objectsAtCreate = scene().objectCount();
    }
};

/// Needs a child 1/0 holding a FieldProbe, and a child 0; below the probe it names (a
/// reference to a component), a child 0 too.
class NeedsChildren : public Component {
    SNOOZLE_COMPONENT(NeedsChildren, Component)
  public:
    Ref<FieldProbe> probe;
    static void describe(TypeBuilder<NeedsChildren>& b) {
        b.field("probe", &NeedsChildren::probe)
            .requireChild("0")
            .requireChild("1/0", "FieldProbe")
            .requireChildOf("probe", "0");
    }
};

}  // namespace snoozle::test
