/*
 * Raises the unlock percentage of the next locked skin on the level-end pop-up and decides what
 * follows. Control runs from open through showSkin, which draws the starting state, into a delayed
 * count-up that calls writePercentage as it runs and finish when it completes. The last step
 * stores the result, then offers the unlock, offers more points for a video, or has the next level
 * loaded. Skin, target and steps travel in the callbacks, while lasting state sits in StoreManager
 * and Progress.
 */
#include "economy/SkinUnlockProgress.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "core/ports/LevelInterface.hpp"
#include "economy/EconomyPaths.hpp"
#include "economy/StoreManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

void setShown(Transform* canvas, const char* path, bool on) {
    if (Transform* t = ChildPath::find(canvas, path)) t->gameObject().setActive(on);
}

// An empty sprite name leaves the current picture in place.
void setSprite(Transform* canvas, const char* path, const std::string& sprite) {
    Transform* t = ChildPath::find(canvas, path);
    Image* image = t ? t->gameObject().getComponent<Image>() : nullptr;
    if (image && !sprite.empty()) image->setSprite(sprite);
}

// The unlock button swells and settles so that the offer catches the eye.
void pulse(Transform& button, const Object& owner) {
    // Read before the swell starts, because a running tween changes the scale that the button must
    // settle back to.
    const Vec3 scale = button.localScale();
    tween::scaleTo(button, scale * 1.2f, 0.5f).setDelay(0.25f).setEase(Ease::OutSine);
    Ref<Transform> ref(button);
    // A value tween used as a timer: the swell waits 0.25 s and lasts 0.5 s, so the settling
    // starts at 0.75 s, as the swell ends.
    tween::virtualFloat(0, 1, 0.75f, [](float) {}).setTarget(owner).onComplete([ref, scale] {
        if (ref) tween::scaleTo(*ref, scale, 0.5f).setEase(Ease::InSine);
    });
}

}  // namespace

void SkinUnlockProgress::open(StoreManager& store, int steps, int bonus) {
    Transform* canvas = store.canvas();
    store.OpenCloseNoThanksUnlockSkinLevelEndButton(true);
    setShown(canvas, EconomyPaths::kUnlockSkinLevelEndButton, false);
    setShown(canvas, EconomyPaths::kIncreaseUnlockPercentageButton, false);
    const int skin = store.SkinToUnlockIndex();
    if (Transform* balloon = LevelInterface::get().CinematicSpeechBalloon())
        balloon->gameObject().setActive(false);
    for (const Ref<GameObject>& hidden : store.objectsToCloseAtNewSkinPopUp)
        if (hidden) hidden->setActive(false);
    // Index 0 means that no skin is left, since SkinToUnlockIndex starts its search at 1.
    if (skin == 0) {
        store.WaitAndLoadNextLevel(kNextLevelWithoutSkin);
        return;
    }
    // The win screen is drawn over the pop-up's layer: sliding away it would still cover the
    // pop-up's lower buttons, so it goes at once.
    LevelInterface::get().CloseWinGameUI();
    setShown(canvas, EconomyPaths::kWinScreen, false);
    setShown(canvas, EconomyPaths::kLevelEndPopUp, true);
    const int from = store.SkinUnlockPercentage(skin);
    showSkin(store, skin, from);
    // With steps 2 and bonus 0, 90 becomes 110 and is capped to 100; the rewarded step, with steps
    // 0 and bonus 40, takes 20 to 60.
    const int to = std::min(from + 10 * steps + bonus, kFull);
    Ref<StoreManager> ref(store);
    tween::virtualFloat(float(from), float(to), kRiseSeconds,
                        [ref](float p) {
                            if (ref) writePercentage(*ref, p);
                        })
        .setDelay(kRiseDelay)
        .setTarget(store)
        .onComplete([ref, skin, to, steps] {
            if (ref) finish(*ref, skin, to, steps);
        });
}

void SkinUnlockProgress::showSkin(StoreManager& store, int skin, int percentage) {
    Transform* canvas = store.canvas();
    if (skin < int(store.skinInformationsList.size())) {
        const SkinInformation& info = store.skinInformationsList[size_t(skin)];
        setSprite(canvas, EconomyPaths::kSkinBackground, info.skinBackgroundSprite);
        setSprite(canvas, EconomyPaths::kSkinFill, info.skinFamilySprite);
        setSprite(canvas, EconomyPaths::kSkinOutline, info.skinOutlineSprite);
    }
    setShown(canvas, EconomyPaths::kEquipUnlockedSkinButton, false);
    setShown(canvas, EconomyPaths::kSkinPercentageGroup, true);
    // offerUnlock shrinks this group to zero, so its scale must be restored before it can be seen
    // again.
    if (Transform* group = ChildPath::find(canvas, EconomyPaths::kSkinPercentageGroup))
        group->setLocalScale(Vec3(1.0f));
    writePercentage(store, float(percentage));
}

// Rounds the text but not the fill: 33.6 is written as "34 %" while the image is filled to 0.336.
void SkinUnlockProgress::writePercentage(StoreManager& store, float percentage) {
    const std::string text = std::to_string(int(std::lround(percentage))) + " %";
    for (const char* path : {EconomyPaths::kSkinPercentage, EconomyPaths::kSkinPercentageEcho})
        if (Text* t = store.textAt(path)) t->setText(text);
    Transform* fill = ChildPath::find(store.canvas(), EconomyPaths::kSkinFill);
    if (Image* image = fill ? fill->gameObject().getComponent<Image>() : nullptr)
        image->setFillAmount(percentage / 100.0f);
}

void SkinUnlockProgress::finish(StoreManager& store, int skin, int percentage, int steps) {
    // Stored first because the check below reads the percentage back; the count-up itself changes
    // only the display.
    store.SetUnlockPercentage(skin, percentage);
    Transform* canvas = store.canvas();
    if (store.SkinUnlockPercentage(skin) >= kFull) {
        offerUnlock(store, skin);
        return;
    }
    setShown(canvas, EconomyPaths::kUnlockSkinLevelEndButton, false);
    // Nonzero steps mark the ordinary level end, where a video may still add points. After the
    // rewarded step the next level follows without a second offer.
    if (steps != 0) {
        setShown(canvas, EconomyPaths::kIncreaseUnlockPercentageButton, true);
        store.SetRewardedButtonAvailability();
        return;
    }
    setShown(canvas, EconomyPaths::kIncreaseUnlockPercentageButton, false);
    setShown(canvas, EconomyPaths::kNoThanksUnlockSkinButton, false);
    store.WaitAndLoadNextLevel(kNextLevelAfterReward);
}

void SkinUnlockProgress::offerUnlock(StoreManager& store, int skin) {
    Transform* canvas = store.canvas();
    if (Transform* group = ChildPath::find(canvas, EconomyPaths::kSkinPercentageGroup)) {
        Ref<GameObject> go(group->gameObject());
        tween::scaleTo(*group, 0.0f, 0.25f).onComplete([go] {
            if (go) go->setActive(false);
        });
    }
    if (Transform* unlock = ChildPath::find(canvas, EconomyPaths::kUnlockSkinLevelEndButton)) {
        unlock->gameObject().setActive(true);
        pulse(*unlock, store);
    }
    setShown(canvas, EconomyPaths::kIncreaseUnlockPercentageButton, false);
    store.SetRewardedButtonAvailability();
    // UnlockSkinReward reads this index later. Searching again with SkinToUnlockIndex would pass
    // over this skin, now at 100, and return another one or 0.
    Progress::current().setSkinToUnlock(skin);
}

}  // namespace snoozle
