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
Text* CharacterSeams::speechText() {
    return nullptr;
}
Transform* CharacterSeams::gameCanvas() {
    return nullptr;
}
void CharacterSeams::hidePlantOnboarding(GameObject&) {}
void CharacterSeams::agentGunDetect(PlayerController&) {}
int CharacterSeams::animationClampIndex(GameObject*) {
    return 0;
}
CharacterABFlags CharacterSeams::abFlags() {
    return {};
}
bool CharacterSeams::improvedControlls(bool sceneValue) {
    return sceneValue;
}
void CharacterSeams::startDancePoses(SnoozleCharacter&) {}
void CharacterSeams::startPoseManagers(SnoozleCharacter&) {}
void CharacterSeams::dodgeAimCheck(SnoozleCharacter&) {}
void CharacterSeams::characterHitInteraction(SnoozleCharacter&, Collider&) {}
void CharacterSeams::poseBehavior(SnoozleCharacter&, Collider&) {}
void CharacterSeams::softVibration() {}
void CharacterSeams::warningVibration() {}

}  // namespace snoozle
