#pragma once
#include <string>

#include "core/ports/GardenPort.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace snoozle {

class Button;
class DecorationController;
class GardenCameraMove;
class Transform;
class UIManager;

/// The garden scene's part of the screen, held by UIManager: it places the four spot buttons
/// over the markers of the environment in view and binds them to their spots, draws the two
/// environment tabs with the completion percentage, opens the beach on the tap that finishes
/// the garden, and binds the tab buttons (the store binds the rewarded "+3" button). It claims
/// the garden port, through which the swipe camera reaches it (docs/garden.md).
class GardenScreen : public GardenPort {
  public:
    /// The garden start: unlocks the garden, lays out the environment in view, draws the tabs
    /// at the end of the first frame and binds the tab buttons.
    void start(UIManager& owner);

    void SetDecorPositionsAndDelegates(int index) override;
    void SetDecorationUI(int selectedEnvironmentIndex) override;
    void DecorationUITransition(bool show) override;

    /// After a tap on a spot of environment index: a finished environment opens the next one
    /// and makes it current; the tabs are drawn again.
    void AfterDecorationTap(int index, Button& tapped);
    /// The tab percentage: "% " and the share times 100, rounded.
    static std::string percentText(float share);
    /// The environment the buttons are laid out for.
    int environmentIndex() const { return index_; }

  private:
    static Routine layoutAtEndOfFrame(GardenScreen* self, int index);
    static Routine tabsAtEndOfFrame(GardenScreen* self, int index);
    void layoutNow(int index);
    void placeSpotButton(Button& button, DecorationController& spot, const Transform& marker,
                         int index);
    void drawTab(int tab, int selected);
    void hideUnfinishedLabels();
    void bindTabButtons();
    Button* spotButton(int slot) const;
    GardenCameraMove* camera() const;
    int environmentCount() const;
    Ref<UIManager> owner_;
    int index_ = 0;
};

}  // namespace snoozle
