#include "cinematics/CinematicSpeech.hpp"

#include <algorithm>

#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/SpeechPaths.hpp"
#include "core/ports/LevelInterface.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"

namespace snoozle {
namespace {
Text* textOn(Transform* t) {
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

Transform* lastChild(Transform* t) {
    return t && t->childCount() > 0 ? &t->child(t->childCount() - 1) : nullptr;
}

void turnToCamera(Transform* t) {
    const Camera* cam = Camera::main();
    if (t && cam) t->lookAt(cam->transform().position());
}

// Shows an emoji object, grows it and shakes its rotation (fading out over 1.5 s).
void popEmoji(Transform* emoji, float size, float strength, float vibrato) {
    if (!emoji) return;
    emoji->gameObject().setActive(true);
    tween::scaleTo(*emoji, size, 1.0f);
    tween::shakeRotation(*emoji, 1.5f, strength, vibrato, 90, true);
}
}  // namespace

CinematicSpeech::CinematicSpeech(const SnoozleCharacter& character, const Component& owner)
    : owner_(Ref<Component>::fromHandle(owner.handle())),
      root_(character.transform()),
      head_(character.characterHeadParent) {
    LevelInterface& ui = LevelInterface::get();
    if (Transform* canvas = ui.CharacterSpeechCanvas()) {
        canvas_ = canvas;
        panel_ = ChildPath::find(*canvas, SpeechPaths::kCharacterPanel);
        text_ = textOn(ChildPath::find(*canvas, SpeechPaths::kCharacterLine));
        emoji_ = ChildPath::find(*canvas, SpeechPaths::kCharacterEmoji);
    }
    if (Transform* balloon = ui.CinematicSpeechBalloon()) {
        balloon_ = balloon;
        balloonText_ = textOn(ChildPath::find(*balloon, SpeechPaths::kBalloonLine));
        balloonEmoji_ = lastChild(balloon);
    }
}

void CinematicSpeech::faceCamera() const {
    turnToCamera(canvas_.get());
}

// The panel's text reads from its front, so turned on its own it looks away from the camera
// (inside a camera-facing canvas it sits turned half round for the same reason).
void CinematicSpeech::facePanelToCamera() const {
    const Camera* cam = Camera::main();
    if (!panel_ || !cam) return;
    const Vec3 away = panel_->position() - cam->transform().position();
    if (glm::length(away) > 1e-5f) panel_->setRotation(math::lookRotation(away));
}

void CinematicSpeech::moveToHead() const {
    if (!head_) return;
    const Vec3 at = head_->position() + math::kUp * kLineAboveHead;
    const Camera* camera = Camera::main();
    const Vec3 toCamera = camera ? camera->transform().position() - at : Vec3(0);
    const float far = glm::length(toCamera);
    const Vec3 line = far > kLineTowardsCamera ? at + toCamera * (kLineTowardsCamera / far) : at;
    moveTo(camera ? clearOfHead(*camera, line) : line);
}

// Seen from above (the game view), a line brought towards the camera drops over the head on
// the screen: it is raised until its lower edge, at its full size, shows above the head's top.
Vec3 CinematicSpeech::clearOfHead(const Camera& camera, Vec3 line) const {
    auto* rect = panel_ ? panel_->gameObject().getComponent<RectTransform>() : nullptr;
    const float half = rect ? rect->rect().size.y * 0.5f * kPanelScale : 0.0f;
    const float headTop = camera.worldToScreenPoint(head_->position() + math::kUp * kHeadTop).y;
    for (int i = 0; i < kClearSteps; ++i) {
        if (camera.worldToScreenPoint(line - math::kUp * half).y >= headTop) break;
        line += math::kUp * kClearStep;
    }
    return line;
}

void CinematicSpeech::moveToHead(float upward) const {
    // A step that gives no height keeps the head: the root itself is on the floor.
    if (!head_ || !root_ || upward <= 0) return moveToHead();
    const Vec3 root = root_->position();
    if (head_->position().y - root.y >= kLyingHeadHeight) return moveToHead();
    moveTo(root + math::kUp * upward);
}

void CinematicSpeech::moveTo(const Vec3& world) const {
    if (canvas_) canvas_->setPosition(world);
}

// The panel grows taller for a line of more rows than it was made for (its bubble and shadow
// with it), so the text always stays inside it; a short line gives it back its own height.
void CinematicSpeech::setLine(std::string_view line) const {
    if (!text_) return;
    text_->setText(std::string(line));
    auto* box = text_->gameObject().getComponent<RectTransform>();
    auto* panel = panel_ ? panel_->gameObject().getComponent<RectTransform>() : nullptr;
    if (!box || !panel) return;
    const float rows = float(text_->runs().size());
    const float needed = rows * TextLayout::lineHeight(text_->fontSize(), text_->lineSpacing());
    const float margin = panel->rect().size.y - box->rect().size.y;
    const float height = std::max(kPanelHeight, needed + margin);
    for (Transform* part :
         {panel_.get(), ChildPath::find(canvas_.get(), SpeechPaths::kCharacterPanelShadow)})
        if (auto* r = part ? part->gameObject().getComponent<RectTransform>() : nullptr)
            r->setSizeDelta({r->sizeDelta().x, height});
}

Tween CinematicSpeech::scalePanel(float scale, float seconds, float delay) const {
    return scaleOrWait(panel_.get(), scale, seconds, delay);
}

void CinematicSpeech::setPanelRotation(const Vec3& eulerDegrees) const {
    if (panel_) panel_->setLocalEulerAngles(eulerDegrees);
}

void CinematicSpeech::showEmoji() const {
    popEmoji(emoji_.get(), 0.65f, 90, 10);
}

void CinematicSpeech::placeBalloon(const Vec3& world) const {
    const Camera* cam = Camera::main();
    if (!balloon_ || !cam) return;
    const Vec3 screen = cam->worldToScreenPoint(world);
    balloon_->setPosition(Vec3(screen.x, screen.y, 0));
}

void CinematicSpeech::setBalloonLine(std::string_view line) const {
    if (balloonText_) balloonText_->setText(std::string(line));
}

Tween CinematicSpeech::scaleBalloon(float scale, float seconds, float delay) const {
    return scaleOrWait(balloon_.get(), scale, seconds, delay);
}

void CinematicSpeech::showBalloonEmoji() const {
    popEmoji(balloonEmoji_.get(), 1.5f, 20, 5);
}

// Without the object the timeline must still go on: an empty timer of the same length stands
// in, so completion callbacks (the reply, the hand-over) still come on time.
Tween CinematicSpeech::scaleOrWait(Transform* target, float scale, float seconds,
                                   float delay) const {
    Tween t = target ? tween::scaleTo(*target, scale, seconds)
                     : tween::virtualFloat(0, 1, seconds, nullptr);
    t.setDelay(delay);
    if (!target && owner_) t.setTarget(*owner_);
    return t;
}

}  // namespace snoozle
