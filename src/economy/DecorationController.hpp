#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "core/GameTypes.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/RecordCodec.hpp"
#include "platform/core/Routine.hpp"

namespace snoozle {

class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;

/// One look of a decoration spot: the objects shown at full scale and those hidden.
struct DecorationOptions {
    std::vector<Ref<GameObject>> openinDecors;
    std::vector<Ref<GameObject>> closingDecors;

    static constexpr const char* kRecordName = "DecorationOptions";
    /// The fields scene data names.
    static constexpr auto recordFields() {
        return std::tuple{recordField("openinDecors", &DecorationOptions::openinDecors),
                          recordField("closingDecors", &DecorationOptions::closingDecors)};
    }
};

/// One decoration spot of the garden or the beach. The player pours hammers into its button;
/// when a stage's cost is reached the spot shows its next look. Its progress lives in three
/// stored keys named after decorName (completed stages, hammers in the current stage, the
/// button's fill). The object's children are its looks and, last, the button's marker: with K
/// stage costs it has K + 2 children, and the button shows while decorUpgradeIndex is below
/// the child count - 1 (docs/garden.md).
class DecorationController : public Component {
    SNOOZLE_COMPONENT(DecorationController, Component)
  public:
    Decor decorName = Decor::Decor1;
    EnvironmentType environmentType = EnvironmentType::Garden;
    std::vector<DecorationOptions> decorations;     ///< one look per stage, index = stage
    int decorUpgradeIndex = 0;                      ///< completed stages (0: the first look)
    std::vector<int> hammerToUpgradeLevelbyBlevel;  ///< hammer cost of each stage
    int collectedHammer = 0;                        ///< hammers in the current stage
    float fillAmount = 0;                           ///< the stored stage fill 0..1
    bool onStartRefreshPending = true;              ///< the first refresh shows the stored fill
    int val = 0;                                    ///< the cost entry in use
    Ref<ParticleSystem> upgradeParticle;
    static constexpr float kStageChangeSeconds = 0.3f;  ///< a new look grows in
    static constexpr float kNextStageSeconds = 0.5f;    ///< the button waits, then resets

    /// Scene fields and the enumerations they use.
    static void describe(TypeBuilder<DecorationController>& b);
    /// Loads the stored progress and shows the stored look.
    void onStart() override;

    /// Reads the three stored keys, brought into the stage range (a damaged save shows the
    /// nearest valid stage and is logged).
    void LoadStored();
    /// Shows the look of the current stage, the others hidden at scale 0.
    void SetDecorOnStart();
    /// One tap of the spot's button with the stored hammer balance (docs/garden.md).
    void IncreaseDecor(Button& button);
    /// Refreshes the button: its "collected / cost" text and fill, or hides it when done.
    void SetButtonParameters(Button& button);
    /// Sets and stores the button's fill.
    void ChangeFillAmount(Button& button, float fillValue);
    /// Shows the stored fill on the button (the layout's first refresh).
    void SetFillAmountOnStart(Button& button);
    /// Shows the look of the new stage with the upgrade particle and stores the stage.
    void ChangeDecor();
    /// Hammers spent on this spot: completed stages' costs plus the current stage's hammers.
    int TotalSpentHammerOnDecoraition() const;

    /// The cost of the stage in use (0 with no costs).
    int currentCost() const;
    /// The child count of the spot's object (looks plus the marker).
    int childCount() const;
    /// "<collected> / <cost>", as the button shows it.
    static std::string countText(int collected, int cost);

  private:
    void completeStage(Button& button);
    static Routine resetButtonLater(DecorationController* self, Ref<Button> button);
    static void showLook(const DecorationOptions& look, float growSeconds);
    static Text* countLabel(Button& button);
    static Image* fillImage(Button& button);
};

}  // namespace snoozle
