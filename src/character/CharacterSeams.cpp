#include "character/CharacterSeams.hpp"

#include "platform/trace/EventTrace.hpp"

namespace snoozle {

// The bodies are empty on purpose (see the header and docs/character-control.md). The two
// steps that mark the start of play post their stand-in name, so scripts can see them reached.
void CharacterSeams::levelStarted() {}
void CharacterSeams::startOpeningCinematic(SnoozleCharacter&) {}
void CharacterSeams::cinematicUpdate(SnoozleCharacter&) {}
void CharacterSeams::actionCinematic(SnoozleCharacter&, int) {}
void CharacterSeams::startGameUI() {
    EventTrace::post("UIManager.StartGameUI");
}
void CharacterSeams::markGameStarted() {
    EventTrace::post("UIManager.gameStarted");
}
void CharacterSeams::familyPhotoGrab(int) {}
void CharacterSeams::openEvidenceUI() {}
void CharacterSeams::closeEvidenceUI(GameObject&) {}
void CharacterSeams::openGuiltyUI() {}
Transform* CharacterSeams::maskLabelCanvas() {
    return nullptr;
}
Transform* CharacterSeams::speechText() {
    return nullptr;
}
Transform* CharacterSeams::gameCanvas() {
    return nullptr;
}
void CharacterSeams::callEndLevel() {}
bool CharacterSeams::throwObjectAllowed(GameObject&) {
    return false;
}
void CharacterSeams::disableObstacleInteraction(GameObject&) {}
void CharacterSeams::hidePlantOnboarding(GameObject&) {}
void CharacterSeams::releaseBoundInteraction(PlayerController&, int) {}
void CharacterSeams::allowInteractionPartChange(PlayerController&) {}
void CharacterSeams::fightHappens(PlayerController&) {}
void CharacterSeams::agentGunDetect(PlayerController&) {}
int CharacterSeams::animationClampIndex(GameObject*) {
    return 0;
}
CharacterABFlags CharacterSeams::abFlags() {
    return {};
}
void CharacterSeams::softVibration() {}
void CharacterSeams::warningVibration() {}

}  // namespace snoozle
