/*
 * Drives the garden panel from the decoration spots in the scene. start ties the screen to its
 * UIManager and queues two end-of-frame routines: one places and binds the spot buttons, the other
 * draws the tabs. A tap on a spot button goes through its listener to IncreaseDecor, then to
 * AfterDecorationTap, which may unlock the next environment and redraws the tabs. Unlock state and
 * shares are read afresh from GardenEnvironments, so the screen itself keeps just its owner and
 * the index last laid out.
 */
#include "ui/GardenScreen.hpp"

#include <cmath>

#include "character/CameraManager.hpp"
#include "character/GardenCameraMove.hpp"
#include "core/ChildPath.hpp"
#include "economy/DecorationController.hpp"
#include "economy/GardenEnvironments.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/GardenPaths.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

using Env = GardenEnvironments;
constexpr int kSpotsPerEnvironment = int(GardenPaths::kSpotButtons.size());
// Below this share the spot buttons keep their look; at it the environment is finished.
constexpr float kFinishedShare = 0.99f;

void setChildActive(Transform& parent, int index, bool on) {
    if (index < parent.childCount()) parent.child(index).gameObject().setActive(on);
}

}  // namespace

void GardenScreen::start(UIManager& owner) {
    // Set first, because SetDecorPositionsAndDelegates starts no routine without an owner and
    // bindTabButtons dereferences it.
    owner_ = Ref<UIManager>(owner);
    Port<GardenPort>::claim(owner, *this);
    Env::UnlockEnvironment(EnvironmentType::Garden);
    const int index = Env::IndexOf(Env::CurrentEnvironment());
    SetDecorPositionsAndDelegates(index);
    owner.startRoutine(tabsAtEndOfFrame(this, index));
    bindTabButtons();
}

// The routine runs on the UIManager and holds a plain pointer, so the screen must outlive it.
Routine GardenScreen::tabsAtEndOfFrame(GardenScreen* self, int index) {
    co_await EndOfFrame{};
    self->SetDecorationUI(index);
}

// The camera reaches its place during the frame, so the markers are projected at its end.
void GardenScreen::SetDecorPositionsAndDelegates(int index) {
    if (UIManager* owner = owner_.get()) owner->startRoutine(layoutAtEndOfFrame(this, index));
}

Routine GardenScreen::layoutAtEndOfFrame(GardenScreen* self, int index) {
    // The camera is looked up again after each wait, so one that disappears ends the loop; with no
    // camera the layout runs after this first wait.
    co_await EndOfFrame{};
    // The camera takes its place at the end of the first frame as well; the layout follows it.
    for (const GardenCameraMove* cam = self->camera(); cam && !cam->placed(); cam = self->camera())
        co_await EndOfFrame{};
    self->layoutNow(index);
}

void GardenScreen::layoutNow(int index) {
    UIManager* owner = owner_.get();
    if (!owner) return;
    index_ = index;
    const bool unlocked = Env::IsEnvironmentUnlocked(Env::TypeOfIndex(index));
    for (int b = 0; b < kSpotsPerEnvironment; ++b) {
        Button* button = spotButton(b);
        // Markers lie in one list, four per environment: slot 2 of environment 1 reads entry 6. A
        // slot without a button, marker or DecorationController is skipped.
        const size_t at = size_t(b + kSpotsPerEnvironment * index);
        if (!button || at >= owner->decorButtonTransforms.size()) continue;
        const Transform* marker = owner->decorButtonTransforms[at].get();
        Transform* parent = marker ? marker->parent() : nullptr;
        auto* spot = parent ? parent->gameObject().getComponent<DecorationController>() : nullptr;
        if (!spot) continue;
        placeSpotButton(*button, *spot, *marker, index);
        // Comes after placeSpotButton, which may have switched the button on.
        if (!unlocked) button->gameObject().setActive(false);
    }
    hideUnfinishedLabels();
}

