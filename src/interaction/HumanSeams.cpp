#include "interaction/HumanSeams.hpp"

#include <string>

#include "platform/trace/EventTrace.hpp"

namespace snoozle {

// The bodies are empty on purpose (see the header and docs/path-and-people.md).
void HumanSeams::endGameCinematic(SnoozleCharacter&, PlayerController&) {
    EventTrace::post("BaseCinematic.EndGameCinematic");
}
void HumanSeams::closeOpenObjectsToClose() {}
void HumanSeams::markLevelFinished() {}
Transform* HumanSeams::characterSpeechCanvas() {
    return nullptr;
}
Transform* HumanSeams::cinematicSpeechBalloon() {
    return nullptr;
}
void HumanSeams::personSays(Transform&, std::string_view text, float) {
    EventTrace::post("UIManager.personSays " + std::string(text));
}
void HumanSeams::playSound(AudioSource&, const AssetRef&) {}
void HumanSeams::heavyVibration() {}
std::vector<Ref<GameObject>> HumanSeams::interactionLimbTargets() {
    return {};
}

}  // namespace snoozle
