#pragma once

namespace snoozle {

/// The character's speech canvas and the people's speech balloon, by child index. The level
/// interface (UIManager) holds both and declares these paths, so the scene checker reports a
/// canvas or balloon that lacks one; the cinematics and the interface walk them.
class SpeechPaths {
  public:
    /// Below the character's speech canvas: the panel, its shadow, the line (Text) and the
    /// emoji.
    static constexpr const char* kCharacterPanel = "0";
    static constexpr const char* kCharacterPanelShadow = "0/0";
    static constexpr const char* kCharacterLine = "0/2";
    static constexpr const char* kCharacterEmoji = "0/3";
    /// Below the speech balloon: its line (Text).
    static constexpr const char* kBalloonLine = "0";
};

}  // namespace snoozle
