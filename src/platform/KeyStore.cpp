#include "platform/KeyStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>

#include "core/Log.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";
// One game process per save directory: the lock is on a file of its own, so it is independent of
// SQLite's locking on the database file and is released by the kernel when the process dies.
constexpr const char* kLockName = "versilo.lock";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)";

using Stmt = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

sqlite3* Db(void* p) { return static_cast<sqlite3*>(p); }

Stmt Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Stmt(raw, sqlite3_finalize);
}

// Only damage makes a file "not a key store"; I/O and permission errors say nothing about the
// contents, so such a file is left alone rather than renamed aside. A plain SQLITE_ERROR while
// reading with our own fixed statements is the content too: a damaged header reads as an
// "unsupported file format", and a file left alone for it would never take a save again.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR;
}

enum class ReadOutcome { Ok, NotAStore, Unreadable };

ReadOutcome Failure(sqlite3* db, int rc, std::string& why) {
    why = sqlite3_errmsg(db);
    return IsDamage(rc) ? ReadOutcome::NotAStore : ReadOutcome::Unreadable;
}

std::string ColumnString(sqlite3_stmt* st, int col) {
    const unsigned char* text = sqlite3_column_text(st, col);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(st, col)));
}

// Our own saves always bind the value with its declared type; a row that does not (an edited or
// foreign file) is read with SQLite's conversion and logged rather than rejecting the whole file.
bool ReadRow(sqlite3_stmt* st, const std::string& path, std::string& key, KeyStore::Value& value) {
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
        Log("Key store " + path + ": a row without a key name was skipped");
        return false;
    }
    key = ColumnString(st, 0);
    const std::string type = ColumnString(st, 1);
    const int stored = sqlite3_column_type(st, 2);
    auto mismatch = [&] { Log("Key store " + path + ": the value of \"" + key + "\" is not of its type '" + type + "'; read it converted"); };
    if (type == "int") {
        if (stored != SQLITE_INTEGER) mismatch();
        std::int64_t v = sqlite3_column_int64(st, 2);
        if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
            Log("Key store " + path + ": the value of \"" + key + "\" does not fit a 32-bit integer; clamped");
            v = v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        }
        value = static_cast<int>(v);
    } else if (type == "float") {
        if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) mismatch();
        value = static_cast<float>(sqlite3_column_double(st, 2));
    } else if (type == "string") {
        if (stored != SQLITE_TEXT) mismatch();
        value = ColumnString(st, 2);
    } else {
        Log("Key store " + path + ": \"" + key + "\" has the unknown type '" + type + "' and was skipped");
        return false;
    }
    return true;
}

// The objects of the file's schema that are not the prefs table and its key's own index, named
// ("trigger wipe, view v"): a trigger runs at every save, and nothing else belongs in the file.
ReadOutcome ForeignObjects(sqlite3* db, std::string& foreign, bool& prefsIsTable, std::string& why) {
    int rc = 0;
    Stmt st = Prepare(db, "SELECT type, name FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return Failure(db, rc, why);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const std::string type = ColumnString(st.get(), 0), name = ColumnString(st.get(), 1);
        if (name == "prefs") prefsIsTable = type == "table";
        if ((type == "table" && name == "prefs") || (type == "index" && name == "sqlite_autoindex_prefs_1")) continue;
        if (!foreign.empty()) foreign += ", ";
        foreign += type + " " + name;
    }
    if (rc != SQLITE_DONE) return Failure(db, rc, why);
    return ReadOutcome::Ok;
}

