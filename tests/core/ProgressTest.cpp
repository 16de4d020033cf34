// The typed progress writes each value under the store's exact key and reads the stored
// defaults back from an empty store.
#include <gtest/gtest.h>

#include <functional>

#include "core/Progress.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace snoozle::test {
namespace {

// Every case writes through Progress but reads the raw store by key. Reading back through Progress
// would miss a wrong key, because a setter and getter that share the mistake would still agree.
TEST(ProgressTest, EachValueLandsUnderItsExactKey) {
    struct Case {
        const char* key;
        std::function<void(Progress&)> write;
        // Returns the stored value as text, so that one table can hold whole numbers, fractions
        // and strings.
        std::function<std::string(KeyValueStore&)> stored;
        const char* expected;
    };
    // The fallback -99 matches no expected value, so a value stored under another key shows up as
    // "-99". The inner lambda copies k, because the outer parameter is gone by the time the case
    // runs.
    auto asInt = [](const char* k) {
        return [k](KeyValueStore& s) { return std::to_string(s.getInt(k, -99)); };
    };
    // std::to_string prints a float with six decimals, so 0.5 is expected as "0.500000". The
    // values used, 0.5 and 0.25, are exact in binary and leave no rounding to allow for.
    auto asFloat = [](const char* k) {
        return [k](KeyValueStore& s) { return std::to_string(s.getFloat(k, -99)); };
    };
    auto asText = [](const char* k) { return [k](KeyValueStore& s) { return s.getString(k); }; };
    // Flags are stored as the integers 1 and 0, except a skin's unlock, which is the word
    // "Unlocked". Sound and haptics are written as false because they read as true from an empty
    // store.
    const Case cases[] = {
        {"CurrentLevel", [](Progress& p) { p.setLevel(7); }, asInt("CurrentLevel"), "7"},
        {"FromGardenScene", [](Progress& p) { p.setFromGarden(true); }, asInt("FromGardenScene"),
         "1"},
        {"TotalCoin", [](Progress& p) { p.setCoins(250); }, asInt("TotalCoin"), "250"},
        {"TotalHammer", [](Progress& p) { p.setHammers(3); }, asInt("TotalHammer"), "3"},
        {"CoinMultiplier", [](Progress& p) { p.setCoinMultiplier(5); }, asInt("CoinMultiplier"),
         "5"},
        {"UnlockedSkin:4", [](Progress& p) { p.setSkinUnlocked(4, true); },
         asText("UnlockedSkin:4"), "Unlocked"},
        {"UnlockPercentage:2", [](Progress& p) { p.setUnlockPercentage(2, 0.5f); },
         asFloat("UnlockPercentage:2"), "0.500000"},
        {"SkinToUnlock", [](Progress& p) { p.setSkinToUnlock(6); }, asInt("SkinToUnlock"), "6"},
        {"CurrentEnvironment", [](Progress& p) { p.setCurrentEnvironment("Beach"); },
         asText("CurrentEnvironment"), "Beach"},
        {"UnlockedEnvironment Beach",
         [](Progress& p) { p.setEnvironmentUnlocked(EnvironmentType::Beach, true); },
         asInt("UnlockedEnvironment Beach"), "1"},
        {"DecorIndexDecor2", [](Progress& p) { p.setDecorIndex(Decor::Decor2, 3); },
         asInt("DecorIndexDecor2"), "3"},
        {"HammerIndexDecor1", [](Progress& p) { p.setHammerIndex(Decor::Decor1, 2); },
         asInt("HammerIndexDecor1"), "2"},
        {"FillAmountDecor3", [](Progress& p) { p.setFillAmount(Decor::Decor3, 0.25f); },
         asFloat("FillAmountDecor3"), "0.250000"},
        {"SoundOn", [](Progress& p) { p.setSoundOn(false); }, asInt("SoundOn"), "0"},
        {"HapticOn", [](Progress& p) { p.setHapticOn(false); }, asInt("HapticOn"), "0"},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps a value written by an earlier one from satisfying a
        // later check.
        auto store = KeyValueStore::inMemory();
        Progress progress(*store);
        c.write(progress);
        EXPECT_EQ(c.stored(*store), c.expected) << c.key;
    }
}

// Several defaults are not zero: level 1, multiplier 2, next skin 1, the Garden, and sound and
// haptics on. A getter that fell back to plain zero would fail here.
TEST(ProgressTest, AnEmptyStoreReadsTheGamesDefaults) {
    auto store = KeyValueStore::inMemory();
    const Progress p(*store);
    EXPECT_EQ(p.level(), 1);
    EXPECT_FALSE(p.fromGarden());
    EXPECT_EQ(p.coins(), 0);
    EXPECT_EQ(p.coinMultiplier(), 2);
    EXPECT_FALSE(p.skinUnlocked(0));
    EXPECT_EQ(p.skinToUnlock(), 1);
    EXPECT_EQ(p.currentEnvironment(), "Garden");
    EXPECT_TRUE(p.soundOn());
    EXPECT_TRUE(p.hapticOn());
}

TEST(ProgressTest, NextLevelIsOneUpFromTheStoredOne) {
    auto store = KeyValueStore::inMemory();
    Progress p(*store);
    p.toNextLevel();
    // Read from the raw store to show that the new level is written even though no level was
    // stored before: the default 1 plus one gives 2.
    EXPECT_EQ(store->getInt("CurrentLevel"), 2) << "from the default level 1";
    p.setLevel(19);
    p.toNextLevel();
    EXPECT_EQ(p.level(), 20);
}

}  // namespace
}  // namespace snoozle::test
