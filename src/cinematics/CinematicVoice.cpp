/*
 * Plays a voice clip as a one-shot once the gate flag, the clip and the source have passed their
 * checks; the list form checks the index and then uses the single-clip form.
 */
#include "cinematics/CinematicVoice.hpp"

#include "character/SnoozleCharacter.hpp"
#include "platform/audio/AudioSource.hpp"

namespace snoozle {

// The flag is copied here, so a later change of playAudio does not reach a voice that already
// exists.
CinematicVoice::CinematicVoice(const SnoozleCharacter& character, Ref<AudioSource> source)
    : on_(character.playAudio), source_(source) {}

void CinematicVoice::play(const VoiceClip& clip) const {
    if (!on_ || clip.empty()) return;
    if (AudioSource* source = source_.get())
        source->playOneShot(static_cast<const AssetRef&>(clip));
}

void CinematicVoice::play(const std::vector<VoiceClip>& clips, int index) const {
    if (index >= 0 && size_t(index) < clips.size()) play(clips[size_t(index)]);
}

}  // namespace snoozle