// Reads every row. `foreign` names what the schema holds besides the table (see ForeignObjects);
// the rows of a sound table are still read then, and the caller decides what becomes of the file.
ReadOutcome ReadAll(sqlite3* db, const std::string& path, std::map<std::string, KeyStore::Value>& out,
                    std::string& why, std::string& foreign) {
    int rc = 0;
    {
        Stmt st = Prepare(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return Failure(db, rc, why);
        rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW) {
            std::string verdict = ColumnString(st.get(), 0);
            if (verdict != "ok") {
                why = "damaged: " + verdict;
                return ReadOutcome::NotAStore;
            }
        } else if (rc != SQLITE_DONE) {
            return Failure(db, rc, why);
        }
    }
    int objects = 0;
    {
        Stmt st = Prepare(db, "SELECT count(*) FROM sqlite_schema", rc);
        if (rc != SQLITE_OK) return Failure(db, rc, why);
        rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) return Failure(db, rc, why);
        objects = sqlite3_column_int(st.get(), 0);
    }
    if (objects == 0) return ReadOutcome::Ok;  // a new, empty file: the table comes with the first save
    bool prefsIsTable = false;
    if (const ReadOutcome r = ForeignObjects(db, foreign, prefsIsTable, why); r != ReadOutcome::Ok) return r;
    if (!prefsIsTable) {
        // A view of that name would run its own query on every read.
        why = "it has no prefs table";
        return ReadOutcome::NotAStore;
    }
    {
        Stmt st = Prepare(db, "PRAGMA table_info(prefs)", rc);
        if (rc != SQLITE_OK) return Failure(db, rc, why);
        bool hasKey = false, hasType = false, hasValue = false, otherKey = false;
        int columns = 0;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            ++columns;
            std::string name = ColumnString(st.get(), 1);
            int pk = sqlite3_column_int(st.get(), 5);
            if (name == "key") hasKey = pk == 1;
            else if (name == "type") hasType = true;
            else if (name == "value") hasValue = true;
            if (name != "key" && pk != 0) otherKey = true;
        }
        if (rc != SQLITE_DONE) return Failure(db, rc, why);
        if (columns == 0) {
            why = "it has no prefs table";
            return ReadOutcome::NotAStore;
        }
        if (!hasKey || !hasType || !hasValue || otherKey || columns != 3) {
            why = "its prefs table is not (key primary key, type, value)";
            return ReadOutcome::NotAStore;
        }
    }
    Stmt st = Prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return Failure(db, rc, why);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        std::string key;
        KeyStore::Value value;
        if (ReadRow(st.get(), path, key, value)) out[key] = std::move(value);
    }
    if (rc != SQLITE_DONE) return Failure(db, rc, why);
    return ReadOutcome::Ok;
}

// Rollback journal with synchronous=FULL: a commit is atomic against a kill at any moment, and
// unlike WAL it needs no side files just to read, so a read-only save directory still loads.
void ApplyPragmas(sqlite3* db, const std::string& path) {
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Log("Key store " + path + ": " + sql + " failed: " + sqlite3_errmsg(db));
    }
}

std::string AsidePath(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves a damaged file (and the journal that belongs to it) aside. Returns the permission bits the
// file had, which its replacement takes: a player who made the store private keeps it private.
bool MoveAside(const std::string& path, const std::string& aside, mode_t& mode) {
    struct stat st {};
    mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t{0644};
    if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
    std::error_code ec;
    for (const char* side : {"-journal", "-wal", "-shm"})
        if (fs::exists(path + side, ec)) std::rename((path + side).c_str(), (aside + side).c_str());
    return true;
}

void GiveMode(const std::string& path, mode_t mode) {
    if (::chmod(path.c_str(), mode) != 0)
        Log("Key store: could not give " + path + " the permissions of the file it replaces (" + std::strerror(errno) + ")");
}

void Assign(std::map<std::string, KeyStore::Value>& values, std::set<std::string>& dirty, const std::string& key,
            KeyStore::Value v) {
    auto it = values.find(key);
    if (it != values.end() && it->second == v) return;
    values[key] = std::move(v);
    dirty.insert(key);
}

}  // namespace

KeyStore::~KeyStore() { Close(); }

