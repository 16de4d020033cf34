// Component lookups by class record: derived classes match their bases, unrelated classes do
// not, classes outside the component tree still work, and loops over a scene's components
// see a snapshot that the loop body may change.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle::test {
namespace {

// Root of the small class tree used here: Lamp, Chair and Spawner derive from Prop, and DeskLamp
// from Lamp. Switch derives straight from Component and so stays outside it.
class Prop : public Component {
    SNOOZLE_COMPONENT(Prop, Component)
};
class Lamp : public Prop {
    SNOOZLE_COMPONENT(Lamp, Prop)
};
class DeskLamp : public Lamp {
    SNOOZLE_COMPONENT(DeskLamp, Lamp)
};
class Chair : public Prop {
    SNOOZLE_COMPONENT(Chair, Prop)
};
/// An interface outside the component tree: looked up by cast.
class Switchable {
  public:
    virtual ~Switchable() = default;
    virtual int state() const = 0;
};
// Component comes first and carries the class record. Switchable has no record of its own, so a
// lookup for it cannot go by class id.
class Switch : public Component, public Switchable {
    SNOOZLE_COMPONENT(Switch, Component)
  public:
    int state() const override { return 7; }
};
/// Adds a Chair beside itself the first time a loop reaches it.
class Spawner : public Prop {
    // The class has no behaviour of its own; the loop body in the last test recognises it by its
    // class record and adds the Chair.
    SNOOZLE_COMPONENT(Spawner, Prop)
};
SNOOZLE_REGISTER(Prop);
SNOOZLE_REGISTER(Lamp);
SNOOZLE_REGISTER(DeskLamp);
SNOOZLE_REGISTER(Chair);
SNOOZLE_REGISTER(Switch);
SNOOZLE_REGISTER(Spawner);

TEST(TypeLookupTest, ClassIdsMatchTheClassAndItsBasesOnly) {
    struct Case {
        const TypeInfo& type;
        const TypeInfo& asked;
        bool match;
    };
    // The rows cover a class against itself, against bases one to three steps up, and then the
    // cases that must fail: a base asked for its derived class, siblings in both directions, and
    // classes on another branch.
    const Case cases[] = {
        {typeInfoOf<DeskLamp>(), typeInfoOf<DeskLamp>(), true},
        {typeInfoOf<DeskLamp>(), typeInfoOf<Lamp>(), true},
        {typeInfoOf<DeskLamp>(), typeInfoOf<Prop>(), true},
        {typeInfoOf<DeskLamp>(), typeInfoOf<Component>(), true},
        {typeInfoOf<Lamp>(), typeInfoOf<DeskLamp>(), false},
        {typeInfoOf<Chair>(), typeInfoOf<Lamp>(), false},
        {typeInfoOf<Lamp>(), typeInfoOf<Chair>(), false},
        {typeInfoOf<Switch>(), typeInfoOf<Prop>(), false},
        {typeInfoOf<Component>(), typeInfoOf<Prop>(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.type.isA(c.asked), c.match) << c.type.name << " as " << c.asked.name;
    EXPECT_NE(typeInfoOf<Lamp>().id, typeInfoOf<Chair>().id);
}

TEST(TypeLookupTest, GetComponentFindsDerivedClassesAndInterfacesInOrder) {
    Engine engine;
    engine.loadScene([](Scene& s) {
        GameObject& go = s.createObject("Desk");
        // The order of adding matters: a lookup returns the first match, so the DeskLamp has to
        // come before the plain Lamp for the checks below.
        go.addComponent<Chair>();
        go.addComponent<DeskLamp>();
        go.addComponent<Switch>();
        go.addComponent<Lamp>();
    });
    engine.frame(1.0 / 60);
    GameObject& go = *engine.scene().findObject("Desk");
    EXPECT_EQ(go.getComponent<Lamp>(), go.getComponent<DeskLamp>()) << "the first Lamp";
    EXPECT_EQ(go.getComponent<Prop>(), go.getComponent<Chair>());
    EXPECT_EQ(go.getComponents<Lamp>().size(), 2u);
    // Chair, DeskLamp and Lamp are props, the Switch is not. Asking for Component adds the Switch
    // and the transform, which makes 5.
    EXPECT_EQ(go.getComponents<Prop>().size(), 3u);
    EXPECT_EQ(go.getComponents<Component>().size(), 5u) << "the transform too";
    ASSERT_NE(go.getComponent<Switchable>(), nullptr);
    EXPECT_EQ(go.getComponent<Switchable>()->state(), 7);
    // The same lookup with the class given as a record at run time must agree with the template
    // form.
    EXPECT_EQ(go.getComponent(typeInfoOf<Lamp>()), go.getComponent<DeskLamp>());
    Scene& s = engine.scene();
    GameObject& copy = s.instantiate(go);
    EXPECT_EQ(copy.getComponents<Lamp>().size(), 2u) << "copies keep their classes";
    std::vector<Prop*> props;
    s.findAll(props);
    // Three props on the original and three on the copy, found without running a frame after the
    // copy was made.
    EXPECT_EQ(props.size(), 6u);
    s.destroy(*go.getComponent<DeskLamp>());
    engine.frame(1.0 / 60);
    // With the DeskLamp gone the plain Lamp is the first match. Its record names its own class,
    // not the class that was asked for.
    EXPECT_EQ(go.getComponent<Lamp>()->typeInfo().name, "Lamp");
}

TEST(TypeLookupTest, ForEachWalksASnapshotThatTheLoopMayChange) {
    Engine engine;
    engine.loadScene([](Scene& s) {
        s.createObject("A").addComponent<Spawner>();
        s.createObject("B").addComponent<Chair>();
    });
    engine.frame(1.0 / 60);
    Scene& s = engine.scene();
    std::string seen;
    // The outer snapshot holds A's Spawner and B's Chair. At A the body writes "A" and adds a
    // chair, the nested walk finds both chairs and writes "(A)(B)", and the outer walk goes on to
    // "B" without visiting the new chair.
    s.forEach<Prop>([&](Prop& p) {
        seen += p.name();
        if (p.typeInfo().isA(typeInfoOf<Spawner>())) {
            p.gameObject().addComponent<Chair>();
            // A nested walk gets its own snapshot and sees the new chair.
            s.forEach<Chair>([&](Chair& c) { seen += "(" + c.name() + ")"; });
        }
    });
    EXPECT_EQ(seen, "A(A)(B)B") << "the outer walk keeps its snapshot";
    seen.clear();
    s.forEach<Prop>([&](Prop& p) { seen += p.name(); });
    // A fresh walk sees three props. The new chair comes before B's although it was made later, so
    // the walk goes object by object.
    EXPECT_EQ(seen, "AAB");
}

}  // namespace
}  // namespace snoozle::test
