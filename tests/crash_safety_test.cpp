// Crash safety of the real game: a child game process plays (drags, pauses, the menu, victories,
// title starts) on one save directory and is killed with SIGKILL, a hundred times: half at a
// random moment, half inside the first to fourth save of its play. Just before each kill the
// child is stopped and the store file read: that is everything the saves completed so far. Each
// time, the key store opens again (nothing renamed aside), holds exactly what was read, every
// in-progress status has its save record and every record its status, and the next child starts
// on it and plays on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/ScoreKeys.h"
#include "core/CatalogueState.h"
#include "cats_fixture.h"
#include "platform/KeyStore.h"
#include "core/Resources.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

namespace fs = std::filesystem;
using Prefs = std::map<std::string, std::string>;

// Every row of the store file as key -> "type:value"; nothing while a writer holds the file
// (a save stopped in the middle of its commit), since a reader then sees no settled state.
std::optional<Prefs> ReadStore(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    Prefs out;
    bool settled = true;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        settled = false;
    } else {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto text = [&](int col) {
                const unsigned char* t = sqlite3_column_text(st, col);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out[text(0)] = text(1) + ":" + text(2);
        }
        settled = rc == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!settled) return std::nullopt;
    return out;
}

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(e.path());
    return found;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pile of `letter` beside row r (or above column c), by its name.
std::string PileFor(const JsonValue& piles, const std::string& prefix, const std::string& letter) {
    for (const auto& [name, pile] : piles.Members())
        if (name.rfind(prefix, 0) == 0 && pile["letter"].String() == letter) return name;
    return "";
}

// A script that solves the puzzle by finger from wherever a restored record left it: the start
// button by its place (it is only there on a fresh start), every grid letter from its piles, every
// answer letter from its tiles, with a pause (a save) after every other letter and the menu (a
// save) now and then, then the victory's way back to the title.
std::string SolveScript(const JsonValue& dump) {
    const JsonValue& c = dump["controller"];
    const JsonValue* start = GameRun::Object(dump, "startDialogStartPuzzleButton");
    std::ostringstream s;
    s << "press " << (*start)["position"][0].Number() << " " << (*start)["position"][1].Number() << "\nrelease\nwait 0.4\n";
    std::vector<std::string> gridMoves, answerMoves;
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("Grid", 0) != 0 || cell["letterStatus"].Int() == 2) continue;
        const std::string letter = cell["solution"].String();
        const std::string pile = gridMoves.size() % 2 == 0
                                     ? PileFor(c["piles"], "Row" + name.substr(4, 2) + "Clue", letter)
                                     : PileFor(c["piles"], "Col" + name.substr(6, 2) + "Clue", letter);
        gridMoves.push_back("drag " + pile + " " + name + " 4\n");
    }
    std::set<std::string> used;
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("AnsBlank", 0) != 0 || cell["letterStatus"].Int() == 2) continue;
        const std::string letter = cell["solution"].String();
        const int word = cell["linkedWord"].Int();
        std::string tile;
        for (const auto& [pname, pile] : c["piles"].Members())
            if (pname.rfind("AnsClue", 0) == 0 && !used.count(pname) && pile["myWord"].Int() == word &&
                pile["letter"].String() == letter) {
                tile = pname;
                break;
            }
        if (tile.empty())
            for (const auto& [gname, g] : c["cells"].Members())
                if (g.Has("mirrorTile") && !used.count(g["mirrorTile"].String()) && g["solution"].String() == letter &&
                    c["piles"][g["mirrorTile"].String()]["myWord"].Int() == word) {
                    tile = g["mirrorTile"].String();
                    break;
                }
        used.insert(tile);
        answerMoves.push_back("drag " + tile + " " + name + " 4\n");
    }
    // The last letter brings the victory dialog, which a back key would leave.
    int step = 0;
    const size_t total = gridMoves.size() + answerMoves.size();
    auto emit = [&](const std::string& move) {
        s << move;
        if (static_cast<size_t>(++step) == total) return;
        if (step % 2 == 0) s << "pause\n";
        if (step % 5 == 0) s << "back\nwait 0.35\nback\nwait 0.15\n";
    };
    for (const auto& m : gridMoves) emit(m);
    s << "wait 1.2\n";
    for (const auto& m : answerMoves) emit(m);
    s << "wait 2\ntap victoryDialogTitleButton\nwait 1.5\n";
    return s.str();
}

// Appended to a play that must still be running when its child is killed.
constexpr const char* kStillPlaying = "wait 100000\n";

pid_t Spawn(const std::vector<std::string>& args, const fs::path& errFile) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::freopen("/dev/null", "w", stdout);
    std::freopen(errFile.c_str(), "w", stderr);
    std::vector<char*> argv;
    std::string binary = VERSILO_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
}

