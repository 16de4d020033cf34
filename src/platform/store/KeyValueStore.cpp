#include "platform/store/KeyValueStore.hpp"

#include <sqlite3.h>

#include <climits>
#include <exception>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/Log.hpp"

namespace snoozle {
namespace {

// Long enough to ride out a brief lock held by a backup tool, short enough not to stall a frame
// for long when a second copy of the game holds the file.
constexpr int kBusyTimeoutMs = 100;

// The value column has no declared type, so SQLite keeps numbers and text as they were bound. A
// change here must be matched in kExpectedLayout, or existing files will be taken for foreign ones
// and moved aside.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
// Column name, declared type, not-null and primary-key position, as pragma_table_info reports.
constexpr const char* kExpectedLayout = "key TEXT 1 1|kind INTEGER 1 0|value  0 0|";
// Gives one piece per column in table order, which checkLayout() joins and compares with
// kExpectedLayout. The untyped value column yields an empty type, hence the two spaces in "value
// 0 0|".
constexpr const char* kLayoutQuery =
    "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk || '|' "
    "FROM pragma_table_info('prefs') ORDER BY cid";
// The kind is updated together with the value, because a key may be set again with another type.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Returns null when the SQL cannot be compiled, for instance because a table is missing; callers
// then read the reason from the connection.
Statement prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr);
    return Statement(statement);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, so it is the length of the UTF-8 form, and text
    // with embedded zero bytes keeps its full length.
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Runs a query and collects the first column of every row; returns the SQLite result code.
int queryTexts(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    Statement statement = prepare(db, sql);
    if (!statement) return sqlite3_errcode(db);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        out.push_back(columnText(statement.get(), 0));
    }
    // A finished query is turned into SQLITE_OK, so callers have one success code to compare with.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

// The kind column holds the variant index that upsert() wrote: 0 int, 1 float, 2 string. A row
// whose stored type does not fit its kind gives nullopt, and load() counts it as skipped.
std::optional<std::variant<int, float, std::string>> readValue(sqlite3_stmt* row) {
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == 0 && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits, so 3000000000 is refused here instead of being cut down to
        // a different int.
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    // SQLite turns a NaN into NULL when it is bound.
    if (kind == 1 && type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return static_cast<float>(sqlite3_column_double(row, 2));
    }
    if (kind == 2 && (type == SQLITE_TEXT || type == SQLITE_BLOB)) return columnText(row, 2);
    return std::nullopt;
}

bool readable(const std::filesystem::path& file) {
    return std::ifstream(file).good();
}

// Appends to the whole name and keeps the extension: "prefs.db" with "-wal" gives "prefs.db-wal",
// the name SQLite itself uses.
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        auto candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        // Looks at the entry itself without following links, so a dangling link also counts as a
        // taken name. With ".corrupt-1" present the result ends in ".corrupt-2".
        const auto type = std::filesystem::symlink_status(candidate, ec).type();
        // "none" means the folder cannot be looked into; the rename will then fail and say why.
        if (type == std::filesystem::file_type::not_found ||
            type == std::filesystem::file_type::none) {
            return candidate;
        }
    }
}

// Renames the file and the journal files SQLite keeps next to it, so that a new store never
// picks up a journal that belongs to the broken one.
std::error_code moveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    aside = freeAsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (ec) break;
        const auto journal = withSuffix(file, suffix);
        if (std::filesystem::exists(journal, ec)) {
            // The journal takes the new base name, as in "prefs.db.corrupt-1-wal", so SQLite still
            // finds it beside the file that was kept.
            std::filesystem::rename(journal, withSuffix(aside, suffix), ec);
        }
    }
    return ec;
}

}  // namespace

void KeyValueStore::DbCloser::operator()(sqlite3* db) const {
    // This variant accepts a connection that still has open statements and frees it once they are
    // finalized.
    sqlite3_close_v2(db);
}
void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

KeyValueStore::KeyValueStore(std::filesystem::path file, Sync sync)
    : file_(std::move(file)), sync_(sync) {
    // The game must start even when its saved data cannot be had, so nothing escapes from here.
    try {
        std::error_code ec;
        // A bare file name has no parent, and there is then no folder to create.
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            useMemory("cannot create its folder (" + ec.message() + ")");
        } else {
            open();
        }
    } catch (const std::exception& e) {
        useMemory(std::string("cannot be opened (") + e.what() + ")");
    }
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

// The last chance for values that failed to save: what still cannot be written is named, so
// the player knows what this run's progress lost.
KeyValueStore::~KeyValueStore() {
    try {
        if (flush()) return;
        const std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
        report("KeyValueStore: " + std::to_string(keys.size()) + " values could not be saved to " +
               file_.string() + " and are lost: " + joined(keys));
    } catch (...) {
        // Nothing may escape a destructor; the report was the only thing left to do.
    }
}

