/*
 * Turns a clock reading, a level number and a snapshot of the scene into a yes or no; nothing here
 * shows an ad or stores a time, so callers bring fresh values to each question.
 */
#include "monetization/InterstitialPacing.hpp"

#include "platform/services/PublisherSdk.hpp"

namespace snoozle {

PacingNumbers PacingNumbers::fromRemote(const PublisherSdk& sdk) {
    PacingNumbers n;
    n.cooldown = sdk.remoteFloat("InterstitialCooldown", n.cooldown);
    n.midLevelCooldown = sdk.remoteFloat("MidLevelInterstitialCooldown", n.midLevelCooldown);
    n.midLevelMinLevel = sdk.remoteInt("MidLevelInterstitialMinLevel", n.midLevelMinLevel);
    n.midLevelPlaySeconds =
        sdk.remoteFloat("MidLevelInterstitialPlaySeconds", n.midLevelPlaySeconds);
    return n;
}

bool InterstitialPacing::standardAllows(double now, double lastAd, int level, bool appStoreBuild,
                                        int minLevel) const {
    if (appStoreBuild) return false;
    // The limit itself passes: with a cooldown of 20 and the last ad at 100, 119.9 is refused and
    // 120 goes on to the level test.
    if (now - lastAd < numbers.cooldown) return false;
    return level >= minLevel;
}

bool InterstitialPacing::midLevelAllows(double now, double lastAd, int level,
                                        const MidLevelState& s, bool earlyInterstitial) const {
    if (now - lastAd < numbers.midLevelCooldown || level < numbers.midLevelMinLevel) return false;
    if (!s.interstitialLoaded || !s.inGameplay || s.garden) return false;
    if (!earlyInterstitial) return true;
    // The distance must exceed its limit, while the play time may equal it: with 5 and 2, a
    // distance of 5 fails, and play begun at 40 passes from 42.
    return s.distanceToLastPoint > s.distanceFromLevelEnd &&
           now - s.playStartTime >= numbers.midLevelPlaySeconds;
}

bool InterstitialPacing::noTouchAllows(double now, const NoTouchState& s, float seconds) {
    return seconds > 0 && now - s.gamePlayStartTime >= seconds && s.cinematicFinished &&
           !s.inGameplay && !s.gameFinished;
}

}  // namespace snoozle
