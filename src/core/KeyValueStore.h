#pragma once
// KeyValueStore: what the game's rules need of the persistent preference store, named 32-bit
// ints, 32-bit floats and strings. Set and Delete change memory; Save makes every change since the
// last save lasting at once, or reports false and keeps them for the next try. The SQLite store of
// the engine implements it; tests use that store's in-memory form.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace vl {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int def = 0) const = 0;  // absent or other type: def
    virtual float GetFloat(const std::string& key, float def = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual std::optional<Value> Get(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int v) = 0;
    virtual void SetFloat(const std::string& key, float v) = 0;
    virtual void SetString(const std::string& key, const std::string& v) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual const std::map<std::string, Value>& All() const = 0;
    virtual bool Save() = 0;
    virtual bool HasUnsavedChanges() const = 0;
};

}  // namespace vl
