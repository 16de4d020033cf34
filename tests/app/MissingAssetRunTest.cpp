#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

// A scene naming a sprite that is not there still plays, but the run says so on stderr with
// the file and the field, also without --verbose.
TEST(MissingAssetRunTest, AQuietRunStillNamesTheMissingFileAndItsField) {
    const auto dir = test::freshFolder("missing-asset");
    const std::filesystem::path build = std::filesystem::path(SNOOZLE_TEST_DIR) / "scenes";
    const std::vector<std::string> args = {"--headless",
                                           "--frames",
                                           "2",
                                           "--data-dir",
                                           dir.string(),
                                           "--assets",
                                           (build / "missing-asset").string()};
    const test::ProcessResult r = test::runSnoozle(args, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("scenes/Menu.json: /objects/0/children/0/components/1/sprite: missing "
                         "asset: no sprite file 'sprites/badge.png'"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace snoozle
