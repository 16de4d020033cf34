/*
 * Routes feedback requests to the static haptic and sound helpers and plays named one-shots
 * through one audio source. A single table links each sound name to its clip field, serving both
 * the scene description and the lookup at play time. Win, lose and button events enter through
 * small handlers that use the same named path as outside callers.
 */
#include "feedback/FeedbackManager.hpp"

#include <utility>

#include "core/EventManager.hpp"
#include "feedback/HapticManager.hpp"
#include "feedback/SoundManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"

namespace snoozle {

SNOOZLE_REGISTER(FeedbackManager);

namespace {
using Clip = AssetRef FeedbackManager::*;
// The sound names the port and the scripts use, each with its clip field.
constexpr std::pair<std::string_view, Clip> kSounds[] = {
    {"grab", &FeedbackManager::grab},     {"letGo", &FeedbackManager::letGo},
    {"hit", &FeedbackManager::hit},       {"throw", &FeedbackManager::throwing},
    {"win", &FeedbackManager::win},       {"lose", &FeedbackManager::lose},
    {"coins", &FeedbackManager::coins},   {"button", &FeedbackManager::button},
    {"whoosh", &FeedbackManager::whoosh},
};
}  // namespace

// The table's names double as scene field names, so renaming an entry changes both the scene key
// and the name callers pass to PlayOneShot.
void FeedbackManager::describe(TypeBuilder<FeedbackManager>& b) {
    for (const auto& [name, clip] : kSounds)
        b.field(std::string(name), clip);
    b.method("PlayOneShot", &FeedbackManager::PlayOneShot);
}

void FeedbackManager::onCreate() {
    Port<Feedback>::claim(*this, *this);
    source_ = gameObject().getComponent<AudioSource>();
    if (!source_) {
        AudioSource& added = gameObject().addComponent<AudioSource>();
        // Only a source added here has play-on-awake turned off; one already on the object keeps
        // its scene settings.
        added.setPlayOnAwake(false);
        source_ = &added;
    }
    subscribe();
}

void FeedbackManager::onEnable() {
    subscribe();
}

void FeedbackManager::subscribe() {
    // Both onCreate and onEnable come here, so this check keeps a handler from being added twice,
    // which would play each win, loss or click sound twice. After onDisable empties the list, the
    // next enable fills it again.
    if (!subscriptions_.empty()) return;
    subscriptions_.add<&FeedbackManager::WinSound>(EventManager::OnWin, this);
    subscriptions_.add<&FeedbackManager::LoseSound>(EventManager::OnLose, this);
    subscriptions_.add<&FeedbackManager::ButtonSound>(Button::anyClicked, this);
}

void FeedbackManager::onDisable() {
    subscriptions_.dropAll();
}

void FeedbackManager::ButtonSound() {
    PlayOneShot("button");
}

// Matches the exact, case-sensitive name and returns the address of this instance's own field, so
// a clip replaced by scene data is the one played. The pointer is valid only as long as this
// manager.
const AssetRef* FeedbackManager::clipNamed(std::string_view sound) const {
    for (const auto& [name, clip] : kSounds)
        if (name == sound) return &(this->*clip);
    return nullptr;
}

void FeedbackManager::PlayOneShot(std::string_view sound) {
    const AssetRef* clip = clipNamed(sound);
    if (!clip) {
        Log::problem("FeedbackManager: no sound named \"" + std::string(sound) + "\"");
        return;
    }
    // A known name with no live source is silently skipped; only an unknown name is logged.
    if (source_) SoundManager::PlaySound(*source_, *clip);
}

void FeedbackManager::PlaySound(AudioSource& source, const AssetRef& clip) {
    SoundManager::PlaySound(source, clip);
}

// The level's end already thumps (HeavyVibration), so a win and a loss are heard only.
void FeedbackManager::WinSound() {
    PlayOneShot("win");
}

void FeedbackManager::LoseSound() {
    PlayOneShot("lose");
}

void FeedbackManager::SoftVibration() {
    HapticManager::SoftVibration();
}
void FeedbackManager::WarningVibration() {
    HapticManager::WarningVibration();
}
void FeedbackManager::HeavyVibration() {
    HapticManager::HeavyVibration();
}
void FeedbackManager::FailureVibration() {
    HapticManager::FailVibration();
}
void FeedbackManager::LightVibration() {
    HapticManager::LightVibration();
}
void FeedbackManager::MediumVibration() {
    HapticManager::MediumVibration();
}
void FeedbackManager::SelectionVibration() {
    HapticManager::SelectionVibration();
}
void FeedbackManager::ContinuousVibration(float intensity, float sharpness, float seconds) {
    HapticManager::ContiniousVibrations(intensity, sharpness, seconds);
}

}  // namespace snoozle
