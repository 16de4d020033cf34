#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/ManagerSingleton.hpp"
#include "platform/core/Subscriptions.hpp"

namespace snoozle {

/// What a scene is, for the parts that behave differently in each.
enum class SceneTypes { Logo = 0, Loading = 1, Game = 2, Garden = 3 };

/// Boots the game through the logo and loading scenes into the right level and performs every
/// move to the next level, to the garden and back. One per scene.
class SceneSystem : public Component, public ManagerSingleton<SceneSystem> {
    SNOOZLE_COMPONENT(SceneSystem, Component)
  public:
    static constexpr int kLogoScene = 0;
    static constexpr int kLoadingScene = 1;
    static constexpr int kGardenScene = 60;
    static constexpr int kGardenLevel = 5;
    static constexpr int kHighestSelectableLevel = 56;

    SceneTypes sceneTypes = SceneTypes::Game;

    /// Scene fields and the operations scene data may call by name.
    static void describe(TypeBuilder<SceneSystem>& b);
    void onCreate() override;
    void onStart() override;
    void onDisable() override;

    /// The logo scene's sequence: clear "FromGardenScene", wait 2 s, load the loading scene.
    static Routine LogoSceneWaiter(SceneSystem* self);
    /// The loading scene's sequence: wait 0.5 s, then the garden at level 5, else the level.
    static Routine LoadMainScene(SceneSystem* self);
    /// The build index of the current level's scene.
    int SceneToLoad() const;
    /// The garden when "CurrentLevel" is exactly 5, otherwise the current level's scene.
    void LoadNexLevel();
    /// Marks the garden as entered through the sequence and loads it.
    void OpenGardenScene();
    /// Loads the current level's scene from the garden (no garden check).
    void OpenCurrentLevel();
    /// Loads the loading scene (handler of OnNextLevel).
    void NextMiniGameSceneSystem();
    /// Stores the level clamped to 1..56 and opens it.
    void GoToSelectedLevel(int levelToGo);
    /// Skips the level reward and goes on to the next level.
    void SkiplEvelReward();

  private:
    Subscriptions subscriptions_;
};

}  // namespace snoozle
