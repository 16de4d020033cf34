#pragma once

namespace snoozle {

class Scene;

/// An engine service that plugs into fixed points of the frame (physics, tweens, animators,
/// rigs, cameras, input, rendering). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// A new scene was built and the old one is gone; runs before the new scene's create pass.
    virtual void onSceneActivated(Scene&) {}
    /// The old scene's disable and destroy callbacks have run; drop everything kept for it.
    virtual void onSceneUnloaded(Scene&) {}
    /// Frame step 2: read the pointer and keys for this frame.
    virtual void sampleInput() {}
    /// Inside each physics step, after the physics-step callbacks (puppet, muscles).
    virtual void beforeSimulate(Scene&) {}
    /// Inside each physics step: advance the simulation by dt and report contacts.
    virtual void simulate(Scene&, float) {}
    /// Frame step 6: value animations.
    virtual void updateTweens(Scene&) {}
    /// Frame step 7: animators.
    virtual void updateAnimators(Scene&) {}
    /// Frame step 9: IK, puppet mapping, camera rig.
    virtual void solve(Scene&) {}
    /// Frame step 10: draw (not called in headless runs).
    virtual void render(Scene&) {}
};

}  // namespace snoozle
