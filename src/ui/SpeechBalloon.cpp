#include "ui/SpeechBalloon.hpp"

#include <algorithm>
#include <string>

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

// One axis of the pivot's place: within [lo, hi] when the balloon fits, else centred.
float keepInside(float at, float lo, float hi) {
    return lo <= hi ? std::clamp(at, lo, hi) : (lo + hi) * 0.5f;
}

// The pivot's screen point that keeps the balloon's rectangle, at full size, on the screen.
// The balloon's own scale is left out: it grows while the point is chosen.
Vec2 onScreen(Transform& balloon, Vec2 at, Vec2 screen) {
    auto* rect = balloon.gameObject().getComponent<RectTransform>();
    if (!rect) return at;
    const Vec3 parentScale = balloon.parent() ? balloon.parent()->lossyScale() : Vec3(1);
    const Vec2 scale(parentScale);
    const UiRect r = rect->rect();
    const Vec2 lo = -r.min * scale, hi = screen - r.max() * scale;
    return {keepInside(at.x, lo.x, hi.x), keepInside(at.y, lo.y, hi.y)};
}

}  // namespace

void SpeechBalloon::prepare(Transform& balloon) {
    balloon.setLocalScale(Vec3(0.0f));
    balloon.gameObject().setActive(true);
}

void SpeechBalloon::placeOver(Transform& balloon, const Vec3& world) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 screen = cam->worldToScreenPoint(world);
    if (screen.z <= 0) return;
    const Vec2 at = onScreen(balloon, Vec2(screen), cam->pixelSize());
    // The depth is not the canvas's: a screen canvas draws only what lies in its own plane.
    if (auto* rect = balloon.gameObject().getComponent<RectTransform>())
        rect->setScreenPosition(at);
    else
        balloon.setPosition(Vec3(at, balloon.parent() ? balloon.parent()->position().z : 0));
}

void SpeechBalloon::say(Transform& balloon, const Transform& speaker, std::string_view text,
                        float seconds) {
    tween::kill(balloon);
    prepare(balloon);
    placeOver(balloon, speaker.position() + math::kUp * kAboveSpeaker);
    if (Transform* line = balloon.childOrNull(0))
        if (auto* label = line->gameObject().getComponent<Text>())
            label->setText(std::string(text));
    tween::scaleTo(balloon, 1.0f, kOpenSeconds);
    tween::scaleTo(balloon, 0.0f, kOpenSeconds).setDelay(kOpenSeconds + seconds);
    // The camera follows the character on, so the balloon is placed again every frame it shows;
    // tied to the balloon, this dies with the line (the next line kills it).
    const Ref<Transform> self(balloon);
    const Ref<const Transform> over(speaker);
    tween::virtualFloat(0, 1, 2 * kOpenSeconds + seconds, [self, over](float) {
        if (self && over) placeOver(*self, over->position() + math::kUp * kAboveSpeaker);
    }).setTarget(balloon);
}

}  // namespace snoozle
