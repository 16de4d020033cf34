/*
 * Forwards calls from the trigger points to the level interface and does nothing when the scene
 * has no UIManager. Both balloon lookups answer nullptr when the manager or its canvas is absent,
 * so a caller has to test the result, as personSays does.
 */
#include "interaction/HumanSeams.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/ui/Canvas.hpp"
#include "ui/SpeechBalloon.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {

// The stand-ins' bodies are empty on purpose (see the header and docs/path-and-people.md); the
// level interface's operations call UIManager::instance and do nothing without one.
void HumanSeams::closeOpenObjectsToClose() {}
void HumanSeams::markLevelFinished() {
    if (UIManager::instance) UIManager::instance->levelFinishUI = true;
}
Transform* HumanSeams::characterSpeechCanvas() {
    UIManager* ui = UIManager::instance.get();
    return ui && ui->snoozleCharacterCanvas ? &ui->snoozleCharacterCanvas->transform() : nullptr;
}
Transform* HumanSeams::cinematicSpeechBalloon() {
    UIManager* ui = UIManager::instance.get();
    return ui && ui->cinematicSpeechBaloon ? &ui->cinematicSpeechBaloon->transform() : nullptr;
}
void HumanSeams::personSays(Transform& speaker, std::string_view text, float seconds) {
    // Posted ahead of the balloon lookup, so the line reaches the trace even in a scene that
    // cannot show it.
    EventTrace::post("UIManager.personSays " + std::string(text));
    if (Transform* balloon = cinematicSpeechBalloon())
        SpeechBalloon::say(*balloon, speaker, text, seconds);
}
void HumanSeams::playSound(AudioSource&, const AssetRef&) {}
void HumanSeams::heavyVibration() {}
std::vector<Ref<GameObject>> HumanSeams::interactionLimbTargets() {
    // With an empty list, a caller's loop over the limb targets simply runs zero times.
    return {};
}

}  // namespace snoozle