bool KeyValueStore::flush() {
    if (db_ && !unsaved_.empty()) save();
    return unsaved_.empty();
}

void KeyValueStore::open() {
    const auto first = tryOpen();
    if (!first) return;
    // When the file itself is not to blame, as with one locked by another program, it stays where
    // it is.
    if (!first->fileBroken) return useMemory(first->what);
    // A failed attempt can leave the connection open, and it must be gone before the file is
    // renamed.
    close();
    std::filesystem::path aside;
    if (const auto ec = moveAside(file_, aside)) {
        return useMemory(first->what + ", and it cannot be moved aside (" + ec.message() + ")");
    }
    // The name is free now, so this attempt creates a new file. If it fails too, nothing more is
    // moved.
    const auto retry = tryOpen();
    const std::string broken =
        "KeyValueStore: " + file_.string() + " " + first->what + "; kept it as " + aside.string();
    if (!retry) return report(broken + " and started an empty store");
    useMemory(first->what + ", was kept as " + aside.string() + ", and a new store " + retry->what);
}

std::optional<KeyValueStore::Failure> KeyValueStore::tryOpen() {
    close();
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    // A folder is marked as broken so that open() renames it out of the way; a device or pipe is
    // left in place.
    if (std::filesystem::is_directory(status)) return Failure{true, "is a folder, not a file"};
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return Failure{false, "is not a regular file"};
    }
    // A missing file skips the inspection, because a read-only connection could not create it.
    if (std::filesystem::exists(status)) {
        if (auto failure = inspect()) return failure;
    }
    if (auto failure = connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return failure;
    if (auto failure = configure()) return failure;
    return load();
}

std::optional<KeyValueStore::Failure> KeyValueStore::connect(int flags) {
    close();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, flags, nullptr);
    // Owned before the result is checked, since SQLite usually hands out a connection even on
    // failure; it must be closed and also holds the error message.
    db_.reset(raw);
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    return std::nullopt;
}

// Looks through a read-only connection: a writable one would fold the file's journal into it or
// delete the journal on closing, and a file that is not ours must be kept aside unchanged.
std::optional<KeyValueStore::Failure> KeyValueStore::inspect() {
    auto failure = connect(SQLITE_OPEN_READONLY);
    if (!failure) failure = checkLayout();
    // The failure carries its own text, so it outlives the connection.
    close();
    return failure;
}

std::optional<KeyValueStore::Failure> KeyValueStore::checkLayout() {
    std::vector<std::string> tables;
    int rc = queryTexts(db_.get(), "SELECT name FROM sqlite_master WHERE type = 'table'", tables);
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    // An empty database is accepted, and configure() creates the table in it.
    if (tables.empty()) return std::nullopt;
    std::vector<std::string> columns;
    rc = queryTexts(db_.get(), kLayoutQuery, columns);
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    std::string layout;
    for (const auto& column : columns)
        layout += column;
    if (layout != kExpectedLayout) {
        return Failure{true, "holds tables of another layout (" + joined(tables) + ")"};
    }
    std::vector<std::string> check;
    rc = queryTexts(db_.get(), "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    // quick_check answers with the single row "ok" or with a list of the problems found.
    if (check.empty() || check.front() != "ok") {
        return Failure{true, "is damaged (" + joined(check) + ")"};
    }
    return std::nullopt;
}

std::optional<KeyValueStore::Failure> KeyValueStore::configure() {
    std::vector<std::string> mode;
    int rc = queryTexts(db_.get(), "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    // SQLite reports the mode now in force instead of failing when it cannot switch, so the answer
    // has to be compared. Another mode is only reported, and the store goes on working.
    if (mode.empty() || mode.front() != "wal") {
        report("KeyValueStore: " + file_.string() + " cannot use write-ahead logging (mode " +
               joined(mode) + "); writes are slower");
    }
    std::string error;
    // With write-ahead logging, NORMAL may lose the latest writes in a power cut but keeps the
    // database consistent; FULL syncs on each commit.
    const char* sync =
        sync_ == Sync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    if (!exec(sync, error) || !exec(kCreateTable, error)) {
        return sqliteFailure(sqlite3_errcode(db_.get()));
    }
    // Kept as long as the connection, which is what the persistent flag tells SQLite. The
    // release() hands the statement over to a pointer with a different deleter.
    upsert_.reset(prepare(db_.get(), kUpsert, SQLITE_PREPARE_PERSISTENT).release());
    if (!upsert_) return sqliteFailure(sqlite3_errcode(db_.get()));
    return std::nullopt;
}

std::optional<KeyValueStore::Failure> KeyValueStore::load() {
    values_.clear();
    Statement rows = prepare(db_.get(), "SELECT key, kind, value FROM prefs");
    if (!rows) return sqliteFailure(sqlite3_errcode(db_.get()));
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        auto value = readValue(rows.get());
        // A skipped row stays in the file until its key is set again, when the upsert replaces it.
        if (value) values_.insert_or_assign(columnText(rows.get(), 0), std::move(*value));
        skipped += value ? 0 : 1;
    }
    if (rc != SQLITE_DONE) return sqliteFailure(rc);
    if (skipped > 0) {
        report("KeyValueStore: " + file_.string() + " has " + std::to_string(skipped) +
               " unreadable entries; they were ignored");
    }
    return std::nullopt;
}

std::optional<KeyValueStore::Failure> KeyValueStore::sqliteFailure(int code) const {
    // The low byte of an extended code is its primary code: 267, a kind of corruption, gives 267 &
    // 0xff = 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    std::error_code ec;
    const std::string message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    // An existing file SQLite cannot open is unreadable; otherwise the folder or system is at
    // fault.
    const bool unreadable =
        primary == SQLITE_CANTOPEN && std::filesystem::exists(file_, ec) && !readable(file_);
    // Only these cases let open() move the file away. A busy or full disk error must not be added,
    // or an intact store would be set aside.
    const bool broken = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || unreadable;
    return Failure{broken,
                   (broken ? "is not a usable store (" : "cannot be opened (") + message + ")"};
}

void KeyValueStore::close() {
    // The statement belongs to the connection, so it goes first.
    upsert_.reset();
    db_.reset();
}

void KeyValueStore::useMemory(const std::string& why) {
    close();
    // Drops rows that a failed load may have read before it stopped.
    values_.clear();
    report("KeyValueStore: " + file_.string() + " " + why +
           "; values are kept in memory for this run only");
}

int KeyValueStore::getInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    // A key stored with another type counts as absent: after setInt("a", 3), getFloat("a", 1)
    // returns 1, although hasKey("a") is true.
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : def;
}

