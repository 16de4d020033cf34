/*
 * Checks the key-value store against real SQLite files: values must survive closing, a killed
 * process, a locked database and a file that is not a usable store. The fixture gives each test a
 * fresh folder and collects log lines, which tests compare with the store's own list of problems.
 * Most tests write through one store, end it, and read through a second one on the same path, so
 * that the values must come from the file and not from memory. The last test checks the default
 * data folder against environment variables.
 */
#include "platform/store/KeyValueStore.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <variant>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/DataDir.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces what the file held; its folder must exist already. The stream closes at the end of the
// statement, so a store opened next sees all the bytes.
void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// SQLite creates the file if it is not there. The ASSERT leaves only this helper, so the calling
// test carries on after a failed open.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Compares bits because == would accept 0.0 for -0.0 and reject NaN against itself. Two NaNs count
// as the same whatever their bits.
bool sameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

void write(KeyValueStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// The fallbacks (-7, -7.0f and "default") are values that no case stores, so a read that falls
// back cannot pass as a stored value. The ASSERT ends this helper only, and the trace names the
// key in a failure.
void expectHolds(const KeyValueStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key '" + key + "'");
    ASSERT_TRUE(store.hasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
        EXPECT_EQ(store.getInt(key, -7), *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        EXPECT_TRUE(sameFloat(store.getFloat(key, -7.0f), *f))
            << store.getFloat(key) << " vs " << *f;
    }
    if (const std::string* s = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.getString(key, "default"), *s);
    }
}

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests apart. A parameterised test's name contains a
        // slash, as in WritesSurviveTheProcessEnding/KillNormal, so this can be two levels deep
        // and needs create_directories.
        folder_ = fs::temp_directory_path() /
                  ("snoozle-store-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Logging must be on for the sink to collect lines; the earlier setting is kept so that
        // TearDown can put it back.
        wasEnabled_ = Log::enabled();
        Log::setEnabled(true);
        Log::setSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        Log::setSink({});
        Log::setEnabled(wasEnabled_);
        fs::remove_all(folder_);
    }
    fs::path file() const { return folder_ / kStoreFileName; }

    fs::path folder_;
    std::vector<std::string> logged_;
    bool wasEnabled_ = true;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripAndSurviveReopening) {
    // Several keys differ only by a space, a colon or a capital, which catches trimming or case
    // folding. "0042" would come back as "42" if text were stored as a number, and the explicit
    // length 3 keeps the bytes after the zero byte.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"level", 7},
        {"coins", INT_MIN},
        {"coins ", INT_MAX},
        {"coins:", -1},
        {" coins", 0},
        {"Coins", 12},
        {"", 99},
        {"volume", -12.75f},
        {"tiny", 1e-38f},
        {"negativeZero", -0.0f},
        {"far", std::numeric_limits<float>::infinity()},
        {"broken", std::numeric_limits<float>::quiet_NaN()},
        {"player:", std::string()},
        {"player::", std::string("Dreamy Sheep ☁ ünï 睡眠 🐑")},
        {"digits", std::string("0042")},
        {"zero byte", std::string("a\0b", 3)},
        {"unicode key 🐑", std::string("key ok")},
    };
    {
        KeyValueStore store(file());
        ASSERT_TRUE(store.persistent());
        for (const auto& [key, value] : cases)
            write(store, key, value);
        // Reads start only after all the writes, so a key that overwrote a similar one, such as
        // "Coins" over "coins", would show up.
        for (const auto& [key, value] : cases)
            expectHolds(store, key, value);
        EXPECT_FALSE(store.hasKey("level "));
    }
    // The first store has been closed by the end of its block, so these values come from the file.
    KeyValueStore reopened(file());
    for (const auto& [key, value] : cases)
        expectHolds(reopened, key, value);
    EXPECT_FALSE(reopened.hasKey("Level"));
    EXPECT_TRUE(reopened.problems().empty());
    EXPECT_TRUE(logged_.empty());
}