void GardenScreen::placeSpotButton(Button& button, DecorationController& spot,
                                   const Transform& marker, int index) {
    if (const Camera* cam = Camera::main())
        if (auto* rect = button.gameObject().getComponent<RectTransform>())
            rect->setScreenPosition(Vec2(cam->worldToScreenPoint(marker.position())));
    // Layout can run again for another environment, so the old listener goes first; otherwise one
    // tap would also reach the earlier spot. Scene bindings are not touched.
    button.onClick().removeAllListeners();
    Ref<DecorationController> target(spot);
    Ref<Button> self(button);
    Ref<UIManager> owner = owner_;
    button.onClick().addListener([this, owner, target, self, index] {
        // The references are tested at tap time, since the objects may be gone by then.
        // IncreaseDecor runs first so that AfterDecorationTap reads the share after it.
        if (!owner || !target || !self) return;
        target->IncreaseDecor(*self);
        AfterDecorationTap(index, *self);
    });
    // The button hides once decorUpgradeIndex reaches the last child index: with 4 children it
    // shows for 0 to 2 and hides at 3.
    button.gameObject().setActive(spot.decorUpgradeIndex < spot.childCount() - 1);
    spot.SetFillAmountOnStart(button);
    spot.SetButtonParameters(button);
}

// A button left with its template text, or one whose stage shows full, has nothing to take.
void GardenScreen::hideUnfinishedLabels() {
    for (int b = 0; b < kSpotsPerEnvironment; ++b) {
        Button* button = spotButton(b);
        if (!button) continue;
        Transform& t = button->transform();
        const Transform* label = ChildPath::find(t, GardenPaths::kSpotButtonParts[0]);
        const Transform* fill = ChildPath::find(t, GardenPaths::kSpotButtonParts[1]);
        const Text* text = label ? label->gameObject().getComponent<Text>() : nullptr;
        const Image* image = fill ? fill->gameObject().getComponent<Image>() : nullptr;
        // Either sign is enough, and a missing text or image gives none. This pass just hides; it
        // turns no button on.
        if ((text && text->text() == "Button") || (image && image->fillAmount() >= 1))
            button->gameObject().setActive(false);
    }
}

void GardenScreen::SetDecorationUI(int selectedEnvironmentIndex) {
    UIManager* owner = owner_.get();
    if (!owner) return;
    const float share = Env::EnvironmentUnlockPercentage(
        owner->scene(), Env::TypeOfIndex(selectedEnvironmentIndex));
    for (int b = 0; b < kSpotsPerEnvironment; ++b)
        if (Button* button = spotButton(b)) {
            // A share of 0.98 keeps the image and parts, 0.99 or more removes them. The button
            // object's own active state is not changed, and a lower share brings the parts back.
            const bool keep = share < kFinishedShare;
            if (auto* image = button->gameObject().getComponent<Image>()) image->setEnabled(keep);
            for (const char* part : GardenPaths::kSpotButtonParts)
                if (Transform* child = ChildPath::find(button->transform(), part))
                    child->gameObject().setActive(keep);
        }
    for (int tab = 0; tab < int(GardenPaths::kTabs.size()); ++tab)
        drawTab(tab, selectedEnvironmentIndex);
}

void GardenScreen::drawTab(int tab, int selected) {
    UIManager* owner = owner_.get();
    Transform* root =
        owner ? CanvasPaths::find(owner->gameCanvas.get(), GardenPaths::kTabs[size_t(tab)])
              : nullptr;
    if (!root) return;
    const EnvironmentType type = Env::TypeOfIndex(tab);
    const bool u = Env::IsEnvironmentUnlocked(type);
    const bool s = tab == selected;
    for (int i = 0; i < GardenPaths::kTabStates; ++i) {
        // Exactly one range is on: an unlocked, unselected tab shows 4 and 5, a locked, selected
        // one 6 to 8. Child 12, the button, lies past kTabStates and is not switched.
        const bool on = i < 4 ? (u && s) : i < 6 ? (u && !s) : i < 9 ? (!u && s) : (!u && !s);
        setChildActive(*root, i, on);
    }
    const float share = Env::EnvironmentUnlockPercentage(owner->scene(), type);
    if (Transform* t = ChildPath::find(*root, GardenPaths::kTabPercentText))
        if (auto* text = t->gameObject().getComponent<Text>()) text->setText(percentText(share));
    if (Transform* t = ChildPath::find(*root, GardenPaths::kTabPercentFill))
        if (auto* image = t->gameObject().getComponent<Image>()) image->setFillAmount(share);
}

