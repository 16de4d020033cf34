#pragma once

namespace snoozle {

class AudioSource;
struct AssetRef;

/// One-shot sounds. Each play asks the stored setting "SoundOn" first (on when nothing is
/// stored), so a sound switched off in the settings tab stays silent from the next play on.
class SoundManager {
  public:
    /// Plays clip once on source, over whatever it is playing; nothing with sound off or no clip.
    static void PlaySound(AudioSource& source, const AssetRef& clip);
    /// Whether the player allows sound now.
    static bool allowed();
};

}  // namespace snoozle