float KeyValueStore::getFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    const auto it = values_.find(key);
    const std::string* value =
        it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void KeyValueStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}
const std::vector<std::string>& KeyValueStore::problems() const {
    return problems_;
}
const std::filesystem::path& KeyValueStore::file() const {
    return file_;
}
bool KeyValueStore::persistent() const {
    return db_ != nullptr;
}

void KeyValueStore::set(const std::string& key, Value value) {
    // The map is changed first because upsert() reads the value from it. Since unsaved_ holds only
    // keys, a key set twice during a failure is written once, with its latest value.
    values_.insert_or_assign(key, std::move(value));
    if (!db_) return;
    unsaved_.insert(key);
    save();
}

// A failing disk is reported once, not on every write; values that could not be saved are
// retried with the next write, flush() and the store's end, so that a full disk that frees up
// or a lock let go loses nothing.
void KeyValueStore::save() {
    std::string error;
    if (savePending(error)) {
        unsaved_.clear();
        saveFailing_ = false;
        return;
    }
    if (saveFailing_) return;
    saveFailing_ = true;
    report("KeyValueStore: cannot save to " + file_.string() + " (" + error +
           "); keeping the values in memory and trying again later");
}

bool KeyValueStore::savePending(std::string& error) {
    // A single statement is its own transaction. Several keys share one below, so that either all
    // of them are saved or none.
    if (unsaved_.size() == 1) return upsert(*unsaved_.begin(), error);
    std::string ignored;
    // Takes the write lock at the start, so a file held by another writer fails here, before any
    // row is written.
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    for (const auto& key : unsaved_) {
        if (upsert(key, error)) continue;
        // Uses a separate string, so the error that caused the rollback is the one reported.
        exec("ROLLBACK", ignored);
        return false;
    }
    if (exec("COMMIT", error)) return true;
    // A failed commit can leave the transaction open, and the next BEGIN would then be refused.
    exec("ROLLBACK", ignored);
    return false;
}

// The key must be in values_, as at() throws otherwise.
bool KeyValueStore::upsert(const std::string& key, std::string& error) {
    sqlite3_stmt* statement = upsert_.get();
    const Value& value = values_.at(key);
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    // The index becomes the stored kind, so reordering the variant's types would make existing
    // files unreadable or misread.
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(statement, 3, *i);
    if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(statement, 3, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) {
        sqlite3_bind_text64(statement, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Read before the reset, while the message still belongs to the failed step.
    if (!done) error = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    // The text was bound without a copy, so the statement must not keep pointers into the map and
    // the key set.
    sqlite3_clear_bindings(statement);
    return done;
}

bool KeyValueStore::exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db_.get());
    return false;
}

// Lost or endangered saves concern the player, so they are shown even without the log.
void KeyValueStore::report(std::string message) {
    Log::problem(message);
    problems_.push_back(std::move(message));
}

}  // namespace snoozle
