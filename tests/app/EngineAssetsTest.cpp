// The engine's own files (shaders, the default font) come with the build a run plays: from its
// folder when it has them, else from the source tree the program was built from; never from a
// checkout that happens to sit above the working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/SnoozleProcess.hpp"
#include "platform/gl/OffscreenContext.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = SNOOZLE_TEST_DIR;
const fs::path kGameAssets = kTests / ".." / "assets";

// Sets (nullptr: unsets) one environment variable for the programs a test starts, and puts it
// back.
class Variable {
  public:
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Variable() { was_ ? setenv(name_, was_->c_str(), 1) : unsetenv(name_); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> was_;
};

// The game's shaders with lit.frag broken, in a folder's shaders/.
void brokenShaders(const fs::path& assets) {
    fs::create_directories(assets);
    fs::copy(kGameAssets / "shaders", assets / "shaders", fs::copy_options::recursive);
    std::ofstream(assets / "shaders" / "lit.frag") << "this is no shader\n";
}

struct Runner {
    const char* name;
    std::vector<std::string> args;  ///< what makes the run draw
    const char* videoDriver;        ///< SDL_VIDEODRIVER for the run
};

void PrintTo(const Runner& r, std::ostream* os) {
    *os << r.name;
}

class EngineAssets : public ::testing::TestWithParam<Runner> {
  protected:
    void SetUp() override {
        std::string why;
        if (!OffscreenContext::create(why)) GTEST_SKIP() << "no offscreen GL here: " << why;
        fs::copy(kTests / "scenes" / "camera-ui", build, fs::copy_options::recursive);
    }
    test::ProcessResult run(const fs::path& workingFolder) {
        std::vector<std::string> args = GetParam().args;
        args.insert(args.end(),
                    {"--assets", build.string(), "--frames", "3", "--data-dir",
                     (dir / "data").string(), "--screenshot", (dir / "shot.png").string()});
        fs::create_directories(workingFolder);
        auto r = test::runSnoozle(args, workingFolder, true);
        if (r.err.find("running headless") != std::string::npos)
            skip = "no window on SDL's offscreen driver here: " + r.err;
        return r;
    }
    Variable video{"SDL_VIDEODRIVER", GetParam().videoDriver};
    Variable audio{"SDL_AUDIODRIVER", "dummy"};
    Variable assetsVariable{"SNOOZLE_ASSETS", nullptr};
    fs::path dir = test::freshFolder(std::string("engine-assets-") + GetParam().name);
    fs::path build = dir / "build";
    std::string skip;
};

TEST_P(EngineAssets, ABuildWithShadersOfItsOwnIsDrawnWithThem) {
    brokenShaders(build);
    const auto r = run(dir);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find((build / "shaders" / "lit.frag").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("does not compile"), std::string::npos) << r.err;
}

TEST_P(EngineAssets, ABuildWithoutShadersTakesTheEnginesNotTheCheckoutAboveTheWorkingFolder) {
    const fs::path other = dir / "other-checkout";
    brokenShaders(other / "assets");
    std::ofstream(other / "assets" / "build.json") << R"({"scenes": []})";
    const auto r = run(other / "src");
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("other-checkout"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Runners, EngineAssets,
                         ::testing::Values(Runner{"Headless", {"--headless"}, nullptr},
                                           Runner{"Window", {}, "offscreen"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snoozle
