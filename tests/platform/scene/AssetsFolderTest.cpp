#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/scene/AssetsFolder.hpp"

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
        // From "/" only the program's own folder leads to the checkout (the test program is
        // built inside it).
        EXPECT_TRUE(fs::equivalent(assetsFolder(), repoAssets)) << from << " -> " << assetsFolder();
    }
    fs::current_path(before);
}

}  // namespace
}  // namespace snoozle
