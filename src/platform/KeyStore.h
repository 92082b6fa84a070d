#pragma once
// The persistent preference store: named 32-bit ints, 32-bit floats and strings in an SQLite file
// (prefs.sqlite3 in the save directory, table prefs(key, type, value)). Every key is read when the
// store opens; Set/Delete change memory only; Save writes every change since the last save in one
// transaction, so a crash leaves the file exactly as of the last completed save. A file that is not
// a readable store is renamed aside (".corrupt-<timestamp>") and the store starts empty. A failed
// save keeps the changes and is retried at the next save. A lock file keeps a second process out.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "core/KeyValueStore.h"

namespace vl {

class KeyStore : public KeyValueStore {
public:
    enum class OpenResult { Ok, RenamedCorrupt, Locked, Failed };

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
    bool HasUnsavedChanges() const { return !dirty_.empty(); }

private:
    // Memory: no file (tests, or after Close). File: db_ is open. Detached: the file could not be
    // used at open; saves fail (logged) and only create the file if it still does not exist.
    enum class Mode { Memory, File, Detached };
    bool OpenDatabase(std::string& why);
    bool WriteChanges(std::string& error, bool& damaged);  // damaged: the failure was the file's content
    bool RebuildFile(std::string& error);                   // the damaged file aside, a new one written whole

    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys changed or deleted since the last save
    void* db_ = nullptr;           // sqlite3*
    int lockFd_ = -1;
    std::string path_;
    Mode mode_ = Mode::Memory;
    bool lastSaveFailed_ = false;
    std::function<void()> savedHook_;
    std::string asidePath_;
};

}  // namespace vl
