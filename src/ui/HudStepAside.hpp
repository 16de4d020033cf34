#pragma once

namespace snoozle {

class GameObject;
class Transform;

/// While a line is up (the person's balloon, canvas 2/6, or the character's speech panel), the
/// HUD parts that share the top of the screen with it fade out of its way, and come back when
/// the line has closed: the screen canvas draws the strip, the buttons and the counters over a
/// balloon lower in its tree, and over every world-space line.
class HudStepAside {
  public:
    /// Seconds the HUD takes to step aside or back.
    static constexpr float kFadeSeconds = 0.2f;
    /// The opacity the parts keep while aside.
    static constexpr float kAsideAlpha = 0.15f;
    /// The parts that step aside, as canvas paths.
    static constexpr const char* kParts[] = {"2/1", "2/4", "2/8", "2/10", "4", "5", "6"};

    /// One frame: fades the parts towards hidden while a line shows, towards shown otherwise.
    static void update(GameObject& gameCanvas, const Transform* characterPanel, float dt);
    /// Whether a line is up: the balloon or the character's panel at a scale above zero.
    static bool lineShows(GameObject& gameCanvas, const Transform* characterPanel);
};

}  // namespace snoozle
