#pragma once
// A small ordered JSON value for the script driver's dump and the controllers' fields.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vl {

class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Json() = default;
    Json(bool b) : kind_(Kind::Bool), bool_(b) {}
    Json(int n) : kind_(Kind::Number), num_(n) {}
    Json(long long n) : kind_(Kind::Number), num_(static_cast<double>(n)) {}
    Json(float n);  // kept to the float's own precision, so 0.1f writes as 0.1
    Json(double n) : kind_(Kind::Number), num_(n) {}
    Json(const char* s) : kind_(Kind::String), str_(s) {}
    Json(std::string s) : kind_(Kind::String), str_(std::move(s)) {}
    static Json Array() { Json j; j.kind_ = Kind::Array; return j; }
    static Json Object() { Json j; j.kind_ = Kind::Object; return j; }

    // Object: sets (or replaces) a member, keeping first-insertion order.
    Json& Set(const std::string& key, Json value);
    // Array: appends.
    Json& Push(Json value);
    Kind kind() const { return kind_; }
    std::string Serialize(int indent = -1) const;

    // Reading (tests and tools read dumps back). Parse returns nothing for malformed text.
    static std::optional<Json> Parse(std::string_view text);
    const Json* Get(const std::string& key) const;  // object member or nullptr
    const Json* At(size_t i) const;                 // array item or nullptr
    size_t Size() const;                            // items of an array, members of an object
    bool IsNull() const { return kind_ == Kind::Null; }
    double AsNumber(double def = 0) const { return kind_ == Kind::Number ? num_ : def; }
    bool AsBool(bool def = false) const { return kind_ == Kind::Bool ? bool_ : def; }
    const std::string& AsString() const;  // empty unless a string
    const std::vector<Json>& Items() const { return items_; }
    const std::vector<std::pair<std::string, Json>>& Members() const { return members_; }

private:
    void Write(std::string& out, int indent, int depth) const;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double num_ = 0;
    std::string str_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace vl