void GardenScreen::DecorationUITransition(bool show) {
    for (int b = 0; b < kSpotsPerEnvironment; ++b)
        if (Button* button = spotButton(b)) button->gameObject().setActive(show);
}

void GardenScreen::AfterDecorationTap(int index, Button& tapped) {
    UIManager* owner = owner_.get();
    if (!owner) return;
    // Unlocking needs the full share, while SetDecorationUI already strips the spot buttons at
    // 0.99.
    if (Env::EnvironmentUnlockPercentage(owner->scene(), Env::TypeOfIndex(index)) >= 1) {
        if (index + 1 < environmentCount()) {
            Env::UnlockEnvironment(Env::TypeOfIndex(index + 1));
            tapped.setInteractable(true);
        }
        Env::SetCurrentEnvironment(EnvironmentType::Beach);
    }
    // Last, so that a tab unlocked just above is drawn as unlocked.
    SetDecorationUI(index);
}

std::string GardenScreen::percentText(float share) {
    // lround takes halves away from zero: 0.375 becomes 37.5 and then "% 38".
    return "% " + std::to_string(int(std::lround(share * 100)));
}

// A tab's button moves the camera to its environment once that one is open.
void GardenScreen::bindTabButtons() {
    UIManager* owner = owner_.get();
    for (int tab = 0; tab < int(GardenPaths::kTabs.size()); ++tab) {
        Transform* root =
            CanvasPaths::find(owner->gameCanvas.get(), GardenPaths::kTabs[size_t(tab)]);
        Transform* t = root ? ChildPath::find(*root, GardenPaths::kTabButton) : nullptr;
        Button* button = t ? t->gameObject().getComponent<Button>() : nullptr;
        if (!button) continue;
        button->onClick().removeAllListeners();
        Ref<UIManager> ref = owner_;
        button->onClick().addListener([this, ref, tab] {
            // Camera and unlock state are read at the tap, not at binding, so a tab unlocked later
            // works without binding again. Taps during a move or on the tab in view do nothing.
            GardenCameraMove* move = ref ? camera() : nullptr;
            if (!move || move->inTransition || move->activeEnvironmentIndex == tab) return;
            if (!Env::IsEnvironmentUnlocked(Env::TypeOfIndex(tab))) return;
            move->ToNextGarden(move->activeEnvironmentIndex, tab, 1, GardenCameraMove::kMoveSeconds,
                               false);
        });
    }
}

Button* GardenScreen::spotButton(int slot) const {
    const UIManager* owner = owner_.get();
    // slot indexes kSpotButtons directly and must be 0 to 3, as the loops over
    // kSpotsPerEnvironment keep it.
    Transform* t =
        owner ? CanvasPaths::find(owner->gameCanvas.get(), GardenPaths::kSpotButtons[size_t(slot)])
              : nullptr;
    return t ? t->gameObject().getComponent<Button>() : nullptr;
}

GardenCameraMove* GardenScreen::camera() const {
    const UIManager* owner = owner_.get();
    const CameraManager* manager = CameraManager::instance.get();
    // An existing manager has the last word, even when it gives null; the scene is searched just
    // when there is no manager.
    if (manager) return manager->gardenMove();
    return owner ? owner->scene().findFirst<GardenCameraMove>() : nullptr;
}

int GardenScreen::environmentCount() const {
    const GardenCameraMove* move = camera();
    return move ? move->totalDecorationEnvironment : 2;
}

}  // namespace snoozle
