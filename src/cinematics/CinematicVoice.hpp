#pragma once
#include <vector>

#include "cinematics/VoiceClip.hpp"
#include "platform/core/Ref.hpp"

namespace snoozle {

class AudioSource;
class SnoozleCharacter;

/// The voice of cinematic lines: a clip plays once on the cinematic's audio source, over what
/// it plays already (what the game's SoundManager.PlaySound does), and only while the
/// character's `playAudio` is on. An empty slot, an index past the list or a missing source
/// plays nothing.
class CinematicVoice {
  public:
    /// The voice gate of the character, played through source.
    CinematicVoice(const SnoozleCharacter& character, Ref<AudioSource> source);

    /// Plays one clip.
    void play(const VoiceClip& clip) const;
    /// Plays entry index of a clip list.
    void play(const std::vector<VoiceClip>& clips, int index) const;

  private:
    bool on_;
    Ref<AudioSource> source_;
};

}  // namespace snoozle
