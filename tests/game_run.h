#pragma once
// GameRun: runs the real game binary headless on a script in a fresh temporary save directory and
// reads back the JSON files its `dump` lines wrote. JsonValue is a small reader for those dumps.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    static JsonValue Parse(const std::string& text) {
        size_t i = 0;
        JsonValue v = ParseValue(text, i);
        SkipSpace(text, i);
        if (i != text.size()) throw std::runtime_error("trailing characters in JSON");
        return v;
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
    const JsonValue& operator[](const std::string& key) const {
        for (const auto& m : members_)
            if (m.first == key) return m.second;
        throw std::runtime_error("no JSON member " + key);
    }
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
                    if (cp < 0x80) {
                        out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        out += static_cast<char>(0xC0 | (cp >> 6));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (cp >> 12));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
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
            if (s[i] == '}') return ++i, v;
            for (;;) {
                SkipSpace(s, i);
                std::string key = ParseString(s, i);
                SkipSpace(s, i);
                ++i;  // colon
                v.members_.emplace_back(key, ParseValue(s, i));
                SkipSpace(s, i);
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
        if (s.compare(i, 4, "null") == 0) return i += 4, v;
        size_t used = 0;
        v.num_ = std::stod(s.substr(i, 40), &used);
        v.kind_ = Kind::Number;
        i += used;
        return v;
    }

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double num_ = 0;
    std::string str_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

class GameRun {
public:
    struct Result {
        int status = -1;
        std::string err;
    };

    GameRun() {
        char tmpl[] = "/tmp/versilo-run-XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::filesystem::create_directories(dir_ / "save");
    }
    ~GameRun() { std::filesystem::remove_all(dir_); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::string DumpPath(const std::string& name) const { return (dir_ / (name + ".json")).string(); }

    // Runs the game with `args` (e.g. "--puzzle 3") on the script text.
    Result Run(const std::string& args, const std::string& script) {
        {
            std::ofstream out(dir_ / "script.txt");
            out << script;
        }
        const std::string cmd = std::string("'") + VERSILO_BINARY + "' --headless --save-dir '" + (dir_ / "save").string() +
                                "' " + args + " --script '" + (dir_ / "script.txt").string() + "' >'" +
                                (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        Result r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(dir_ / "err");
        std::ostringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }

    // Writes a catalogue of one starter pack whose ten puzzles, and the one daily puzzle, are all
    // `puzzleLine`, and returns the option that points the game at it.
    std::string FixtureData(const std::string& puzzleLine) const {
        const auto data = dir_ / "data";
        std::filesystem::create_directories(data);
        std::ofstream packs(data / "VLAppData-PuzzlePacks.txt");
        packs << "S|Fixture\n";
        for (int i = 0; i < 10; ++i) packs << puzzleLine << "\n";
        std::ofstream daily(data / "VLAppData-POTD.txt");
        daily << puzzleLine << "\n";
        return "--data-dir '" + data.string() + "'";
    }

    JsonValue Load(const std::string& name) const {
        std::ifstream in(DumpPath(name));
        std::ostringstream ss;
        ss << in.rdbuf();
        return JsonValue::Parse(ss.str());
    }

    // The dumped object with this name that is shown (or the first one when none is shown).
    static const JsonValue* Object(const JsonValue& dump, const std::string& name) {
        const JsonValue* first = nullptr;
        for (const auto& o : dump["objects"].Items()) {
            if (o["name"].String() != name) continue;
            if (o["shown"].Bool()) return &o;
            if (!first) first = &o;
        }
        return first;
    }

private:
    std::filesystem::path dir_;
};

// Checks the counters against the board itself: every pile count is 0 or more, the placed and
// correct counts are what the cells show, and correct <= placed <= total.
inline void ExpectConsistentBoard(const JsonValue& c, const std::string& where) {
    int placed = 0, correct = 0;
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("Grid", 0) != 0 || cell["fixed"].Bool()) continue;
        if (cell["letter"].String() != " ") ++placed;
        if (cell["letter"].String() == cell["solution"].String()) ++correct;
    }
    for (const auto& [name, pile] : c["piles"].Members()) EXPECT_GE(pile["sizeOfPile"].Int(), 0) << where << " " << name;
    if (c["completionStatus"].Int() == 0) {
        EXPECT_EQ(c["numPlacedLetters"].Int(), placed) << where;
        EXPECT_EQ(c["numCorrectLetters"].Int(), correct) << where;
    }
    EXPECT_LE(0, c["numCorrectLetters"].Int()) << where;
    EXPECT_LE(c["numCorrectLetters"].Int(), c["numPlacedLetters"].Int()) << where;
    EXPECT_LE(c["numPlacedLetters"].Int(), c["numTotalLetters"].Int()) << where;
    EXPECT_LE(0, c["numCorrectAnsLetters"].Int()) << where;
    EXPECT_LE(c["numCorrectAnsLetters"].Int(), c["numPlacedAnsLetters"].Int()) << where;
    EXPECT_LE(c["numPlacedAnsLetters"].Int(), c["numTotalAnsLetters"].Int()) << where;
}
