#pragma once
#include <string_view>

namespace snoozle {

class ServicesSystem;

/// Keys that put the simulated services on screen from the window, so that their panels and
/// events can be tried without the game asking for them: F5 an interstitial (loaded first when
/// none is), F6 a rewarded video under the placement kPlacement, F7 the review flow, F8 the
/// banner on or off. They go through the services as the game's own calls would, so the game
/// gets every event of them. The window takes these keys only while its F3 stats show.
class WindowServiceKeys {
  public:
    /// What a key asks for.
    enum class Request { None, Interstitial, Rewarded, Review, Banner };
    /// The placement the rewarded video of F6 is shown under.
    static constexpr const char* kPlacement = "Window_Key";
    /// Stepped frames an F5 waits for its interstitial to load before it gives up.
    static constexpr int kLoadFrames = 120;
    /// The line the stats overlay shows about these keys.
    static constexpr const char* kHelp = "F5 ad  F6 video  F7 review  F8 banner";

    /// The request of a key by name (F5..F8, any case), or None.
    static Request requestOf(std::string_view key);
    /// Acts on a pressed key; false (doing nothing) when it is no service key.
    bool press(std::string_view key, ServicesSystem& services);
    /// After each stepped frame: shows the interstitial an F5 is waiting for once it has loaded.
    void afterFrame(ServicesSystem& services);
    /// Whether an F5 waits for its interstitial.
    bool waitingForInterstitial() const { return waitFrames_ > 0; }

  private:
    int waitFrames_ = 0;
};

}  // namespace snoozle
