/*
 * Runs the settings drop-down: finding its parts, sliding it, and switching sound and vibration.
 * SetSettingsButtons must come first, since it fills the references the other methods use; a part
 * that is not found stays null and is skipped. A press flips the value stored in Progress, then
 * redraws the icons from the new value and, for sound, sets the mixer.
 */
#include "economy/SettingsTab.hpp"

#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "core/ports/Feedback.hpp"
#include "core/ports/SdkPort.hpp"
#include "economy/SkinStorePaths.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/AccessorTweens.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace snoozle {
namespace {
using P = SkinStorePaths;
constexpr float kSlideSeconds = 0.5f;
constexpr float kArrowOpenDegrees = -100;
// Anchored positions: opening moves the tab from y 475 to y 40, a slide of 435 units.
const Vec2 kTabOpen(0, 40), kTabClosed(0, 475);

Button* buttonAt(Transform& root, const char* path) {
    Transform* t = ChildPath::find(root, path);
    return t ? t->gameObject().getComponent<Button>() : nullptr;
}
}  // namespace

void SettingsTab::ApplySound() {
    AudioSystem::current().setMasterVolume(Progress::current().soundOn() ? 1.f : 0.f);
}

// Can be called again for another canvas: the references are replaced, old handlers are dropped
// and the tab returns to closed.
void SettingsTab::SetSettingsButtons(Component& owner, Transform* settingsParent) {
    if (!settingsParent) return;
    Transform* tab = ChildPath::find(*settingsParent, P::kInsideTab);
    insideTab_ =
        Ref<RectTransform>(tab ? tab->gameObject().getComponent<RectTransform>() : nullptr);
    arrows_ = Ref<Transform>(ChildPath::find(*settingsParent, P::kSettingsArrows));
    sound_ = Ref<Button>(buttonAt(*settingsParent, P::kSoundButton));
    haptic_ = Ref<Button>(buttonAt(*settingsParent, P::kHapticButton));
    privacy_ = Ref<Button>(buttonAt(*settingsParent, P::kPrivacyButton));
    const Progress progress = Progress::current();
    showSwitch(sound_.get(), progress.soundOn());
    showSwitch(haptic_.get(), progress.hapticOn());
    // Each button carries exactly one handler, however often the tab is bound.
    const Ref<Component> alive(owner);
    // The handlers capture a bare pointer to this tab, which is valid only as long as the
    // component holding it. The alive reference is therefore tested at each press before the
    // pointer is used.
    const auto bind = [alive, this](Button* b, void (*handler)(SettingsTab&)) {
        if (!b) return;
        b->onClick().removeAllListeners();
        b->onClick().addListener([alive, this, handler] {
            if (alive) handler(*this);
        });
    };
    bind(sound_.get(), [](SettingsTab& s) { s.OpenCloseSound(); });
    bind(haptic_.get(), [](SettingsTab& s) { s.OpenCloseHaptic(); });
    bind(privacy_.get(), [](SettingsTab&) { SdkPort::get().ShowPrivacyPolicy(); });
    // The gear is not kept with the three inner buttons, because it has to stay pressable while
    // the tab is closed. The open flag is read at the press, so each press reverses the current
    // state.
    bind(buttonAt(*settingsParent, P::kSettingsButton),
         [](SettingsTab& s) { s.OpenCloseSettings(!s.isSettingsOpen_); });
    isSettingsOpen_ = false;
    // Set directly rather than tweened, so the tab does not slide shut when a scene starts.
    if (insideTab_) insideTab_->setAnchoredPosition(kTabClosed);
    for (const Ref<Button>& b : {sound_, haptic_, privacy_})
        if (b) b->setInteractable(false);
}

void SettingsTab::OpenCloseSettings(bool open) {
    // Only the first two children are arrows to turn: to -100 degrees when open and back to 0 when
    // closed.
    if (arrows_)
        for (int i = 0; i < arrows_->childCount() && i < 2; ++i)
            tween::localRotateTo(arrows_->child(i), Vec3(0, 0, open ? kArrowOpenDegrees : 0),
                                 kSlideSeconds);
    if (insideTab_) tween::anchorPosTo(*insideTab_, open ? kTabOpen : kTabClosed, kSlideSeconds);
    for (const Ref<Button>& b : {sound_, haptic_, privacy_})
        if (b) b->setInteractable(open);
    isSettingsOpen_ = open;
}

void SettingsTab::OpenCloseSound() {
    Progress progress = Progress::current();
    const bool on = !progress.soundOn();
    progress.setSoundOn(on);
    showSwitch(sound_.get(), on);
    // Reads the setting back from Progress, so it has to follow the store above; before it, the
    // mixer would get the old value.
    ApplySound();
    if (on) Feedback::get().SoftVibration();
}

void SettingsTab::OpenCloseHaptic() {
    Progress progress = Progress::current();
    const bool on = !progress.hapticOn();
    progress.setHapticOn(on);
    showSwitch(haptic_.get(), on);
    // Comes after the new value is stored, because the feedback checks HapticOn before it
    // vibrates. Switching off stays silent.
    if (on) Feedback::get().SoftVibration();
}

// The icons follow the stored setting rather than flipping on their own, so they cannot
// drift from what is stored.
void SettingsTab::showSwitch(Button* button, bool on) const {
    if (!button) return;
    Transform& t = button->transform();
    if (Transform* icon = ChildPath::find(t, SkinStorePaths::kSwitchOn))
        icon->gameObject().setActive(on);
    if (Transform* icon = ChildPath::find(t, SkinStorePaths::kSwitchOff))
        icon->gameObject().setActive(!on);
}

}  // namespace snoozle