class CrashSafety : public ::testing::Test {
protected:
    CrashSafety() {
        char tmpl[] = "/tmp/versilo-crash-XXXXXX";
        dir_ = mkdtemp(tmpl);
        save_ = dir_ / "save";
        data_ = dir_ / "data";
        fs::create_directories(save_);
        fs::create_directories(data_);
        // The shipped starter pack and three daily puzzles: real puzzles, and a quick start.
        std::ifstream packs(std::string(VERSILO_SOURCE_DIR) + "/data/VLAppData-PuzzlePacks.txt");
        std::ifstream daily(std::string(VERSILO_SOURCE_DIR) + "/data/VLAppData-POTD.txt");
        std::ofstream outPacks(data_ / "VLAppData-PuzzlePacks.txt"), outDaily(data_ / "VLAppData-POTD.txt");
        std::string line;
        for (int i = 0; i < 11 && std::getline(packs, line); ++i) outPacks << line << "\n";
        for (int i = 0; i < 3 && std::getline(daily, line); ++i) outDaily << line << "\n";
    }
    ~CrashSafety() override { fs::remove_all(dir_); }

    std::vector<std::string> GameArgs(const std::string& extra, const fs::path& script) const {
        std::vector<std::string> args{"--headless", "--save-dir", save_.string(), "--data-dir", data_.string(),
                                      "--today", "2013-06-02", "--script", script.string()};
        std::istringstream words(extra);
        for (std::string w; words >> w;) args.push_back(w);
        return args;
    }

    // Every in-progress status has its save record and every record its in-progress status.
    void ExpectRecordsMatchStatuses(const Prefs& prefs, const CatalogueState& cat, const std::string& when) {
        for (int n = 0; n < static_cast<int>(cat.puzzles.size()); ++n) {
            const KeySlot slot = PuzzleKeySlot(cat, n);
            auto it = prefs.find(slot.keyName);
            const std::string keyString = it == prefs.end() ? "" : it->second.substr(it->second.find(':') + 1);
            const char16_t c = KeyStringChar(keyString, slot.position);
            const bool inProgress = c >= '4' && c <= '7';
            const bool record = prefs.count(PuzzleHolder::PuzzleNumToPrefCode(cat, n) + TIME_ELAPSED_SUFFIX) != 0;
            EXPECT_EQ(inProgress, record) << "puzzle " << n << " " << when;
        }
    }

    fs::path dir_, save_, data_;
};

