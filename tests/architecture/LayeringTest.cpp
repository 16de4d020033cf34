// The layering of src/, read from the files: no folder includes one above it, and literal child
// indices do not spread outside the path-constants headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "architecture/LayerRules.hpp"

namespace snoozle::test {
namespace {
namespace fs = std::filesystem;

const fs::path kSrc = fs::path(SNOOZLE_TEST_DIR) / ".." / "src";
const std::set<std::string> kGameFolders = {"core",       "character", "interaction",
                                            "cinematics", "ui",        "app"};

// Literal child indices still written in game code, to be moved into path constants as each
// file is next worked on. A file may lose some, never gain any; no other file may have one.
const std::map<std::string, int> kNotYetNamed = {
    {"character/PlayerController.cpp", 12},
    {"character/SnoozleCharacter.cpp", 2},
    {"cinematics/CinematicTriggers.cpp", 1},
    {"ui/SpeechBalloon.cpp", 1},
};

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A small tree under the build's temporary folder, removed again at the end.
struct PlantedTree {
    fs::path root = fs::temp_directory_path() / ("snoozle-layers-" + std::to_string(::getpid()));
    PlantedTree() { fs::remove_all(root); }
    ~PlantedTree() { fs::remove_all(root); }
};
}  // namespace

// The touch control and the character still reach into the interactions and the cinematic
// controller directly; these go when the control modes get their own files. No other include
// may point up the table.
const std::set<std::string> kStillUpward = {
    "character/PlayerController.cpp:20 includes interaction/HumanInteractStates.hpp",
    "character/PlayerController.cpp:21 includes interaction/InteractionLinks.hpp",
    "character/PlayerController.cpp:22 includes interaction/SnoozleInteraction.hpp",
    "character/SnoozleCharacter.cpp:9 includes cinematics/CinematicController.hpp",
    "character/SnoozleCharacter.cpp:18 includes interaction/ActionBase_SO.hpp",
    "character/SnoozleCharacter.cpp:19 includes interaction/SnoozleInteraction.hpp",
};

// Line numbers move with edits, so the known ones are matched by file and header.
std::string withoutLine(const std::string& found) {
    const size_t colon = found.find(':'), space = found.find(' ');
    return found.substr(0, colon) + found.substr(space);
}

TEST(LayeringTest, NoFolderOfTheGameIncludesOneAboveIt) {
    std::set<std::string> known, seen;
    for (const std::string& k : kStillUpward)
        known.insert(withoutLine(k));
    for (const std::string& f : LayerRules::upwardIncludes(kSrc, LayerRules::game())) {
        seen.insert(withoutLine(f));
        if (!known.count(withoutLine(f))) ADD_FAILURE() << f;
    }
    for (const std::string& k : known)
        EXPECT_TRUE(seen.count(k)) << k << " is gone: strike it from the list";
}

TEST(LayeringTest, AnUpwardIncludeIsCaught) {
    PlantedTree tree;
    write(tree.root / "core/Low.cpp", "#include \"core/Low.hpp\"\n#include \"ui/UIManager.hpp\"\n");
    write(
        tree.root / "character/Mid.hpp",
        "#pragma once\n  #  include \"core/ports/Feedback.hpp\"\n#include \"app/GameSetup.hpp\"\n");
    write(tree.root / "ui/High.cpp", "#include \"character/Mid.hpp\"\n#include <vector>\n");
    write(tree.root / "platform/Engine.cpp", "#include \"core/GameTypes.hpp\"\n");
    write(tree.root / "character/Up.cpp", "#include \"cinematics/CinematicController.hpp\"\n");
    write(tree.root / "cinematics/Step.cpp",
          "#include \"interaction/SnoozleInteraction.hpp\"\n#include \"character/Rope.hpp\"\n");
    const std::vector<std::string> found =
        LayerRules::upwardIncludes(tree.root, LayerRules::game());
    const std::vector<std::string> expected = {
        "character/Mid.hpp:3 includes app/GameSetup.hpp",
        "character/Up.cpp:1 includes cinematics/CinematicController.hpp",
        "core/Low.cpp:2 includes ui/UIManager.hpp",
        "platform/Engine.cpp:1 includes core/GameTypes.hpp"};
    std::vector<std::string> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

TEST(LayeringTest, OnlyTheProgressWritesAStoredKey) {
    const std::vector<std::string> found = LayerRules::progressWriters(kSrc, kGameFolders);
    for (const std::string& f : found)
        ADD_FAILURE() << f << " writes a stored key itself";
    EXPECT_TRUE(found.empty());
    PlantedTree tree;
    write(tree.root / "app/Setup.cpp", "store.setInt(\"CurrentLevel\", 3);\nx.setInt(k, 1);\n");
    write(tree.root / "core/Progress.cpp", "store_.setInt(K::CurrentLevel, level);\n");
    write(tree.root / "ui/Menu.cpp", "store().setString(StoredKeys::CurrentEnvironment, e);\n");
    EXPECT_EQ(LayerRules::progressWriters(tree.root, {"app", "core", "ui"}),
              (std::vector<std::string>{"app/Setup.cpp:1", "ui/Menu.cpp:1"}));
}

TEST(LayeringTest, LiteralChildIndicesDoNotSpread) {
    for (const auto& [file, count] : LayerRules::literalChildIndices(kSrc, kGameFolders)) {
        const auto known = kNotYetNamed.find(file);
        const int allowed = known == kNotYetNamed.end() ? 0 : known->second;
        EXPECT_LE(count, allowed) << file << " writes " << count
                                  << " literal child indices; name the path in a *Paths.hpp";
    }
}

TEST(LayeringTest, ALiteralChildIndexIsCaughtOutsideThePathHeaders) {
    PlantedTree tree;
    write(tree.root / "character/Walk.cpp",
          "t.child(2).child( 7 ).childOrNull(0);\nt.child(kRig);\nchildCount();\n");
    write(tree.root / "character/CharacterPaths.hpp", "root.child(0);\n");
    write(tree.root / "platform/Tree.cpp", "t.child(3);\n");
    const auto found = LayerRules::literalChildIndices(tree.root, {"character"});
    EXPECT_EQ(found, (std::map<std::string, int>{{"character/Walk.cpp", 3}}));
}

}  // namespace snoozle::test
