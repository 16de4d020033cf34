#include "character/CharacterSeams.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {

// The bodies of the stand-ins are empty on purpose (see the header and
// docs/character-control.md). The two steps that mark the start of play post their name, so
// scripts can see them reached with or without a level interface in the scene.
void CharacterSeams::levelStarted() {}
void CharacterSeams::startGameUI() {
    EventTrace::post("UIManager.StartGameUI");
    if (UIManager::instance) UIManager::instance->StartGameUI();
}
void CharacterSeams::markGameStarted() {
    EventTrace::post("UIManager.gameStarted");
    UIManager* ui = UIManager::instance.get();
    if (!ui) return;
    ui->OpenCloseREstartButton(true);
    CanvasPaths::setActive(ui->gameCanvas.get(), CanvasPaths::kCoinCounter, false);
    CanvasPaths::setActive(ui->gameCanvas.get(), CanvasPaths::kLevelGardenButton, false);
    ui->gameStarted = true;
}
void CharacterSeams::familyPhotoGrab(int) {}
void CharacterSeams::openEvidenceUI() {}
void CharacterSeams::closeEvidenceUI(GameObject&) {}
void CharacterSeams::openGuiltyUI() {}
Transform* CharacterSeams::maskLabelCanvas() {
    return nullptr;
}
// The line's text is child 2 of the speech panel, the character canvas's first child.
Text* CharacterSeams::speechText() {
    UIManager* ui = UIManager::instance.get();
    Canvas* canvas = ui ? ui->snoozleCharacterCanvas.get() : nullptr;
    Transform* line = canvas ? CanvasPaths::find(canvas->transform(), "0/2") : nullptr;
    return line ? line->gameObject().getComponent<Text>() : nullptr;
}
Transform* CharacterSeams::gameCanvas() {
    UIManager* ui = UIManager::instance.get();
    return ui && ui->gameCanvas ? &ui->gameCanvas->transform() : nullptr;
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