TEST_F(CrashSafety, KilledAtRandomMomentsTheNextStartHasEveryCompletedSave) {
    constexpr int kPuzzles = 3;
    CatalogueState catalogue;
    ASSERT_TRUE(LoadCatalogue(catalogue, vl::Resources(data_.string())).ok);

    // Each puzzle's solving script, from a first look at its fresh board.
    std::vector<fs::path> scripts, playing;
    for (int p = 0; p < kPuzzles; ++p) {
        GameRun look;
        auto r = look.Run("--data-dir '" + data_.string() + "' --puzzle " + std::to_string(p),
                          "wait 0.4\ndump " + look.DumpPath("fresh") + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        scripts.push_back(dir_ / ("solve" + std::to_string(p) + ".txt"));
        std::ofstream(scripts.back()) << SolveScript(look.Load("fresh"));
        // The same play, then a wait far longer than any delay before a kill: however fast the
        // build plays, a child killed at a random moment is still running when the kill comes.
        playing.push_back(dir_ / ("playing" + std::to_string(p) + ".txt"));
        std::ofstream(playing.back()) << SolveScript(look.Load("fresh")) << kStillPlaying;
    }
    const fs::path titleScript = dir_ / "title.txt", titlePlaying = dir_ / "title-playing.txt";
    std::ofstream(titleScript) << "wait 1.5\ntap browseButton\nwait 1\n";
    std::ofstream(titlePlaying) << "wait 1.5\ntap browseButton\nwait 1\n" << kStillPlaying;

    std::mt19937 random(20130601);
    std::uniform_int_distribution<int> delayMs(150, 450), saveToCatch(1, 4);
    const fs::path file = save_ / "prefs.sqlite3", journal = save_ / "prefs.sqlite3-journal", err = dir_ / "child.err";
    int killedMidCommit = 0, killed = 0, killedInASave = 0;
    for (int round = 0; round < 100; ++round) {
        const std::string when = "after kill " + std::to_string(round);
        const bool title = round % 10 == 9;
        const bool inASave = round % 2 == 1;
        const fs::path& script = title ? (inASave ? titleScript : titlePlaying)
                                       : (inASave ? scripts : playing)[static_cast<size_t>(round % kPuzzles)];
        const pid_t child = Spawn(GameArgs(title ? "" : "--puzzle " + std::to_string(round % kPuzzles), script), err);
        ASSERT_GT(child, 0);
        int status = 0;
        bool exited = false;
        if (inASave) {
            // Every other child is stopped inside a save, counted by the journals that appear (a
            // save has begun and not yet committed while its journal is there), not by the clock.
            const int want = saveToCatch(random);
            int seen = 0;
            bool present = false;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);  // a hung child only
            while (!(exited = waitpid(child, &status, WNOHANG) == child) && std::chrono::steady_clock::now() < giveUp) {
                const bool now = access(journal.c_str(), F_OK) == 0;
                if (now && !present && ++seen == want) break;
                present = now;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            exited = waitpid(child, &status, WNOHANG) == child;
        }
        std::optional<Prefs> completed;
        if (!exited) {
            // Stopped, the child can finish no further save: the file now holds every completed one.
            kill(child, SIGSTOP);
            waitpid(child, &status, WUNTRACED);
            if (access(journal.c_str(), F_OK) == 0) ++killedInASave;
            completed = ReadStore(file);
            if (!completed) ++killedMidCommit;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ++killed;
        } else {
            // A script written for a fresh board may meet a board that a restored record changed
            // (no victory dialog to leave by, say); it then stops with status 2, having saved.
            const bool ended = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2);
            ASSERT_TRUE(ended) << Slurp(err);
            completed = ReadStore(file);
        }
        const std::string log = Slurp(err);
        ASSERT_EQ(log.find("not a readable key store"), std::string::npos) << when << "\n" << log;

        vl::KeyStore store;
        ASSERT_EQ(store.Open(save_.string()), vl::KeyStore::OpenResult::Ok) << when;
        store.Close();
        const std::optional<Prefs> after = ReadStore(file);
        ASSERT_TRUE(after) << when;
        if (completed) {
            EXPECT_EQ(*after, *completed) << when;
        }
        ExpectRecordsMatchStatuses(*after, catalogue, when);
        ASSERT_TRUE(CorruptCopies(save_).empty()) << when;
        if (HasFailure()) break;
    }
    EXPECT_GT(killed, 50) << "most children should be killed while they play";
    EXPECT_GT(killedInASave, 10) << "children should be killed inside saves too";

    // A last child plays its script to the end on what the kills left.
    const pid_t last = Spawn(GameArgs("--puzzle 0", scripts[0]), err);
    int status = 0;
    waitpid(last, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2)) << Slurp(err);
    const std::optional<Prefs> final = ReadStore(file);
    ASSERT_TRUE(final);
    ExpectRecordsMatchStatuses(*final, catalogue, "at the end");
    RecordProperty("killed", killed);
    RecordProperty("killedInASave", killedInASave);
    RecordProperty("killedMidCommit", killedMidCommit);
}

// A save directory on a small file system that fills up: the game starts and plays, says in its
// log that it could not save, and the store keeps everything the earlier saves put there.
TEST_F(CrashSafety, FullSaveDirectoryKeepsWhatWasSaved) {
    if (mount("tmpfs", save_.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    struct Unmount {
        fs::path dir;
        ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
    } unmount{save_};

    const fs::path script = dir_ / "play.txt", err = dir_ / "child.err";
    auto play = [&](const std::string& lines) {
        std::ofstream(script) << lines;
        const pid_t child = Spawn(GameArgs("--puzzle 0", script), err);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    GameRun look;
    auto r = look.Run("--data-dir '" + data_.string() + "' --puzzle 0", "wait 0.4\ndump " + look.DumpPath("fresh") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string solve = SolveScript(look.Load("fresh"));
    // The first start and a few letters, saved.
    const std::string firstLetters = solve.substr(0, solve.find("pause\n", solve.find("pause\n") + 1));
    ASSERT_EQ(play(firstLetters), 0) << Slurp(err);
    const std::optional<Prefs> saved = ReadStore(save_ / "prefs.sqlite3");
    ASSERT_TRUE(saved && saved->count("000000timeElapsed"));

    // Now fill the file system to the last byte and play on.
    {
        std::ofstream filler(save_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    EXPECT_EQ(play(solve), 0) << Slurp(err);
    const std::string log = Slurp(err);
    EXPECT_NE(log.find("could not save"), std::string::npos) << log;
    EXPECT_EQ(log.find("not a readable key store"), std::string::npos) << log;
    fs::remove(save_ / "filler");
    vl::KeyStore store;
    ASSERT_EQ(store.Open(save_.string()), vl::KeyStore::OpenResult::Ok);
    store.Close();
    const std::optional<Prefs> after = ReadStore(save_ / "prefs.sqlite3");
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *saved);
    EXPECT_TRUE(CorruptCopies(save_).empty());

    // With room again, the next start saves as before.
    EXPECT_EQ(play(firstLetters), 0) << Slurp(err);
    EXPECT_EQ(Slurp(err).find("could not save"), std::string::npos) << Slurp(err);
}

}  // namespace