TEST_F(KeyValueStoreTest, WrongTypeReadsGiveTheDefaultAndTypesCanChange) {
    {
        KeyValueStore store(file());
        EXPECT_EQ(store.getInt("missing"), 0);
        EXPECT_EQ(store.getFloat("missing"), 0.0f);
        EXPECT_EQ(store.getString("missing"), "");
        EXPECT_EQ(store.getInt("missing", 9), 9);
        store.setInt("coins", 5);
        store.setFloat("speed", 1.5f);
        // No conversion between types: the int 5 read as a float gives the default 2.5, not 5.0.
        EXPECT_EQ(store.getFloat("coins", 2.5f), 2.5f);
        EXPECT_EQ(store.getString("coins", "none"), "none");
        EXPECT_EQ(store.getInt("speed", -1), -1);
        // Writing another type replaces the old value, so after reopening "coins" is text only and
        // its int read gives the default.
        store.setString("coins", "five");
        store.setInt("speed", 3);
    }
    KeyValueStore store(file());
    EXPECT_EQ(store.getInt("coins", -1), -1);
    EXPECT_EQ(store.getString("coins"), "five");
    EXPECT_EQ(store.getFloat("speed", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("speed"), 3);
}

struct CrashCase {
    const char* name;
    KeyValueStore::Sync sync;
    bool kill;
};
// GoogleTest finds this by its name and argument type and shows the case name in messages instead
// of raw bytes.
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class KeyValueStoreCrashTest : public KeyValueStoreTest,
                               public ::testing::WithParamInterface<CrashCase> {};

// A child process does the writing and ends, by SIGKILL or by a normal exit; the parent then opens
// the same file. The last loop pass writes 299, so that is the value expected back.
TEST_P(KeyValueStoreCrashTest, WritesSurviveTheProcessEnding) {
    constexpr int kWrites = 300;
    const CrashCase c = GetParam();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        {
            KeyValueStore store(file(), c.sync);
            for (int i = 0; i < kWrites; ++i) {
                store.setInt("coins", i);
                store.setString("name", "sheep " + std::to_string(i));
            }
            store.setInt("level", 42);
            // SIGKILL cannot be caught and runs no destructors, so only what the store had already
            // handed to the system can be found later.
            if (c.kill) raise(SIGKILL);
        }
        // The inner block has closed the store by now. _exit skips the exit handlers and keeps the
        // child from returning into the test runner, where it would run TearDown on the parent's
        // folder.
        _exit(0);
    }
    int status = 0;
    // Waiting first makes sure the child is gone before the parent looks at the journal or opens
    // the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.kill) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The journal is still there: the store was never closed cleanly.
        EXPECT_TRUE(fs::exists(file().native() + "-wal"));
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    KeyValueStore store(file());
    EXPECT_TRUE(store.problems().empty());
    EXPECT_EQ(store.getInt("level"), 42);
    EXPECT_EQ(store.getInt("coins"), kWrites - 1);
    EXPECT_EQ(store.getString("name"), "sheep " + std::to_string(kWrites - 1));
}

