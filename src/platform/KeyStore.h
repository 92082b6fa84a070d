#pragma once
// The persistent preference store: named 32-bit ints, 32-bit floats and strings in an SQLite file
// (prefs.sqlite3 in the save directory, table prefs(key, type, value)). Every key is read when the
// store opens; Set/Delete change memory only; Save writes every change since the last save in one
// transaction, so a crash leaves the file exactly as of the last completed save. A file that is not
// a readable store is renamed aside (".corrupt-<timestamp>") and the store starts empty. A failed
// save keeps the changes and is retried at the next save. A file that reads but cannot be kept as
// it is (its header allows reading only, or it holds more than its one table: triggers, views,
// other tables, which would run or grow behind the game's back) is renamed aside too, and its
// values are written into a new file at once. A lock file keeps a second process out; a lock
// file that is a symbolic link refuses the directory as a held lock does.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "core/KeyValueStore.h"

namespace vl {

class KeyStore : public KeyValueStore {
public:
    // RenamedCorrupt: the file was no store and went aside, the store starts empty.
    // RenamedRewritten: the file read but could not be kept; it went aside and what it held was
    // written into a new file. LockIsLink: the lock file is a symbolic link; nothing was opened.
    enum class OpenResult { Ok, RenamedCorrupt, RenamedRewritten, Locked, LockIsLink, Failed };
    // What the player is to be told about a damaged file set aside since it was last asked.
    enum class SetAsideNotice { None, StartedEmpty, ValuesKept };

    KeyStore() = default;  // an in-memory store (tests); Save does nothing and succeeds
    ~KeyStore();
    KeyStore(const KeyStore&) = delete;
    KeyStore& operator=(const KeyStore&) = delete;

    // Opens (creating if needed) dir/prefs.sqlite3 and takes the directory's lock.
    OpenResult Open(const std::string& saveDir);
    void Close();  // releases the lock; does not save
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& FilePath() const { return path_; }

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int def = 0) const;        // absent or other type: def
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    std::optional<Value> Get(const std::string& key) const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, Value>& All() const { return values_; }

    // Writes pending changes. False (logged) when the write failed; the changes stay pending.
    bool Save();
    // Called after every save that wrote the file: a host whose files live in memory (a
    // browser's) copies the file to lasting storage then.
    void SetSavedHook(std::function<void()> hook) { savedHook_ = std::move(hook); }
    // Where a damaged file found at Open was renamed to; empty when none was.
    const std::string& SetAsidePath() const { return asidePath_; }
    // The notice due for a damaged file set aside (at Open or at a save), once: it is cleared.
    SetAsideNotice TakeSetAsideNotice() { return std::exchange(notice_, SetAsideNotice::None); }
    // The lock file of a save directory.
    static std::string LockPath(const std::string& saveDir);
    bool HasUnsavedChanges() const { return !dirty_.empty(); }

private:
    // Memory: no file (tests, or after Close). File: db_ is open. Detached: the file could not be
    // used at open; saves fail (logged) and only create the file if it still does not exist.
    enum class Mode { Memory, File, Detached };
    bool OpenDatabase(std::string& why);
    bool WriteChanges(std::string& error, bool& damaged);  // damaged: the failure was the file's content
    bool RebuildFile(const std::string& why, std::string& error);  // the damaged file aside, a new one written whole
    // Why a file that read well cannot be kept as it is, or empty when it can.
    std::string WhyNotKept() const;

    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys changed or deleted since the last save
    void* db_ = nullptr;           // sqlite3*
    int lockFd_ = -1;
    std::string path_;
    Mode mode_ = Mode::Memory;
    bool lastSaveFailed_ = false;
    std::function<void()> savedHook_;
    std::string asidePath_;
    SetAsideNotice notice_ = SetAsideNotice::None;
};

}  // namespace vl
