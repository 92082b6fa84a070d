/*
 * Parses JSON text by recursive descent into a tree of values that own their children. One index,
 * passed by reference through the private parsers, marks the next unread character, so each parser
 * starts where the previous one stopped. Parse drives the descent, and the public accessors then
 * read the finished tree without changing it. The input is expected to be well-formed: only some
 * errors are reported, as exceptions.
 */
#pragma once
// JsonValue: a small reader for the JSON files the game's `dump` script command writes: objects
// keep their member order, numbers are doubles, strings are UTF-8.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Text.h"

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    static JsonValue Parse(const std::string& text) {
        size_t i = 0;
        JsonValue v = ParseValue(text, i);
        SkipSpace(text, i);
        // One document holds exactly one value, so after optional white space the index must have
        // reached the end; "1 2" throws here.
        if (i != text.size()) throw std::runtime_error("trailing characters in JSON");
        return v;
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    double Number() const { return num_; }
    // The conversion drops the fraction, so 2.9 gives 2.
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
    // A linear search in file order: if a key occurs twice, the first one wins. A missing key
    // throws, so call Has first for optional members.
    const JsonValue& operator[](const std::string& key) const {
        for (const auto& m : members_)
            if (m.first == key) return m.second;
        throw std::runtime_error("no JSON member " + key);
    }
    // Throws std::out_of_range past the end, and for any value that is not an array, since its
    // items_ is empty.
    const JsonValue& operator[](size_t i) const { return items_.at(i); }

private:
    static void SkipSpace(const std::string& s, size_t& i) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r')) ++i;
    }
    static std::string ParseString(const std::string& s, size_t& i) {
        std::string out;
        ++i;  // opening quote
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            // Taking the escaped character here keeps \" from ending the loop as a closing quote.
            char e = s[i++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    unsigned cp = std::stoul(s.substr(i, 4), nullptr, 16);
                    i += 4;
                    vl::AppendUtf8(out, cp);
                    break;
                }
                default: out += e; break;
            }
        }
        ++i;  // closing quote
        return out;
    }
    static JsonValue ParseValue(const std::string& s, size_t& i) {
        SkipSpace(s, i);
        if (i >= s.size()) throw std::runtime_error("unexpected end of JSON");
        JsonValue v;
        char c = s[i];
        if (c == '{') {
            v.kind_ = Kind::Object;
            ++i;
            SkipSpace(s, i);
            // The empty object is handled first because the loop below expects a key at once.
            if (s[i] == '}') return ++i, v;
            for (;;) {
                SkipSpace(s, i);
                std::string key = ParseString(s, i);
                SkipSpace(s, i);
                ++i;  // colon
                v.members_.emplace_back(key, ParseValue(s, i));
                SkipSpace(s, i);
                // Consumes the character after a member: '}' ends the object, a comma leads to the
                // next key.
                if (s[i++] == '}') return v;
            }
        }
        if (c == '[') {
            v.kind_ = Kind::Array;
            ++i;
            SkipSpace(s, i);
            if (s[i] == ']') return ++i, v;
            for (;;) {
                v.items_.push_back(ParseValue(s, i));
                SkipSpace(s, i);
                if (s[i++] == ']') return v;
            }
        }
        if (c == '"') {
            v.kind_ = Kind::String;
            v.str_ = ParseString(s, i);
            return v;
        }
        if (s.compare(i, 4, "true") == 0) return i += 4, v.kind_ = Kind::Bool, v.bool_ = true, v;
        if (s.compare(i, 5, "false") == 0) return i += 5, v.kind_ = Kind::Bool, v;
        // Nothing to set, as a new value is already Null.
        if (s.compare(i, 4, "null") == 0) return i += 4, v;
        size_t used = 0;
        // The substring limits how much text is copied per number. For "12.5," used becomes 4,
        // leaving the index on the comma.
        v.num_ = std::stod(s.substr(i, 40), &used);
        v.kind_ = Kind::Number;
        i += used;
        return v;
    }

    // Tells which field below holds the value; the others keep their defaults.
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double num_ = 0;
    std::string str_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};
