#pragma once
#include <string>
#include <vector>

#include "core/MilestonePaths.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/ManagerSingleton.hpp"

namespace snoozle {

class GameObject;
class Transform;

/// A level-order entry that carries an icon on the milestone strip.
struct SpecialLevelInformation {
    int levelIndex = 0;
    std::string levelIcon;  ///< sprite asset path
};

/// The A/B values the level order takes from the A/B manager.
struct LevelLayoutFlags {
    bool specialLevelTutorialsOpen = false;
    bool newSpecialLevelLayout = false;
    bool necessaryTextsOnly = false;
    bool levelReordering01 = false;
};

/// Turns the player's level number into the level design to load, following the designers'
/// order (repeating once it runs out), and fills the milestone strip.
class LevelLayoutManager : public Component, public ManagerSingleton<LevelLayoutManager> {
    SNOOZLE_COMPONENT(LevelLayoutManager, Component)
  public:
    static constexpr const char* kStandardOrder =
        "001-002-045-003-004-017-005-006-009-007-008-037-011-012-047-032-033-040-034-038-039-046-"
        "010-013-036-014-016-018-019-021-044-022-023-024-025-026-020-027-028-029-030-031-042-053-"
        "043-045-049-050-051-054-055-056-057-058";
    static constexpr const char* kAlternativeOrder =
        "001-002-045-003-004-046-012-028-032-033-034-038-037-053-010-050-015-008-009-029-026-030-"
        "044-016-018-019-021-022-023-036-024-025-027-031-020-013-005-006-007-011-014-017-039-040-"
        "047";
    /// Where the milestone strip sits below the game canvas.
    static constexpr const char* kStripPath = MilestonePaths::kStrip;

    Ref<GameObject> _gameCanvas;
    Ref<Transform> _milestoneObejctParent;
    bool startWithNewTutorial = false;
    bool addingClarityAndTutorials = false;
    bool necessaryTextOnly = false;
    bool _levelLayoutAlternative01 = false;
    std::string _levelLayoutString;
    std::vector<int> _levelLayoutList;
    std::vector<SpecialLevelInformation> specialLevelInformationList;

    /// Scene fields.
    static void describe(TypeBuilder<LevelLayoutManager>& b);
    void onCreate() override;
    void onStart() override;

    /// The stored "CurrentLevel" (default 1).
    int CurrentLevel() const;
    /// Rebuilds the order in use from its text, each entry clamped to the build, and returns it.
    const std::vector<int>& LevelLayoutList();
    /// The order entry of the current level (the scene to load is this + 1).
    int CurrentLevelToLoad();
    /// Whether some special-level record names this entry.
    bool IsSpecialLevel(int levelIndex) const;
    /// The icon of the first record for this entry ("" when there is none).
    std::string CurrentSpecialLevelIcon(int levelindex) const;
    /// Copies the A/B flags that shape the order and the tutorials.
    void SetABTestValues(const LevelLayoutFlags& flags);
    /// Fills the milestone strip for the current level.
    void SetupMilestoneUI();

  private:
    void setupReferences();
    void setupSlot(Transform& slot, int i, int level, const std::vector<int>& order);
};

/// Special-level records in scene data: {"levelIndex": 12, "levelIcon": "textures/star.png"}.
template <>
struct FieldCodec<SpecialLevelInformation> {
    static void copy(SpecialLevelInformation& d, const SpecialLevelInformation& s,
                     const HandleRemap&) {
        d = s;
    }
    static bool read(SpecialLevelInformation& d, const nlohmann::json& j, FieldContext&);
    static nlohmann::json write(const SpecialLevelInformation& s, const FieldContext&);
};

}  // namespace snoozle