KeyStore::OpenResult KeyStore::Open(const std::string& saveDir) {
    Close();
    std::error_code ec;
    fs::create_directories(saveDir, ec);  // failure shows up below, when the file cannot be opened
    path_ = (fs::path(saveDir) / kFileName).string();

    const std::string lockPath = LockPath(saveDir);
    // Never through a symbolic link: one planted in the save directory would make the game create
    // or lock whatever file it points to. Nor without the lock because of one: a second game would
    // then share the directory. Refused as a held lock is, touching nothing.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    const int createErr = errno;  // the reason worth telling; the read-only retry would overwrite it
    if (fd < 0 && createErr == ELOOP) {
        Log("Key store: the lock file " + lockPath + " is a symbolic link, which is never followed; " + saveDir +
            " is not used");
        return OpenResult::LockIsLink;
    }
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // read-only directory
    if (fd < 0) {
        Log("Key store: could not create the lock file " + lockPath + " (" + std::strerror(createErr) +
            "); going on without it");
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            Log("Key store: " + saveDir + " is in use by another process (it holds " + lockPath + ")");
            return OpenResult::Locked;  // stays a memory store: nothing in the directory is touched
        }
        Log("Key store: could not lock " + lockPath + " (" + std::strerror(err) + "); going on without it");
    } else {
        lockFd_ = fd;
    }

    std::string why, foreign;
    if (!OpenDatabase(why)) {
        mode_ = Mode::Detached;
        Log("Key store: could not open " + path_ + ": " + why + "; the game goes on with its values in memory");
        return OpenResult::Failed;
    }
    const ReadOutcome read = ReadAll(Db(db_), path_, values_, why, foreign);
    if (read == ReadOutcome::Ok) {
        const std::string notKept =
            foreign.empty() ? WhyNotKept() : "it holds more than its one table: " + foreign;
        if (!notKept.empty()) {
            // Every value was read; a new file takes them all, as when damage shows at a save.
            if (RebuildFile(notKept, why)) return OpenResult::RenamedRewritten;
            if (asidePath_.empty()) {
                Log("Key store: could not replace " + path_ + ": " + why +
                    "; the game goes on with its values in memory and leaves that file as it is");
                return OpenResult::Failed;
            }
            // Aside already: the new file is written at the next save.
            Log("Key store: could not write the new " + path_ + " yet: " + why);
            return OpenResult::RenamedRewritten;
        }
        ApplyPragmas(Db(db_), path_);
        // A new file gets its table now so it is self-describing; if that cannot be written yet,
        // the first save creates it.
        if (values_.empty()) sqlite3_exec(Db(db_), kCreateTable, nullptr, nullptr, nullptr);
        mode_ = Mode::File;
        return OpenResult::Ok;
    }
    sqlite3_close_v2(Db(db_));
    db_ = nullptr;
    values_.clear();
    mode_ = Mode::Detached;
    if (read == ReadOutcome::Unreadable) {
        Log("Key store: could not read " + path_ + ": " + why +
            "; the game goes on with an empty store in memory and leaves that file as it is");
        return OpenResult::Failed;
    }

    const std::string aside = AsidePath(path_);
    // A journal belongs to the file it was written for; it must never be replayed into a new one,
    // so it goes aside with it.
    mode_t mode = 0644;
    if (!MoveAside(path_, aside, mode)) {
        Log("Key store: " + path_ + " is not a readable key store (" + why + ") and could not be renamed aside (" +
            std::strerror(errno) + "); the game goes on with an empty store in memory and leaves that file as it is");
        return OpenResult::Failed;
    }
    Log("Key store: " + path_ + " is not a readable key store (" + why + "); renamed it to " + aside +
        " and starting with an empty store");
    asidePath_ = aside;
    notice_ = SetAsideNotice::StartedEmpty;
    if (OpenDatabase(why)) {
        GiveMode(path_, mode);
        ApplyPragmas(Db(db_), path_);
        mode_ = Mode::File;
    } else {
        Log("Key store: could not create a new " + path_ + ": " + why + "; the game goes on with its values in memory");
    }
    return OpenResult::RenamedCorrupt;
}

bool KeyStore::OpenDatabase(std::string& why) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    return true;
}

void KeyStore::Close() {
    if (db_) sqlite3_close_v2(Db(db_));
    db_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the descriptor releases the lock
    lockFd_ = -1;
    values_.clear();
    dirty_.clear();
    path_.clear();
    asidePath_.clear();
    notice_ = SetAsideNotice::None;
    mode_ = Mode::Memory;
    lastSaveFailed_ = false;
}

bool KeyStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int KeyStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float KeyStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string KeyStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

std::optional<KeyStore::Value> KeyStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void KeyStore::SetInt(const std::string& key, int v) { Assign(values_, dirty_, key, v); }

void KeyStore::SetFloat(const std::string& key, float v) {
    // SQLite stores NaN as NULL, which the table refuses: one NaN would make every later save fail.
    if (std::isnan(v)) {
        Log("Key store: \"" + key + "\" was given a float that is not a number; stored 0 instead");
        v = 0.0f;
    }
    Assign(values_, dirty_, key, v);
}

void KeyStore::SetString(const std::string& key, const std::string& v) { Assign(values_, dirty_, key, v); }

void KeyStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_.insert(key);
}

void KeyStore::DeleteAll() {
    for (const auto& [key, value] : values_) dirty_.insert(key);
    values_.clear();
}

