/*
 * Gates one-shot sounds: PlaySound asks allowed() on each call, and nothing is cached between the
 * two.
 */
#include "feedback/SoundManager.hpp"

#include "core/Progress.hpp"
#include "platform/audio/AudioSource.hpp"

namespace snoozle {

bool SoundManager::allowed() {
    return Progress::current().soundOn();
}

void SoundManager::PlaySound(AudioSource& source, const AssetRef& clip) {
    if (allowed()) source.playOneShot(clip);
}

}  // namespace snoozle
