/*
 * Runs one decoration spot: stored progress is loaded and clamped, its look is shown, and each tap
 * on its button moves hammers from the balance into the current stage. A partial payment updates
 * the label and fill; a full one advances decorUpgradeIndex, swaps the look and, after a pause,
 * readies the button for the next stage. The stage index, the hammers in the stage and the fill
 * are held in fields and also written to Progress under decorName. The index runs from 0 to the
 * number of costs, where the top value means finished, while val stays on a real cost entry.
 */
#include "economy/DecorationController.hpp"

#include <algorithm>
#include <numeric>

#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "economy/DecorationPaths.hpp"
#include "economy/StoreManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

int balance() {
    return Progress::current().hammers();
}
// Through the store when the scene has one, so that the hammer counter shows the new balance.
void spend(int hammers) {
    if (StoreManager* store = StoreManager::instance.get()) return store->SpendHammer(hammers);
    Progress progress = Progress::current();
    progress.setHammers(progress.hammers() - hammers);
}

void showGraphic(Graphic* g, bool on) {
    if (g) g->setEnabled(on);
}

}  // namespace

SNOOZLE_REGISTER(DecorationController);

void DecorationController::describe(TypeBuilder<DecorationController>& b) {
    using C = DecorationController;
    // The names are matched to enumerators, so keep both lists in step. Progress fields such as
    // decorUpgradeIndex and collectedHammer are left out of the scene fields because LoadStored
    // fills them from the save.
    b.enumNames<Decor>({"Decor1", "Decor2", "Decor3", "Decor4", "BeachDecor1", "BeachDecor2",
                        "BeachDecor3", "BeachDecor4"})
        .enumNames<EnvironmentType>({"None", "Garden", "Beach"})
        .field("decorName", &C::decorName)
        .field("environmentType", &C::environmentType)
        .field("decorations", &C::decorations)
        .field("hammerToUpgradeLevelbyBlevel", &C::hammerToUpgradeLevelbyBlevel)
        .field("upgradeParticle", &C::upgradeParticle);
}

// Loading comes first because the look is picked by decorUpgradeIndex.
void DecorationController::onStart() {
    LoadStored();
    SetDecorOnStart();
}

// A save written by another build or damaged on disk may hold any number: the spot shows the
// nearest stage it has, so a bad key can neither crash the garden nor hand out free stages.
void DecorationController::LoadStored() {
    const Progress progress = Progress::current();
    const int stages = int(hammerToUpgradeLevelbyBlevel.size());
    const int storedIndex = progress.decorIndex(decorName);
    // The upper bound is the number of stages, not the last index, because a finished spot stores
    // that value. With costs 10, 20, 30 a stored 7 becomes 3, and val becomes 2.
    decorUpgradeIndex = std::clamp(storedIndex, 0, stages);
    val = std::min(decorUpgradeIndex, std::max(stages - 1, 0));
    const int storedHammers = progress.hammerIndex(decorName);
    // Needs val to be set already, since currentCost looks up the cost through it.
    collectedHammer = std::clamp(storedHammers, 0, currentCost());
    fillAmount = std::clamp(progress.fillAmount(decorName), 0.0f, 1.0f);
    if (storedIndex != decorUpgradeIndex || storedHammers != collectedHammer)
        Log::write("DecorationController '" + name() + "': stored stage " +
                   std::to_string(storedIndex) + " with " + std::to_string(storedHammers) +
                   " hammers is outside its " + std::to_string(stages) + " stages; showing stage " +
                   std::to_string(decorUpgradeIndex));
    onStartRefreshPending = true;
}

void DecorationController::SetDecorOnStart() {
    if (decorations.empty()) return;
    // The last look also serves any stage beyond the end of the list.
    const size_t look = std::min<size_t>(size_t(decorUpgradeIndex), decorations.size() - 1);
    showLook(decorations[look], 0);
}

// Opening runs before closing, so an object named in both lists ends up hidden. Closed objects are
// left at scale 0, which lets a later timed opening grow them from nothing; with growSeconds at 0
// the opened ones take full size at once.
void DecorationController::showLook(const DecorationOptions& look, float growSeconds) {
    for (const Ref<GameObject>& go : look.openinDecors) {
        if (!go) continue;
        go->setActive(true);
        if (growSeconds > 0)
            tween::scaleTo(go->transform(), 1.0f, growSeconds);
        else
            go->transform().setLocalScale(Vec3(1, 1, 1));
    }
    for (const Ref<GameObject>& go : look.closingDecors) {
        if (!go) continue;
        go->transform().setLocalScale(Vec3(0, 0, 0));
        go->setActive(false);
    }
}

int DecorationController::currentCost() const {
    if (hammerToUpgradeLevelbyBlevel.empty()) return 0;
    const int last = int(hammerToUpgradeLevelbyBlevel.size()) - 1;
    return hammerToUpgradeLevelbyBlevel[size_t(std::clamp(val, 0, last))];
}

int DecorationController::childCount() const {
    return transform().childCount();
}

std::string DecorationController::countText(int collected, int cost) {
    return std::to_string(collected) + " / " + std::to_string(cost);
}

