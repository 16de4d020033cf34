#pragma once
#include <string_view>

namespace snoozle {

class GameObject;
class Transform;

/// The game canvas is one fixed hierarchy that the level interface and the store address by
/// child index. These are its paths (child indices from the canvas root, see docs/ui.md).
class CanvasPaths {
  public:
    static constexpr const char* kSkinPopUp = "1/0";
    static constexpr const char* kInGameHud = "2";
    static constexpr const char* kSkipCinematicButton = "2/0/1/0";
    static constexpr const char* kLevelLabel = "2/1";
    static constexpr const char* kLevelBadge = "2/1/3";
    static constexpr const char* kLevelText = "2/1/3/1/0/0";
    static constexpr const char* kWinScreen = "2/2";
    static constexpr const char* kWinContinueButton = "2/2/0/1";
    static constexpr const char* kLoseScreen = "2/3";
    static constexpr const char* kProgressBar = "2/4";
    static constexpr const char* kSpeechBalloon = "2/6";
    static constexpr const char* kOnboardingHand = "2/7";
    static constexpr const char* kRestartGroup = "2/8";
    static constexpr const char* kRestartPanel = "2/8/0";
    static constexpr const char* kRestartButton = "2/8/0/0";
    static constexpr const char* kStoreCanvas = "3";
    static constexpr const char* kCoinCounter = "4";
    static constexpr const char* kMenuButtons = "5";
    static constexpr const char* kSkipLevelButton = "6/0";
    static constexpr const char* kLevelGardenButton = "6/1";
    static constexpr const char* kTapToStart = "7";
    static constexpr const char* kGardenPanel = "8";
    static constexpr const char* kSubLevelPanel = "2/5";
    static constexpr const char* kDebugLevelJump = "5/2";
    /// The win screen's panel, below the win screen (UIManager.winGameUI, not the game canvas).
    static constexpr const char* kWinScreenPanel = "0";

    /// The element at a path of child indices below root ("" is root itself), or nullptr when
    /// some index is missing or the path is not a list of numbers.
    static Transform* find(Transform& root, std::string_view path);
    /// The same, below a game object that may be null.
    static Transform* find(const GameObject* root, std::string_view path);
    /// Shows or hides the element at path, when it exists.
    static void setActive(const GameObject* root, std::string_view path, bool on);
};

}  // namespace snoozle
