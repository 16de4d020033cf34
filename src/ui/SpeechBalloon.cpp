#include "ui/SpeechBalloon.hpp"

#include <string>

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {

void SpeechBalloon::prepare(Transform& balloon) {
    balloon.setLocalScale(Vec3(0.0f));
    balloon.gameObject().setActive(true);
}

void SpeechBalloon::say(Transform& balloon, const Transform& speaker, std::string_view text,
                        float seconds) {
    tween::kill(balloon);
    prepare(balloon);
    if (const Camera* cam = Camera::main())
        balloon.setPosition(
            cam->worldToScreenPoint(speaker.position() + math::kUp * kAboveSpeaker));
    if (Transform* line = balloon.childOrNull(0))
        if (auto* label = line->gameObject().getComponent<Text>())
            label->setText(std::string(text));
    tween::scaleTo(balloon, 1.0f, kOpenSeconds);
    tween::scaleTo(balloon, 0.0f, kOpenSeconds).setDelay(kOpenSeconds + seconds);
}

}  // namespace snoozle
