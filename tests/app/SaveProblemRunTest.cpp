// The player hears of every save problem, once, on standard error, and the game plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

// One row of the table: makeDataDir sets up the trouble and returns the path handed to --data-dir,
// and said is text the report must contain.
struct SaveProblem {
    const char* name;
    std::function<fs::path(const fs::path&)> makeDataDir;  // given a fresh folder
    const char* said;
};

void PrintTo(const SaveProblem& p, std::ostream* os) {
    *os << p.name;
}

// Counts overlapping matches too, because the search resumes one character after each hit: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class SaveProblemRun : public ::testing::TestWithParam<SaveProblem> {};

TEST_P(SaveProblemRun, IsReportedOnceAndTheRunGoesOn) {
    // Each row has its own folder, and the program's output goes to its run subfolder, so it
    // cannot collide with the data entry a row creates.
    const fs::path folder = test::freshFolder(std::string("save-problem-") + GetParam().name);
    const fs::path dataDir = GetParam().makeDataDir(folder);
    const auto r = test::runSnoozle(
        {"--headless", "--frames", "30", "--data-dir", dataDir.string()}, folder / "run");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r.err, GetParam().said), 1) << r.err;
    // The store's prefix is counted as well as the row's text, so a second report in other words
    // fails the test too.
    EXPECT_EQ(count(r.err, "KeyValueStore: "), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveProblemRun,
    ::testing::Values(SaveProblem{"data-folder-is-a-file",
                                  [](const fs::path& f) {
                                      std::ofstream(f / "data") << "a file";
                                      return f / "data";
                                  },
                                  "values are kept in memory for this run only"},
                      SaveProblem{"data-folder-is-a-fifo",
                                  [](const fs::path& f) {
                                      // Opening a FIFO normally waits for the other end, so a
                                      // program that simply opened this path would hang instead of
                                      // failing.
                                      mkfifo((f / "data").c_str(), 0600);
                                      return f / "data";
                                  },
                                  "values are kept in memory for this run only"},
                      SaveProblem{"data-folder-is-a-dangling-link",
                                  [](const fs::path& f) {
                                      // The target is never created: the link occupies the name,
                                      // yet a check that follows links finds nothing there.
                                      fs::create_symlink(f / "gone", f / "data");
                                      return f / "data";
                                  },
                                  "values are kept in memory for this run only"},
                      SaveProblem{"damaged-store",
                                  [](const fs::path& f) {
                                      fs::create_directories(f / "data");
                                      std::ofstream(f / "data" / "prefs.db")
                                          << "these are not saved games";
                                      return f / "data";
                                  },
                                  "prefs.db.corrupt-1 and started an empty store"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so damaged-store
        // becomes damaged_store.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
}  // namespace snoozle
