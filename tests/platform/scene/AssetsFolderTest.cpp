#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

// Puts SNOOZLE_ASSETS back as it was.
class AssetsVariable {
  public:
    AssetsVariable() {
        if (const char* v = std::getenv("SNOOZLE_ASSETS")) saved_ = v;
    }
    ~AssetsVariable() {
        if (saved_)
            setenv("SNOOZLE_ASSETS", saved_->c_str(), 1);
        else
            unsetenv("SNOOZLE_ASSETS");
    }

  private:
    std::optional<std::string> saved_;
};

TEST(AssetsFolderTest, VariableFirstThenTheCheckoutAboveTheWorkingFolderOrProgram) {
    AssetsVariable keep;
    setenv("SNOOZLE_ASSETS", "/somewhere/assets", 1);
    EXPECT_EQ(assetsFolder(), fs::path("/somewhere/assets"));

    unsetenv("SNOOZLE_ASSETS");
    const fs::path repoAssets = fs::path(SNOOZLE_TEST_DIR).parent_path() / "assets";
    const fs::path before = fs::current_path();
    for (const fs::path& from : {fs::path(SNOOZLE_TEST_DIR) / "platform", fs::path("/")}) {
        fs::current_path(from);
        // From "/" the program's own folder leads to the checkout when the test program is built
        // inside it; else the source tree it was built from is the last place to look.
        EXPECT_TRUE(fs::equivalent(assetsFolder(), repoAssets)) << from << " -> " << assetsFolder();
    }
    fs::current_path(before);
}

// A build beside assets of its own reads them from its folder, whoever loads them: the animator's
// controller and clips, meshes and sprites, sound clips. Scenes made by code keep the game's.
TEST(AssetsFolderTest, ABuildsAssetsComeFromItsOwnFolder) {
    const fs::path own = fs::path(SNOOZLE_TEST_DIR) / "scenes" / "own-assets";
    Engine engine;
    EXPECT_EQ(buildAssetsFolder(), assetsFolder());
    engine.setSceneSource(std::make_unique<FileSceneSource>(own));
    EXPECT_EQ(buildAssetsFolder(), own);
    EXPECT_EQ(RenderAssets::current().root(), own);
    EXPECT_EQ(AudioSystem::current().assetRoot(), own);
    engine.loadScene(0);
    engine.frame(1.0 / 60);
    ASSERT_EQ(engine.lastLoadError(), "");
    auto* animator = engine.scene().findObject("Waver")->getComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentState(), "Wave") << "the fixture's controller, not the game's";
}

// The engine's own files come from the build when it has them, else from the source tree the
// program was built from; when neither has one, the build's path is the one a message names.
TEST(AssetsFolderTest, EngineFilesComeFromTheBuildElseTheSourceTree) {
    const fs::path source = fs::path(SNOOZLE_TEST_DIR).parent_path() / "assets";
    EXPECT_TRUE(fs::equivalent(sourceAssetsFolder(), source));
    const fs::path own = fs::path(SNOOZLE_TEST_DIR) / "scenes" / "own-assets";
    EXPECT_EQ(engineFile(own, "animations"), own / "animations");
    EXPECT_TRUE(fs::equivalent(engineFile(own, "shaders"), source / "shaders"));
    EXPECT_TRUE(fs::equivalent(engineFile(own, "fonts/DejaVuSans-Bold.ttf"),
                               source / "fonts/DejaVuSans-Bold.ttf"));
    EXPECT_EQ(engineFile(own, "shaders/none.vert"), own / "shaders/none.vert");
}

}  // namespace
}  // namespace snoozle
