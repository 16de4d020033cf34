/*
 * Splits the level interface into two layers. The non-virtual entry points post a fixed
 * "UIManager" line and then call a virtual operation, which a claiming service overrides. The
 * defaults below them serve scenes without an interface: actions post a "LevelInterface" line,
 * while queries answer nullptr or false without posting.
 */
#include "core/ports/LevelInterface.hpp"

#include <string>

#include "core/ports/PortTrace.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {
constexpr std::string_view kName = "LevelInterface";
}

// Without an interface this leaves two lines, "UIManager.StartGameUI" and then
// "LevelInterface.StartGameUI". The first is posted here, not in the virtual, so an override
// cannot lose it.
void LevelInterface::HandOverToPlayer() {
    EventTrace::post("UIManager.StartGameUI");
    StartGameUI();
}
void LevelInterface::FirstGrab() {
    EventTrace::post("UIManager.gameStarted");
    MarkGameStarted();
}
// The spoken text appears only in this line; the default ShowPersonLine drops it.
void LevelInterface::PersonSays(Transform& speaker, std::string_view text, float seconds) {
    EventTrace::post("UIManager.personSays " + std::string(text));
    ShowPersonLine(speaker, text, seconds);
}

void LevelInterface::StartGameUI() {
    port::trace(kName, "StartGameUI");
}
void LevelInterface::LetTimerCount() {
    port::trace(kName, "LetTimerCount");
}
void LevelInterface::MarkGameStarted() {
    port::trace(kName, "MarkGameStarted");
}
void LevelInterface::MarkLevelFinished() {
    port::trace(kName, "MarkLevelFinished");
}
void LevelInterface::ToNextLevel() {
    port::trace(kName, "ToNextLevel");
}
void LevelInterface::ShowPersonLine(Transform&, std::string_view, float) {
    port::trace(kName, "ShowPersonLine");
}
// Callers must test for nullptr before walking to the canvas's children.
Transform* LevelInterface::CharacterSpeechCanvas() {
    return nullptr;
}
Transform* LevelInterface::CinematicSpeechBalloon() {
    return nullptr;
}
Text* LevelInterface::CharacterLineText() {
    return nullptr;
}
Transform* LevelInterface::GameCanvas() {
    return nullptr;
}
// Does nothing and posts nothing, as there is no balloon to move.
void LevelInterface::PlaceBalloonOver(const Vec3&) {}
void LevelInterface::FamilyPhotoGrab(int) {
    port::trace(kName, "FamilyPhotoGrab");
}
void LevelInterface::OpenEvidenceUI() {
    port::trace(kName, "OpenEvidenceUI");
}
void LevelInterface::CloseEvidenceUI(GameObject&) {
    port::trace(kName, "CloseEvidenceUI");
}
void LevelInterface::OpenGuiltyUI() {
    port::trace(kName, "OpenGuiltyUI");
}
Transform* LevelInterface::MaskLabelCanvas() {
    return nullptr;
}
bool LevelInterface::GameFinished() {
    return false;
}
void LevelInterface::AfterInterstitial() {
    port::trace(kName, "AfterInterstitial");
}
void LevelInterface::CloseWinGameUI() {
    port::trace(kName, "CloseWinGameUI");
}
bool LevelInterface::GameStarted() {
    return false;
}
bool LevelInterface::LevelFinished() {
    return false;
}

}  // namespace snoozle
