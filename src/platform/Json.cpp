/*
 * Builds, reads, writes and parses JSON values held as a tree. Each value carries a kind, and the
 * accessors answer with null, zero or an empty string when asked for something of another kind,
 * while Set and Push convert the value instead. Parse runs a recursive descent over the text and
 * builds its result through Set and Push; Serialize walks the tree back into text. Object members
 * sit in a vector, so they are written in the order they were first added and looked up one by
 * one.
 */
#include "platform/Json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Text.h"

namespace vl {

Json::Json(float n) : kind_(Kind::Number) {
    // Widened directly, 0.1f is 0.100000001490116 and would be written as 0.100000001. Going
    // through seven significant digits gives the double nearest to 0.1. NaN and infinity skip the
    // round trip.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(n));
    num_ = std::isfinite(n) ? std::strtod(buf, nullptr) : static_cast<double>(n);
}

Json& Json::Set(const std::string& key, Json value) {
    // A value of another kind is replaced by an empty object, losing what it held. The returned
    // reference lasts only until another member is added, as the vector may move its items.
    if (kind_ != Kind::Object) {
        *this = Object();
    }
    for (auto& m : members_)
        if (m.first == key) {
            m.second = std::move(value);
            return m.second;
        }
    members_.emplace_back(key, std::move(value));
    return members_.back().second;
}

Json& Json::Push(Json value) {
    if (kind_ != Kind::Array) *this = Array();
    items_.push_back(std::move(value));
    return items_.back();
}

// A member whose value is JSON null still gives a pointer; nullptr means the key is absent or this
// is no object.
const Json* Json::Get(const std::string& key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

const Json* Json::At(size_t i) const { return kind_ == Kind::Array && i < items_.size() ? &items_[i] : nullptr; }

size_t Json::Size() const {
    if (kind_ == Kind::Array) return items_.size();
    if (kind_ == Kind::Object) return members_.size();
    return 0;
}

const std::string& Json::AsString() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return kind_ == Kind::String ? str_ : empty;
}

namespace {

void WriteString(std::string& out, const std::string& s) {
    out += '"';
    // Read as unsigned so that UTF-8 bytes from 0x80 up don't turn negative and match the control
    // character test; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void WriteNumber(std::string& out, double n) {
    if (!std::isfinite(n)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    char buf[32];
    // Whole numbers below 1e15 are written in full: %.9g would turn 1234567890 into 1.23456789e+09
    // and lose the last digit.
    if (n == std::floor(n) && std::fabs(n) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", n);
    else
        std::snprintf(buf, sizeof buf, "%.9g", n);
    out += buf;
}

void NewLine(std::string& out, int indent, int depth) {
    // A negative indent means compact output without line breaks.
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent * depth), ' ');
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}
    std::optional<Json> Run() {
        auto v = Value(0);
        Skip();
        // Anything but whitespace after the value makes the whole text malformed, as in "1 2".
        if (!v || i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    void Skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    bool Eat(char c) {
        Skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    std::optional<Json> Value(int depth) {
        // Bounds the recursion, so deeply nested text is refused before it can exhaust the stack.
        if (depth > 200) return std::nullopt;
        Skip();
        if (i_ >= s_.size()) return std::nullopt;
        char c = s_[i_];
        if (c == '{') {
            ++i_;
            Json o = Json::Object();
            // The empty object is settled here because the loop demands a member after the brace
            // and after each comma; a trailing comma is therefore malformed. Arrays follow the
            // same pattern.
            if (Eat('}')) return o;
            do {
                Skip();
                auto k = String();
                if (!k || !Eat(':')) return std::nullopt;
                auto v = Value(depth + 1);
                if (!v) return std::nullopt;
                // For a repeated key the last value wins, at the place of the first.
                o.Set(*k, std::move(*v));
            } while (Eat(','));
            if (!Eat('}')) return std::nullopt;
            return o;
        }
        if (c == '[') {
            ++i_;
            Json a = Json::Array();
            if (Eat(']')) return a;
            do {
                auto v = Value(depth + 1);
                if (!v) return std::nullopt;
                a.Push(std::move(*v));
            } while (Eat(','));
            if (!Eat(']')) return std::nullopt;
            return a;
        }
        if (c == '"') {
            auto str = String();
            if (!str) return std::nullopt;
            return Json(std::move(*str));
        }
        if (Word("true")) return Json(true);
        if (Word("false")) return Json(false);
        // A parsed null is a Json of kind Null, distinct from the empty optional that signals an
        // error.
        if (Word("null")) return Json();
        return Number();
    }
    std::optional<Json> Number() {
        size_t start = i_;
        if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) ++i_;
        // Gathers every character a number may contain and leaves the judging to strtod, which
        // must use up all of them: "1-2" is gathered whole, strtod stops after the 1, and the text
        // is refused.
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' || s_[i_] == 'e' ||
                                  s_[i_] == 'E' || s_[i_] == '-' || s_[i_] == '+'))
            ++i_;
        // Copied because strtod needs a terminating zero, which a string_view doesn't promise.
        std::string num(s_.substr(start, i_ - start));
        if (num.empty()) return std::nullopt;
        char* end = nullptr;
        double d = std::strtod(num.c_str(), &end);
        if (end != num.c_str() + num.size()) return std::nullopt;
        return Json(d);
    }
    bool Hex4(unsigned& v) {
        if (i_ + 4 > s_.size()) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            char h = s_[i_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') v |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= static_cast<unsigned>(h - 'A' + 10);
            else return false;
        }
        return true;
    }
    std::optional<std::string> String() {
        if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
        ++i_;
        std::string out;
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    unsigned cp;
                    if (!Hex4(cp)) return std::nullopt;
                    if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(i_, 2) == "\\u") {
                        size_t save = i_;
                        i_ += 2;
                        unsigned lo;
                        if (Hex4(lo) && lo >= 0xDC00 && lo < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        else i_ = save;
                    }
                    // An unpaired surrogate has no valid UTF-8 form, so the replacement character
                    // stands in for it.
                    if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
                    AppendUtf8(out, cp);
                    break;
                }
                default: return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }
    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace

// The caller has already placed the cursor; depth is this value's own level, so children are
// indented at depth + 1 and the closing bracket at depth.
void Json::Write(std::string& out, int indent, int depth) const {
    switch (kind_) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += bool_ ? "true" : "false"; break;
        case Kind::Number: WriteNumber(out, num_); break;
        case Kind::String: WriteString(out, str_); break;
        case Kind::Array: {
            // True for an empty array too, which is thus written as [].
            bool flat = std::all_of(items_.begin(), items_.end(), [](const Json& j) {
                return j.kind_ != Kind::Array && j.kind_ != Kind::Object;
            });
            if (flat) {  // short rows of numbers read better on one line
                out += '[';
                for (size_t i = 0; i < items_.size(); ++i) {
                    if (i) out += indent >= 0 ? ", " : ",";
                    items_[i].Write(out, indent, depth + 1);
                }
                out += ']';
                break;
            }
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                NewLine(out, indent, depth + 1);
                items_[i].Write(out, indent, depth + 1);
            }
            if (!items_.empty()) NewLine(out, indent, depth);
            out += ']';
            break;
        }
        case Kind::Object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                NewLine(out, indent, depth + 1);
                WriteString(out, members_[i].first);
                out += indent >= 0 ? ": " : ":";
                members_[i].second.Write(out, indent, depth + 1);
            }
            // Skipped for an empty object, so it stays {} on one line.
            if (!members_.empty()) NewLine(out, indent, depth);
            out += '}';
            break;
    }
}

std::string Json::Serialize(int indent) const {
    std::string out;
    Write(out, indent, 0);
    return out;
}

// The parser only views the text during this call; the result holds its own copies of the strings.
std::optional<Json> Json::Parse(std::string_view text) { return Parser(text).Run(); }

}  // namespace vl