bool KeyStore::Save() {
    if (mode_ == Mode::Memory) {
        dirty_.clear();
        return true;
    }
    if (dirty_.empty()) return true;
    std::string error;
    if (mode_ == Mode::Detached) {
        std::error_code ec;
        if (fs::exists(path_, ec)) {
            error = "the file could not be used when the game started, so it is left as it is";
        } else {
            fs::create_directories(fs::path(path_).parent_path(), ec);
            if (OpenDatabase(error)) {
                ApplyPragmas(Db(db_), path_);
                mode_ = Mode::File;
            }
        }
    }
    bool damaged = false;
    bool written = mode_ == Mode::File && WriteChanges(error, damaged);
    if (!written && damaged) {
        const std::string why = "it turned out damaged when saving: " + error;
        written = RebuildFile(why, error);
        if (written)
            Log("Key store: wrote the new " + path_ + " with all " + std::to_string(values_.size()) + " values");
    }
    if (!written) {
        Log("Key store: could not save " + path_ + ": " + error + "; " + std::to_string(dirty_.size()) +
            " unsaved changes are kept in memory and will be written at the next save");
        lastSaveFailed_ = true;
        return false;
    }
    if (lastSaveFailed_) Log("Key store: saved " + path_ + " again after an earlier failure");
    lastSaveFailed_ = false;
    dirty_.clear();
    if (savedHook_) savedHook_();
    return true;
}

// A file can read well and still be damaged where a save writes (an index that no longer matches
// its rows), or be unfit to keep (a header that allows reading only, objects of its own): every
// later save would fail on it, or run what it holds. The damaged file goes aside, as a damaged file
// found at the start does, and a new one is written with everything the store holds, so what was
// read from the old file is kept. False when the file could not be set aside (the store is then
// detached) or the new one not written yet (its values stay pending for the next save).
bool KeyStore::RebuildFile(const std::string& why, std::string& error) {
    if (db_) sqlite3_close_v2(Db(db_));
    db_ = nullptr;
    mode_ = Mode::Detached;
    const std::string aside = AsidePath(path_);
    mode_t mode = 0644;
    if (!MoveAside(path_, aside, mode)) {
        error = why + "; the damaged file could not be renamed aside (" + std::strerror(errno) + ")";
        return false;
    }
    asidePath_ = aside;
    if (notice_ == SetAsideNotice::None) notice_ = SetAsideNotice::ValuesKept;
    for (const auto& kv : values_) dirty_.insert(kv.first);
    Log("Key store: " + path_ + " cannot be kept as it is (" + why + "); renamed it to " + aside +
        " and writing a new file with all " + std::to_string(values_.size()) + " values");
    if (!OpenDatabase(error)) return false;
    GiveMode(path_, mode);
    ApplyPragmas(Db(db_), path_);
    mode_ = Mode::File;
    bool damagedAgain = false;
    if (!WriteChanges(error, damagedAgain)) return false;
    dirty_.clear();
    return true;
}

// SQLite opens a file read-only, without an error, when its header's write version is one it does
// not know; every save would then fail. A file the system lets us write (in a directory we may
// write) that SQLite will not is unfit by its own content. A file or directory made read-only by
// its owner says nothing about the file: it is kept, and saves fail and are logged.
std::string KeyStore::WhyNotKept() const {
    if (!db_ || sqlite3_db_readonly(Db(db_), "main") != 1) return {};
    const std::string dir = fs::path(path_).parent_path().string();
    if (::access(path_.c_str(), W_OK) != 0 || ::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0) return {};
    return "its header allows reading it only";
}

std::string KeyStore::LockPath(const std::string& saveDir) { return (fs::path(saveDir) / kLockName).string(); }

bool KeyStore::WriteChanges(std::string& error, bool& damaged) {
    sqlite3* db = Db(db_);
    damaged = false;
    auto fail = [&] {
        error = sqlite3_errmsg(db);
        // Our rows always meet our own table's rules, so a broken constraint or a type mismatch
        // means the file's table is no longer ours: damaged as surely as a corrupt page.
        const int extended = sqlite3_extended_errcode(db), rc = extended & 0xff;
        damaged = IsDamage(rc) || rc == SQLITE_CONSTRAINT || rc == SQLITE_MISMATCH ||
                  (rc == SQLITE_READONLY && extended != SQLITE_READONLY_DIRECTORY && !WhyNotKept().empty());
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    {
        int rc = 0;
        Stmt upsert = Prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", rc);
        if (rc != SQLITE_OK) return fail();
        Stmt erase = Prepare(db, "DELETE FROM prefs WHERE key = ?1", rc);
        if (rc != SQLITE_OK) return fail();
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* st = it == values_.end() ? erase.get() : upsert.get();
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (it != values_.end()) {
                const Value& v = it->second;
                if (const int* i = std::get_if<int>(&v)) {
                    sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
                    sqlite3_bind_int(st, 3, *i);
                } else if (const float* f = std::get_if<float>(&v)) {
                    sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
                    sqlite3_bind_double(st, 3, static_cast<double>(*f));
                } else {
                    const std::string& s = std::get<std::string>(v);
                    sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
                    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE) return fail();
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

}  // namespace vl