INSTANTIATE_TEST_SUITE_P(Endings, KeyValueStoreCrashTest,
                         ::testing::Values(CrashCase{"KillNormal", KeyValueStore::Sync::Normal,
                                                     true},
                                           CrashCase{"KillFull", KeyValueStore::Sync::Full, true},
                                           CrashCase{"Exit", KeyValueStore::Sync::Normal, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to put something unusable at the store's path; make receives that path before any store
// is opened on it by the test.
struct BrokenCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// A valid database that belongs to something else. Its 'coins' entry must not appear as a key of
// the new store.
void makeForeignDatabase(const fs::path& file) {
    runSql(file,
           "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES "
           "('coins', 10);");
}

// Here a table named prefs exists but has just two text columns, so finding a table by name is not
// enough to accept the file.
void makeMisshapenStore(const fs::path& file) {
    runSql(file,
           "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES "
           "('coins', '10');");
}

// Builds a real store first: 400 values of 100 bytes make 40,000 bytes, far past the first 4096.
// The inner block closes it so that the file is complete before it is read back and damaged.
void makeDamagedStore(const fs::path& file) {
    {
        KeyValueStore store(file);
        for (int i = 0; i < 400; ++i)
            store.setString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = readAll(file);
    // The first 4096 bytes stay as they are, SQLite's file header among them, so the file still
    // begins like a database and the damage lies further in.
    for (std::size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = static_cast<char>(i * 31);
    writeAll(file, bytes);
}

const BrokenCase kBrokenCases[] = {
    {"GarbageBytes",
     [](const fs::path& f) {
         // A fixed formula gives the same bytes on every run. The first byte is 7, which already
         // differs from the "S" that starts an SQLite file.
         std::string bytes(5000, '\0');
         for (std::size_t i = 0; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(i * 131 + 7);
         writeAll(f, bytes);
     }},
    {"TextFile", [](const fs::path& f) { writeAll(f, "coins=10\nlevel=3\n"); }},
    {"ForeignDatabase", makeForeignDatabase},
    {"StoreTableOfAnotherShape", makeMisshapenStore},
    {"DamagedPages", makeDamagedStore},
    {"FolderInPlace",
     [](const fs::path& f) {
         fs::create_directories(f);
         writeAll(f / "inside.txt", "keep me");
     }},
};

class KeyValueStoreBrokenTest : public KeyValueStoreTest,
                                public ::testing::WithParamInterface<BrokenCase> {};

// Whatever was in the way must be moved aside unchanged, reported in one line that names the path,
// and replaced by an empty store that can be written.
TEST_P(KeyValueStoreBrokenTest, BrokenFileIsReportedOnceKeptAsideAndReplaced) {
    GetParam().make(file());
    const bool folder = fs::is_directory(file());
    // Read before the store opens, because opening moves the original to another name.
    const std::string original = folder ? readAll(file() / "inside.txt") : readAll(file());
    // Making the broken file may itself open a store, so only lines from here on are counted.
    logged_.clear();
    {
        KeyValueStore store(file());
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_NE(logged_[0].find(file().string()), std::string::npos) << logged_[0];
        EXPECT_EQ(store.problems(), logged_);
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.hasKey("coins"));
        // The damaged store did hold key1, so this shows that the replacement starts empty and
        // takes over no old values.
        EXPECT_FALSE(store.hasKey("key1"));
        store.setInt("coins", 3);
    }
    const fs::path aside = file().native() + ".corrupt-1";
    EXPECT_EQ(folder ? readAll(aside / "inside.txt") : readAll(aside), original);
    KeyValueStore reopened(file());
    EXPECT_EQ(reopened.getInt("coins"), 3);
    EXPECT_TRUE(reopened.problems().empty());
    EXPECT_EQ(logged_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, KeyValueStoreBrokenTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite treats a file of zero bytes as an empty database, so there is nothing to report or move
// aside.
TEST_F(KeyValueStoreTest, EmptyFileIsANewStoreNotABrokenOne) {
    writeAll(file(), "");
    {
        KeyValueStore store(file());
        EXPECT_TRUE(store.problems().empty());
        store.setFloat("volume", 0.5f);
    }
    EXPECT_FALSE(fs::exists(file().native() + ".corrupt-1"));
    EXPECT_EQ(KeyValueStore(file()).getFloat("volume"), 0.5f);
}

// The number is the first one free: .corrupt-1 is taken, so the file becomes .corrupt-2. Its
// journal moves with it under the matching name, since a stale journal left behind would sit
// beside the new database.
TEST_F(KeyValueStoreTest, EarlierBrokenFilesAndTheJournalAreKept) {
    writeAll(file(), "broken again");
    writeAll(file().native() + "-wal", "stale journal");
    writeAll(file().native() + ".corrupt-1", "broken before");
    KeyValueStore store(file());
    EXPECT_EQ(store.problems().size(), 1u);
    EXPECT_EQ(readAll(file().native() + ".corrupt-1"), "broken before");
    EXPECT_EQ(readAll(file().native() + ".corrupt-2"), "broken again");
    EXPECT_EQ(readAll(file().native() + ".corrupt-2-wal"), "stale journal");
}

TEST_F(KeyValueStoreTest, MemoryStoresKeepValuesWithoutAFile) {
    // A plain file stands where a folder is needed, so the path cannot be created even by a user
    // whom permissions would not stop.
    writeAll(folder_ / "notAFolder", "");
    const fs::path unwritable = folder_ / "notAFolder" / "save" / kStoreFileName;
    KeyValueStore fallback(unwritable);
    const auto memory = KeyValueStore::inMemory();
    for (KeyValueStore* store : {&fallback, memory.get()}) {
        EXPECT_FALSE(store->persistent());
        store->setInt("coins", 4);
        store->setString("name", "nap");
        EXPECT_EQ(store->getInt("coins"), 4);
        EXPECT_EQ(store->getString("name"), "nap");
    }
    // One line in all: the store that fell back to memory reports it, while the one asked to be in
    // memory has nothing to report.
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find(unwritable.string()), std::string::npos) << logged_[0];
    EXPECT_EQ(fallback.problems(), logged_);
    EXPECT_TRUE(memory->problems().empty());
}

TEST_F(KeyValueStoreTest, FailedWritesAreReportedOnceAndSavedWhenTheDiskRecovers) {
    KeyValueStore store(file());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // Another writer holding the lock makes every save fail, as a full disk would.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("coins", 10);
    // A second failed save adds no second line, and both values still read back from memory.
    store.setInt("gems", 2);
    EXPECT_EQ(store.getInt("coins"), 10);
    EXPECT_EQ(store.getInt("gems"), 2);
    EXPECT_EQ(logged_.size(), 1u);
    EXPECT_EQ(store.problems(), logged_);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // This write succeeds and carries the two earlier values with it. The first store stays open,
    // so the reopened one can see them only if they reached the file.
    store.setInt("level", 3);
    KeyValueStore reopened(file());
    EXPECT_EQ(reopened.getInt("coins"), 10);
    EXPECT_EQ(reopened.getInt("gems"), 2);
    EXPECT_EQ(reopened.getInt("level"), 3);
    EXPECT_EQ(logged_.size(), 1u);
}

// A second connection that holds the write lock past the store's busy timeout, as another copy
// of the game or a backup tool would; let go of it with release().
class LockHolder {
  public:
    explicit LockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write; it fails if
        // another connection has the lock, and held_ records that.
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Closing the connection rolls back an open transaction, so the lock ends here even without
    // release().
    ~LockHolder() { sqlite3_close(db_); }
    bool held() const { return held_; }
    void release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

TEST_F(KeyValueStoreTest, FailedSavesAreRetriedOnSceneChangeAndAtTheEnd) {
    {
        Engine engine;
        engine.setStore(std::make_unique<KeyValueStore>(file()));
        // Taken after the store has opened its file, so it is the save that meets the lock and not
        // the opening.
        LockHolder lock(file());
        ASSERT_TRUE(lock.held());
        engine.store().setInt("coins", 10);
        EXPECT_FALSE(engine.store().flush()) << "the lock is still held";
        lock.release();
        // The next scene saves what failed, without another write to carry it.
        engine.loadScene([](Scene&) {}, "next");
        engine.frame(1.0 / 60);
        EXPECT_EQ(KeyValueStore(file()).getInt("coins"), 10) << "saved on the scene change";
    }
    {
        KeyValueStore store(file());
        LockHolder lock(file());
        store.setInt("gems", 2);
        lock.release();
    }  // closing saves what the lock kept back
    EXPECT_EQ(KeyValueStore(file()).getInt("gems"), 2);
    logged_.clear();
    // Held by pointer so that reset() can end the store while the lock is still held. Locals are
    // destroyed in reverse order, so a plain store would outlive the lock and could still save.
    auto store = std::make_unique<KeyValueStore>(file());
    LockHolder lock(file());
    store->setInt("level", 3);
    store->setString("name", "nap");
    store.reset();  // still locked at the end: the lost values are named
    // The first line reports the failed save, the second the loss at closing.
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_EQ(logged_[1], "KeyValueStore: 2 values could not be saved to " + file().string() +
                              " and are lost: level, name");
}

// Puts an environment variable back when it goes out of scope. An empty optional means it was
// unset, which is kept apart from set but empty. The name is held as a pointer, so it must outlive
// the object, as a literal does.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~ScopedEnv() { set(saved_ ? saved_->c_str() : nullptr); }
    void set(const char* value) const {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

// An absolute XDG_DATA_HOME wins. If it is unset, empty or relative, HOME with .local/share is
// used, and if HOME is unset or empty too, a folder under the working directory.
TEST(DataDirTest, FollowsTheUsualDataFolders) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/nap", "/data/xdg/snoozle"},
        {"", "/home/nap", "/home/nap/.local/share/snoozle"},
        {nullptr, "/home/nap", "/home/nap/.local/share/snoozle"},
        {"relative/xdg", "/home/nap", "/home/nap/.local/share/snoozle"},
        {nullptr, nullptr, "./snoozle-data"},
        {nullptr, "", "./snoozle-data"},
    };
    // Both guards stand outside the loop, so the real values return once, after the last case.
    const ScopedEnv xdg("XDG_DATA_HOME");
    const ScopedEnv home("HOME");
    for (const Case& c : cases) {
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(defaultStorePath(), c.expected / "prefs.db");
    }
}

}  // namespace
}  // namespace snoozle