Text* DecorationController::countLabel(Button& button) {
    Transform* t = ChildPath::find(button.transform(), DecorationPaths::kCountText);
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

Image* DecorationController::fillImage(Button& button) {
    Transform* t = ChildPath::find(button.transform(), DecorationPaths::kFillImage);
    return t ? t->gameObject().getComponent<Image>() : nullptr;
}

// A tap pours in as much as the stage still needs or the balance holds, whichever is less, and
// never spills into the next stage. With cost 20 and 5 collected, a balance of 7 gives 12 / 20 and
// a fill of 0.6; a balance of 40 spends 15 and completes the stage.
void DecorationController::IncreaseDecor(Button& button) {
    const int hammers = balance();
    const int cost = currentCost();
    // Also covers a spot without costs, where currentCost is 0, and keeps the division below from
    // dividing by zero.
    if (hammers <= 0 || cost <= 0) return;
    const int needed = cost - collectedHammer;
    Progress progress = Progress::current();
    if (hammers < needed) {
        spend(hammers);
        collectedHammer += hammers;
        progress.setHammerIndex(decorName, collectedHammer);
        SetButtonParameters(button);
        // Comes after SetButtonParameters, whose first refresh may paint the older stored fill;
        // this sets the true ratio and stores it.
        ChangeFillAmount(button, float(collectedHammer) / float(cost));
        return;
    }
    spend(needed);
    collectedHammer = cost;
    progress.setHammerIndex(decorName, collectedHammer);
    SetButtonParameters(button);
    completeStage(button);
}

// With K costs the object has K + 2 children, so children - 2 is the finished index K. For K = 3,
// reaching 1 or 2 shows a new look and resets the button later, reaching 3 shows the last look and
// hides the button, and 4 is brought back to 3.
void DecorationController::completeStage(Button& button) {
    ++decorUpgradeIndex;
    const int children = childCount();
    if (decorUpgradeIndex > children - 2) {
        button.setInteractable(false);
        decorUpgradeIndex = children - 2;
        Progress::current().setDecorIndex(decorName, decorUpgradeIndex);
        return;
    }
    ChangeDecor();
    if (decorUpgradeIndex > children - 3) {
        button.gameObject().setActive(false);
        return;
    }
    // The full fill shows for a moment; a second tap must not pour into the finished stage.
    button.setInteractable(false);
    startRoutine(resetButtonLater(this, Ref<Button>(button)));
}

// The button is held by Ref because it may be destroyed during the wait.
Routine DecorationController::resetButtonLater(DecorationController* self, Ref<Button> button) {
    co_await WaitSeconds{kNextStageSeconds};
    if (!button) co_return;
    // Clearing the fill before the refresh means that either source SetButtonParameters may use
    // for it gives 0. The label then moves on to the new stage, for example from 10 / 10 to 0 /
    // 20.
    self->ChangeFillAmount(*button, 0);
    self->SetButtonParameters(*button);
    button->setInteractable(true);
}

void DecorationController::SetButtonParameters(Button& button) {
    button.setEnabled(true);
    Text* label = countLabel(button);
    Image* fill = fillImage(button);
    const int stages = int(hammerToUpgradeLevelbyBlevel.size());
    // Without costs there is nothing to show, and back() below needs a non-empty list.
    if (stages == 0) return;
    const int cost = decorUpgradeIndex < stages - 1
                         ? hammerToUpgradeLevelbyBlevel[size_t(decorUpgradeIndex)]
                         : hammerToUpgradeLevelbyBlevel.back();
    // Matches the last stage as soon as it is paid in full, before completeStage raises the index,
    // as well as a finished spot loaded from the save.
    if (decorUpgradeIndex >= stages - 1 && collectedHammer >= cost) {
        button.setEnabled(false);
        showGraphic(button.gameObject().getComponent<Image>(), false);
        showGraphic(label, false);
        showGraphic(fill, false);
        // A finished spot shows no button at all (its hammer icon included).
        button.gameObject().setActive(false);
        return;
    }
    if (label) label->setText(countText(collectedHammer, cost));
    // The first refresh after loading uses the stored fill; later ones work it out from the
    // hammers.
    const float shown = onStartRefreshPending ? fillAmount : float(collectedHammer) / float(cost);
    onStartRefreshPending = false;
    if (fill) fill->setFillAmount(shown);
}

void DecorationController::ChangeFillAmount(Button& button, float fillValue) {
    fillAmount = fillValue;
    if (Image* fill = fillImage(button)) fill->setFillAmount(fillValue);
    Progress::current().setFillAmount(decorName, fillValue);
}

void DecorationController::SetFillAmountOnStart(Button& button) {
    if (Image* fill = fillImage(button)) fill->setFillAmount(fillAmount);
}

void DecorationController::ChangeDecor() {
    if (upgradeParticle) upgradeParticle->play();
    if (!decorations.empty())
        showLook(decorations[std::min<size_t>(size_t(decorUpgradeIndex), decorations.size() - 1)],
                 kStageChangeSeconds);
    Progress progress = Progress::current();
    progress.setDecorIndex(decorName, decorUpgradeIndex);
    const int stages = int(hammerToUpgradeLevelbyBlevel.size());
    // A new stage starts with no hammers. After the last one the full final cost is stored
    // instead, so that on the next load SetButtonParameters finds the spot paid up and hides its
    // button.
    if (decorUpgradeIndex < stages) {
        collectedHammer = 0;
        progress.setHammerIndex(decorName, 0);
    } else {
        progress.setHammerIndex(decorName, currentCost());
    }
    val = std::min(decorUpgradeIndex, std::max(stages - 1, 0));
}

int DecorationController::TotalSpentHammerOnDecoraition() const {
    const int stages = int(hammerToUpgradeLevelbyBlevel.size());
    const int done = std::clamp(decorUpgradeIndex, 0, stages);
    const int completed = std::accumulate(hammerToUpgradeLevelbyBlevel.begin(),
                                          hammerToUpgradeLevelbyBlevel.begin() + done, 0);
    // In a finished spot collectedHammer still holds the last cost, which the sum already
    // includes. With costs 10, 20, 30, stage 1 with 5 hammers gives 15, and stage 3 gives 60
    // rather than 90.
    return done >= stages ? completed : completed + collectedHammer;
}

}  // namespace snoozle
