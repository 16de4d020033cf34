/*
 * Plays the level-end pay-out as two independent groups of tweens begun together by start. One
 * counts the coin counter up and then runs the credited callback; the other bursts the coin and
 * hammer icons out and sends them to the counter one after another. Parts missing from the canvas
 * are skipped, and the credited callback does not depend on the icons.
 */
#include "economy/CoinPayout.hpp"

#include <random>
#include <string>

#include "core/ChildPath.hpp"
#include "core/ports/Feedback.hpp"
#include "economy/EconomyPaths.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/AccessorTweens.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

// Icon scale at the end of a coin's flight; on landing the coin is set to 0 and so vanishes.
constexpr float kFlyScale = 0.2f;
constexpr float kPulse = 1.2f;

Text* textAt(Transform* root, const char* path) {
    Transform* t = ChildPath::find(root, path);
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

// A whole number drawn uniformly from -100 to 99 for each burst offset.
int burstOffset() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(-100, 99)(random);
}

// The icon bursts out by a random offset and grows to full size.
void burst(Transform& icon) {
    if (auto* rect = icon.gameObject().getComponent<RectTransform>()) {
        const Vec2 from = rect->anchoredPosition();
        tween::anchorPosTo(*rect, from + Vec2(float(burstOffset()), float(burstOffset())),
                           CoinPayout::kBurstSeconds);
    }
    tween::scaleTo(icon, 1.0f, CoinPayout::kBurstSeconds);
}

// The counter icon swells to 1.2 times its size and settles back.
void pulse(Transform& icon, float scale) {
    // The icon may be destroyed before the swell completes, so the callback holds a Ref and checks
    // it. One pulse lasts 0.05 + 0.075 + 0.05 = 0.175 seconds.
    Ref<Transform> ref(icon);
    tween::scaleTo(icon, kPulse * scale, 0.05f).onComplete([ref, scale] {
        if (ref) tween::scaleTo(*ref, scale, 0.05f).setDelay(0.075f);
    });
}

}  // namespace

void CoinPayout::start(const Object& owner, Transform* canvas, int fromCoins, int coins,
                       std::function<void()> credited) {
    if (Text* amount = textAt(canvas, EconomyPaths::kPayoutCoinAmount))
        amount->setText(std::to_string(coins));
    countUp(owner, canvas, fromCoins, coins, std::move(credited));
    flyIcons(canvas);
}

void CoinPayout::countUp(const Object& owner, Transform* canvas, int fromCoins, int coins,
                         std::function<void()> credited) {
    Ref<Text> counter(textAt(canvas, EconomyPaths::kCounterCoinTextFull));
    // Paying 300 on top of 100 runs the text from 100 to 400, with fractions cut off by the int
    // cast. With a 0.5 second delay and a 1 second count, credited runs about 1.5 seconds after
    // the start, even when there is no counter text to update.
    tween::virtualFloat(float(fromCoins), float(fromCoins) + float(coins), kCountSeconds,
                        [counter](float v) {
                            if (counter) counter->setText(std::to_string(int(v)));
                        })
        .setDelay(kCountDelay)
        .setTarget(owner)
        .onComplete(std::move(credited));
}

void CoinPayout::flyIcons(Transform* canvas) {
    Transform* coins = ChildPath::find(canvas, EconomyPaths::kPayoutCoinIcons);
    Transform* hammers = ChildPath::find(canvas, EconomyPaths::kPayoutHammerIcons);
    Transform* coinTarget = ChildPath::find(canvas, EconomyPaths::kCounterCoinIconFull);
    Transform* hammerTarget = ChildPath::find(canvas, EconomyPaths::kCounterHammerIconFull);
    // Coins lead the whole effect: without their icons or their target the hammers do not fly
    // either.
    if (!coins || !coinTarget) return;
    Ref<Transform> coinGoal(coinTarget), hammerGoal(hammerTarget);
    for (int i = 0; i < coins->childCount(); ++i) {
        Ref<Transform> coin(coins->child(i));
        // Hammer i travels with coin i, so hammers beyond the number of coins stay still and
        // surplus coins fly alone.
        Ref<Transform> hammer(hammers && i < hammers->childCount() ? &hammers->child(i) : nullptr);
        burst(*coin);
        if (hammer) burst(*hammer);
        // Each icon waits for the burst to end, then leaves 0.1 seconds after the one before it:
        // icon 3 leaves at 0.8 seconds and lands at 1.05.
        const float delay = kBurstSeconds + kFlyStagger * float(i);
        tween::moveTo(*coin, coinTarget->position(), kFlySeconds).setDelay(delay);
        if (hammer && hammerTarget)
            tween::moveTo(*hammer, hammerTarget->position(), kFlySeconds).setDelay(delay);
        // This tween's completion stands for the landing of the pair, since the coin's move, the
        // hammer's move and this shrink share one delay and duration.
        tween::scaleTo(*coin, kFlyScale, kFlySeconds)
            .setDelay(delay)
            .onComplete([coin, hammer, coinGoal, hammerGoal] {
                if (coin) coin->setLocalScale(Vec3(0.0f));
                if (hammer) hammer->setLocalScale(Vec3(0.0f));
                if (!coinGoal) return;
                Feedback::get().PlayOneShot("coins");  // one clink per coin landing
                const float s = coinGoal->localScale().x;
                pulse(*coinGoal, s);
                if (hammerGoal) pulse(*hammerGoal, s);
            });
    }
}

}  // namespace snoozle
