#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace snoozle {

/// Everything the game remembers between runs (progress, coins, settings), by exact key.
/// Reads are served from memory; each write is committed to an SQLite file before it returns.
/// Not thread-safe: use one store from one thread.
class KeyValueStore {
  public:
    /// How long a write waits for the disk. Normal survives a crash or kill of the process;
    /// Full also survives a power cut, at the price of a disk flush per write.
    enum class Sync { Normal, Full };

    /// Opens or creates the store, creating missing folders; never throws. A broken file is kept
    /// aside as "<file>.corrupt-<n>" and replaced by an empty store; an unusable folder gives a
    /// store that lasts for this run only. Each such problem is reported once (Log::problem).
    explicit KeyValueStore(std::filesystem::path file, Sync sync = Sync::Normal);
    /// A store that keeps its values for this run only.
    static std::unique_ptr<KeyValueStore> inMemory();
    /// Saves what is still unsaved; reports the keys it cannot save, which are then lost.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The integer stored under key, or def when there is none or it has another type.
    int getInt(const std::string& key, int def = 0) const;
    /// The float stored under key, or def when there is none or it has another type.
    float getFloat(const std::string& key, float def = 0.0f) const;
    /// The string stored under key, or def when there is none or it has another type.
    std::string getString(const std::string& key, const std::string& def = {}) const;
    /// Stores an integer under key, replacing any value of any type.
    void setInt(const std::string& key, int value);
    /// Stores a float under key, replacing any value of any type.
    void setFloat(const std::string& key, float value);
    /// Stores a string under key, replacing any value of any type.
    void setString(const std::string& key, const std::string& value);
    /// Whether key holds a value of any type.
    bool hasKey(const std::string& key) const;
    /// Tries again to save values whose save failed; whether every value is now saved.
    bool flush();

    /// Every problem reported so far, in order, one line each.
    const std::vector<std::string>& problems() const;
    /// The file this store was asked to use; empty for inMemory().
    const std::filesystem::path& file() const;
    /// Whether writes reach the disk (false for inMemory() and after falling back to memory).
    bool persistent() const;

  private:
    // The index of each alternative is the kind number kept on disk: do not reorder.
    using Value = std::variant<int, float, std::string>;
    struct Failure {
        bool fileBroken;  // the file itself is bad, as opposed to the folder or the system
        std::string what;
    };
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    KeyValueStore() = default;
    void open();
    std::optional<Failure> tryOpen();
    std::optional<Failure> connect(int flags);
    std::optional<Failure> inspect();
    std::optional<Failure> checkLayout();
    std::optional<Failure> configure();
    std::optional<Failure> load();
    std::optional<Failure> sqliteFailure(int code) const;
    void close();
    void useMemory(const std::string& why);
    void set(const std::string& key, Value value);
    void save();
    bool savePending(std::string& error);
    bool upsert(const std::string& key, std::string& error);
    bool exec(const char* sql, std::string& error);
    void report(std::string message);

    std::filesystem::path file_;
    Sync sync_ = Sync::Normal;
    std::unordered_map<std::string, Value> values_;
    std::set<std::string> unsaved_;  // keys whose latest value is not on disk yet
    bool saveFailing_ = false;
    std::vector<std::string> problems_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> upsert_;
};

}  // namespace snoozle
