#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/AssetSlot.hpp"

namespace snoozle {

class LineRenderer;
class Material;
class Texture;

/// Animates the texture of a line (a rope, a leash): on the object's line renderer it cycles
/// the base map through textures at fps frames per second of game time, so it stops with the
/// game when the time scale is 0.
class LineController : public Component {
    SNOOZLE_COMPONENT(LineController, Component)
  public:
    Ref<LineRenderer> lineRenderer;     ///< found on the object the first frame
    std::vector<std::string> textures;  ///< image paths, shown in turn
    int animationStep = 0;              ///< the texture shown
    float fps = 10;
    AssetSlot<Material> animatedMaterial;  ///< the line's material while animated
    bool changeMaterial = false;           ///< the line has been set up
    float fpsCounter = 0;                  ///< game time since the last change

    /// Scene fields.
    static void describe(TypeBuilder<LineController>& b);
    /// Sets the line up the first time, then advances the texture when its time has come.
    void onFrame() override;

  private:
    void setUp();
    void advance();
    std::vector<std::shared_ptr<const Texture>> loaded_;  ///< textures, null where unreadable
};

}  // namespace snoozle
