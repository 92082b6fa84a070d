#pragma once
// JsonValue: the one reader of the JSON files the game's `dump` script command writes, for the
// tests, benchmarks and fuzzers alike. Read by the game's own JSON reader into a shape that is
// quick to assert on: objects keep their member order, numbers are doubles, strings are UTF-8, and
// a missing member or item throws (Find asks for a member that may be absent).
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Json.h"

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    static JsonValue Parse(const std::string& text) {
        const std::optional<vl::Json> j = vl::Json::Parse(text);
        if (!j) throw std::runtime_error("malformed JSON");
        return From(*j);
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    double Number() const { return num_; }
    int Int() const { return static_cast<int>(num_); }
    bool Bool() const { return bool_; }
    const std::string& String() const { return str_; }
    const std::vector<JsonValue>& Items() const { return items_; }
    const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }
    bool Has(const std::string& key) const {
        for (const auto& m : members_)
            if (m.first == key) return true;
        return false;
    }
    const JsonValue* Find(const std::string& key) const {
        for (const auto& m : members_)
            if (m.first == key) return &m.second;
        return nullptr;
    }
    const JsonValue& operator[](const std::string& key) const {
        for (const auto& m : members_)
            if (m.first == key) return m.second;
        throw std::runtime_error("no JSON member " + key);
    }
    const JsonValue& operator[](size_t i) const { return items_.at(i); }

private:
    static JsonValue From(const vl::Json& j) {
        JsonValue v;
        switch (j.kind()) {
            case vl::Json::Kind::Null: break;
            case vl::Json::Kind::Bool:
                v.kind_ = Kind::Bool;
                v.bool_ = j.AsBool();
                break;
            case vl::Json::Kind::Number:
                v.kind_ = Kind::Number;
                v.num_ = j.AsNumber();
                break;
            case vl::Json::Kind::String:
                v.kind_ = Kind::String;
                v.str_ = j.AsString();
                break;
            case vl::Json::Kind::Array:
                v.kind_ = Kind::Array;
                for (const vl::Json& item : j.Items()) v.items_.push_back(From(item));
                break;
            case vl::Json::Kind::Object:
                v.kind_ = Kind::Object;
                for (const auto& [key, member] : j.Members()) v.members_.emplace_back(key, From(member));
                break;
        }
        return v;
    }

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double num_ = 0;
    std::string str_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

// The dumped object with this name that is shown (or the first one when none is shown); null when
// the dump has no object of that name.
inline const JsonValue* DumpedObject(const JsonValue& dump, const std::string& name) {
    const JsonValue* first = nullptr;
    for (const auto& o : dump["objects"].Items()) {
        if (o["name"].String() != name) continue;
        if (o["shown"].Bool()) return &o;
        if (!first) first = &o;
    }
    return first;
}
