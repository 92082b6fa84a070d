/*
 * Keeps each value in one map from name to variant, so a name has the type it was last set with.
 * The typed getters share the lookup in Typed, while Get hands out the variant itself, which lets
 * a caller tell an absent key from one of another type.
 */
#pragma once
// MemoryKeyStore: a key store that lives in memory only, for a session that was given no store of
// its own and found none; Save keeps nothing and succeeds.
#include "core/KeyValueStore.h"

namespace vl {

class MemoryKeyStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int def = 0) const override { return Typed<int>(key, def); }
    float GetFloat(const std::string& key, float def = 0) const override { return Typed<float>(key, def); }
    std::string GetString(const std::string& key, const std::string& def = "") const override {
        return Typed<std::string>(key, def);
    }
    std::optional<Value> Get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void SetInt(const std::string& key, int v) override { values_[key] = v; }
    void SetFloat(const std::string& key, float v) override { values_[key] = v; }
    void SetString(const std::string& key, const std::string& v) override { values_[key] = v; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    // Refers to the live map, so later sets and deletes show through it.
    const std::map<std::string, Value>& All() const override { return values_; }
    bool Save() override { return true; }
    bool HasUnsavedChanges() const override { return false; }

private:
    template <class T>
    T Typed(const std::string& key, const T& def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        // get_if gives null when another type is held: an int 3 read with GetFloat yields def, not
        // 3.0.
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    std::map<std::string, Value> values_;
};

}  // namespace vl
