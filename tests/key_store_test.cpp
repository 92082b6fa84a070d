// The SQLite key store against real files: reopen, kills during a save, damaged files, the
// directory lock, failing saves and read-only directories.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_support.h"
#include "engine_support.h"
#include "platform/Engine.h"
#include "platform/KeyStore.h"
#include "core/Log.h"
#include "widgets/Toast.h"

namespace fs = std::filesystem;
using vl::KeyStore;

namespace {

using test_support::g_log;
using test_support::CaptureLog;

using test_support::ReadFile;
using test_support::ExitStatus;

// Replaces whatever the file held. Binary mode keeps zero bytes and line ends exactly as given,
// and an empty string still leaves a file of length 0, which the "empty file" case needs.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Matches by prefix only, since rfind with position 0 can succeed only at the start of the name.
// The directory order is unspecified, so callers check that there is exactly one copy before they
// read copies[0].
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) found.push_back(e.path());
    return found;
}

// Runs raw SQL against a file, for building files the game did not write.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // SQLite allocates the message and leaves err null on success. It is copied into msg before
    // sqlite3_free, because the assertion that prints it comes last, once the database is closed
    // and a failure can no longer leave the file open.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Joins the type the store recorded with the storage class SQLite really used, such as
// "int:integer", so a number that was saved as text shows up even when the type column is right.
// Gives an empty string when the key has no row.
std::string StoredType(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type || ':' || typeof(value) FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement and goes away with sqlite3_finalize, so it is copied into
    // a std::string first.
    std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Both parts must occur in the same log entry. Two entries that hold one part each do not count.
bool LogMentions(const std::string& a, const std::string& b = "") {
    for (const auto& l : g_log)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

// Gives each test its own new directory and sends the log to g_log, which is cleared first so that
// LogMentions sees only entries from the current test. Tests that run the game put the store in a
// "save" directory below dir and leave `file` unused.
class KeyStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/versilo-keystore-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir / "prefs.sqlite3";
        g_log.clear();
        vl::SetLogSink(CaptureLog);
    }
    void TearDown() override {
        vl::SetLogSink(nullptr);
        std::error_code ec;
        // Some tests take write permission away from dir, and without it the entries inside could
        // not be deleted. The error_code overloads keep a failed cleanup from throwing out of
        // TearDown.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir, file;
};

TEST_F(KeyStoreFile, ValuesOfEveryTypeSurviveAReopenWithTheirTypes) {
    const std::vector<std::pair<std::string, KeyStore::Value>> cases = {
        {"numCurrency", 250},
        {"zero", 0},
        {"intMax", std::numeric_limits<int>::max()},
        {"intMin", std::numeric_limits<int>::min()},
        {"000012timeElapsed", 83.25f},
        {"tinyFloat", 1.17549435e-38f},
        {"negativeFloat", -0.1f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"ArchScoreKey0000", std::string("3210N??L")},
        {"emptyString", std::string()},
        {"unicode", std::string("Zo\xc3\xab says \xe2\x80\x9chi\xe2\x80\x9d")},
        {"embeddedNul", std::string("a\0b", 3)},
        {"it's'; DROP TABLE prefs; --", std::string("\"quoted\" 'value'")},
    };
    {
        // This store lives in an inner scope so that it is gone before the directory is opened
        // again. A second store gets Locked while the first one still holds the directory.
        KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
        for (const auto& [key, value] : cases) {
            // get_if gives null unless the variant holds that type, so each value goes through the
            // setter of its own type and whatever is neither int nor float is a string.
            if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
            else if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
        }
        store.SetInt("deletedBeforeSave", 5);
        store.DeleteKey("deletedBeforeSave");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
        // Changes after the last save stay in memory only.
        store.SetInt("numCurrency", 999);
        store.SetString("unsavedKey", "x");
    }
    // Reads the rows with plain SQLite, so a mistake that the store makes the same way in writing
    // and reading cannot hide.
    EXPECT_EQ(StoredType(file, "numCurrency"), "int:integer");
    EXPECT_EQ(StoredType(file, "000012timeElapsed"), "float:real");
    EXPECT_EQ(StoredType(file, "ArchScoreKey0000"), "string:text");

    KeyStore store;
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    // The exact count catches extra rows that the loop below would not look for, such as a key
    // changed only after the save.
    EXPECT_EQ(store.All().size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(store.Get(key).has_value());
        // Compares which type the variant holds before the value, so a number that came back as
        // another type is reported as a type mismatch.
        EXPECT_EQ(store.Get(key)->index(), value.index());
        EXPECT_TRUE(*store.Get(key) == value);
    }
    EXPECT_FALSE(store.HasKey("unsavedKey"));
    EXPECT_FALSE(store.HasKey("deletedBeforeSave"));
    // Each key reads only with its own type; others give the default.
    EXPECT_EQ(store.GetInt("000012timeElapsed", -7), -7);
    // The file holds 250 for this key, so getting -7 shows that the int was not converted to a
    // float.
    EXPECT_EQ(store.GetFloat("numCurrency", -7.0f), -7.0f);
    EXPECT_EQ(store.GetString("numCurrency", "none"), "none");

    // Deletions and DeleteAll reach the file at the next save.
    store.DeleteKey("numCurrency");
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    EXPECT_FALSE(store.HasKey("numCurrency"));
    // One deletion must not take other keys with it. Only the DeleteAll below may empty the store.
    EXPECT_TRUE(store.HasKey("zero"));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    EXPECT_TRUE(store.All().empty());
}

// A NaN among the changes must neither fail the save nor hold back the keys saved with it. The
// default of -1 tells a stored 0 from a missing key, and "after" is read back from the file to
// show that the whole save got there.
TEST_F(KeyStoreFile, NotANumberCannotJamLaterSaves) {
    KeyStore store;
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    store.SetFloat("t", std::nanf(""));
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetFloat("t", -1.0f), 0.0f);
    store.Close();
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    EXPECT_EQ(store.GetInt("after"), 1);
}

// Generation g writes "gen" = g and every bulk key with a value made from g, in one save.
constexpr int kBulkKeys = 3000;
// For g = 1 each bulk value is 120 times 'b' followed by "1". The letters repeat after 26
// generations, but the number at the end keeps generation 27 apart from generation 1. The 3000
// values come to more than 360,000 bytes, so one save has to change many database pages.
void WriteGeneration(KeyStore& store, int g) {
    store.SetInt("gen", g);
    for (int k = 0; k < kBulkKeys; ++k)
        store.SetString("bulk" + std::to_string(k), std::string(120, static_cast<char>('a' + g % 26)) + std::to_string(g));
    store.SetFloat("genFloat", static_cast<float>(g) + 0.5f);
}
// Rebuilds the values WriteGeneration would have stored for g and counts the differences, so a
// mixed save gives one failure with a total and not up to 3000 separate ones. The caller picks g,
// usually from the "gen" key.
void ExpectWholeGeneration(const KeyStore& store, int g) {
    EXPECT_EQ(store.GetFloat("genFloat"), static_cast<float>(g) + 0.5f);
    const std::string want = std::string(120, static_cast<char>('a' + g % 26)) + std::to_string(g);
    int wrong = 0;
    for (int k = 0; k < kBulkKeys; ++k) wrong += store.GetString("bulk" + std::to_string(k)) != want;
    EXPECT_EQ(wrong, 0) << "keys from another save than generation " << g;
}

TEST_F(KeyStoreFile, ChildKilledWhileSavingLeavesTheLastCompletedSave) {
    // The child sends each generation number through this pipe after its Save has returned, so the
    // last number read is a save known to be complete.
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves only through _exit or a signal. A normal return would run the fixture's
        // TearDown in the child and delete the directory the parent still uses.
        close(pipeFd[0]);
        KeyStore store;
        if (store.Open(dir.string()) != KeyStore::OpenResult::Ok) _exit(1);
        for (int g = 1;; ++g) {
            WriteGeneration(store, g);
            if (!store.Save()) _exit(2);
            if (write(pipeFd[1], &g, sizeof g) != sizeof g) _exit(3);
        }
    }
    // With the parent's copy of the write end closed, read returns 0 once the child is gone.
    // Otherwise the blocking loop below would wait forever for a child that failed early.
    close(pipeFd[1]);
    // After two completed saves, kill the child in the middle of a later one: once its journal
    // holds the original of many pages, the file itself is being changed or about to be. A save
    // that never journals that much is not one transaction.
    int reported = 0, g = 0;
    while (reported < 2 && read(pipeFd[0], &g, sizeof g) == sizeof g) reported = g;
    // From here on the loop has to watch the journal, the child and the pipe in turn, so reading
    // an empty pipe must return at once.
    fcntl(pipeFd[0], F_SETFL, O_NONBLOCK);
    const fs::path journal = dir / "prefs.sqlite3-journal";
    int status = 0;
    bool exited = false, midSave = false;
    // The limit of 40 reported saves ends the loop when the journal never grows large enough. The
    // test then fails on midSave and does not hang.
    while (!exited && !midSave && reported < 40) {
        std::error_code ec;
        // On an error, such as a journal that does not exist at this moment, file_size returns the
        // largest possible value, which would pass the size check. That is why ec is tested too.
        midSave = fs::file_size(journal, ec) >= 64 * 1024 && !ec;
        // WNOHANG makes waitpid return 0 while the child runs. Once it returns the child's id the
        // child has been reaped, and `exited` keeps the code below from signalling or waiting for
        // it again.
        if (!midSave && waitpid(child, &status, WNOHANG) == child) exited = true;
        while (read(pipeFd[0], &g, sizeof g) == sizeof g) reported = g;
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_TRUE(midSave) << "no save journaled 64 KiB of pages at once";
    while (read(pipeFd[0], &g, sizeof g) == sizeof g) reported = g;
    close(pipeFd[0]);
    // A child that stopped by itself with status 1, 2 or 3 could not open, save or report, and
    // then the test has shown nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_GE(reported, 2);

    KeyStore store;
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    const int found = store.GetInt("gen");
    // The kill can fall between the commit and the report. If 7 was the last number read, the file
    // may hold generation 7, or 8 when that save had just committed, but nothing older or newer.
    ASSERT_TRUE(found == reported || found == reported + 1) << found;
    ExpectWholeGeneration(store, found);
    // A journal left by a killed writer is ordinary recovery for SQLite, so the store must not
    // treat the file as damaged and rename it.
    EXPECT_TRUE(CorruptCopies(dir).empty());
}

TEST_F(KeyStoreFile, WriteCutOffMidTransactionRollsBackToTheLastSave) {
    {
        KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
        WriteGeneration(store, 1);
        ASSERT_TRUE(store.Save());
    }
    // Taken after the store's scope has ended, as the reference that shows whether the interrupted
    // writer changed the file at all.
    const std::string before = ReadFile(file);
    // A writer that has already put changed pages into the file dies before its commit, leaving
    // a half-written file and its journal behind.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // With room for only two pages in the cache, SQLite has to write changed pages to the file
        // before the commit. With a larger cache the update could stay in memory, and the kill
        // would leave the file untouched.
        sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; UPDATE prefs SET value = 'torn' || key;", nullptr, nullptr, nullptr);
        // SIGKILL cannot be handled, so nothing closes the database or rolls back, and the journal
        // stays beside the changed file.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // This check and the next one prove the setup: there is a journal to recover from, and the
    // file differs from the saved state. Without both, the checks on the reopened store would pass
    // without any recovery.
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3-journal"));
    ASSERT_NE(ReadFile(file), before) << "the interrupted writer never reached the file";

    KeyStore store;
    EXPECT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    EXPECT_EQ(store.GetInt("gen"), 1);
    ExpectWholeGeneration(store, 1);
    EXPECT_TRUE(CorruptCopies(dir).empty());
}

// One way a save file can be bad, and what Open has to do with it.
struct DamagedFile {
    const char* name;
    // Builds the file in a directory that was just created empty. It gets the directory as well
    // because the "damaged pages" case first saves a real store there.
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    // True when Open must move the file aside and report RenamedCorrupt. False when it must take
    // the file as an empty store and report Ok.
    bool renamed;
};

TEST_F(KeyStoreFile, FilesThatAreNotAStoreAreRenamedAsideAndTheStoreStartsEmpty) {
    const std::vector<DamagedFile> cases = {
        {"plain text", [](const fs::path&, const fs::path& f) { WriteFile(f, "numCurrency=250\nmuteSound=0\n"); }, true},
        {"random bytes",
         [](const fs::path&, const fs::path& f) {
             std::string bytes(8192, '\0');
             // The bytes depend only on their index, so they look random but are the same on every
             // run and a failure can be repeated.
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
             WriteFile(f, bytes);
         },
         true},
        {"another program's database",
         [](const fs::path&, const fs::path& f) { Sql(f, "CREATE TABLE scores(name TEXT, points INT)"); }, true},
        {"prefs table of the wrong shape",
         [](const fs::path&, const fs::path& f) { Sql(f, "CREATE TABLE prefs(key TEXT, value TEXT)"); }, true},
        {"damaged pages",
         [](const fs::path& d, const fs::path& f) {
             {
                 // The store has to be out of scope before the file is read and overwritten below,
                 // so that no open database is working on it.
                 KeyStore s;
                 s.Open(d.string());
                 WriteGeneration(s, 4);
                 s.Save();
             }
             std::string bytes = ReadFile(f);
             // Overwrites bytes 8192 to 16383 and leaves the first 8 KiB alone. The SQLite header
             // at the start stays valid, so the damage cannot be found by looking at the header
             // only.
             for (size_t i = 8192; i < 16384 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(f, bytes);
         },
         true},
        {"empty file", [](const fs::path&, const fs::path& f) { WriteFile(f, ""); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves a working store, and perhaps a renamed copy, in the directory.
        // Without a fresh start the count of copies below would include the old one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        g_log.clear();
        c.make(dir, file);
        // Read before Open, because afterwards the name may belong to a new file.
        const std::string original = ReadFile(file);

        KeyStore store;
        const auto result = store.Open(dir.string());
        EXPECT_TRUE(store.All().empty());
        const auto copies = CorruptCopies(dir);
        if (!c.renamed) {
            EXPECT_EQ(result, KeyStore::OpenResult::Ok);
            EXPECT_TRUE(copies.empty());
        } else {
            EXPECT_EQ(result, KeyStore::OpenResult::RenamedCorrupt);
            // An ASSERT and not an EXPECT, because the next lines read copies[0].
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(ReadFile(copies[0]), original) << "the damaged file must be kept byte for byte";
            EXPECT_TRUE(LogMentions("renamed", copies[0].string()));
        }
        // The game goes on with a working store in the same place.
        store.SetInt("numCurrency", 250);
        ASSERT_TRUE(store.Save());
        store.Close();
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
        EXPECT_EQ(store.GetInt("numCurrency"), 250);
    }
}

// A damaged file renamed aside is replaced by a file with the same permissions.
TEST_F(KeyStoreFile, TheNewFileBesideADamagedOneKeepsItsPermissions) {
    // Tries modes 0600 and 0640. A new file created with the common mode 0644 would match neither,
    // so the mode has to be carried over from the damaged file.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(file, "numCurrency=250\n");
        fs::permissions(file, mode);
        KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::RenamedCorrupt);
        store.SetInt("numCurrency", 250);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
}

// The lock file is never opened through a symbolic link: the file it points to is not created.
// Nor does the store go on without the lock, which would let two games share the directory: the
// directory is refused as a held lock is, and nothing in it is touched.
TEST_F(KeyStoreFile, ALockFileThatIsASymbolicLinkRefusesTheDirectory) {
    const fs::path target = dir / "elsewhere";
    fs::create_symlink(target, dir / "versilo.lock");
    KeyStore store;
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::LockIsLink);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(dir / "versilo.lock"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(LogMentions("versilo.lock", "symbolic link"));
    store.SetInt("numCurrency", 7);
    store.Save();
    EXPECT_FALSE(fs::exists(file));
}

// Files that read well but cannot be kept as they are: SQLite opens a file whose header's write
// version it does not know read-only (every save would fail), and a file with objects of its own
// would run them (a trigger wiping the table at the first save) or keep what the game never reads.
// Each is set aside byte for byte and a new file written at once with every value it held; the
// player is to be told once.
TEST_F(KeyStoreFile, AFileThatReadsButCannotBeKeptIsSetAsideWithItsValuesWrittenAnew) {
    auto setByte = [](const fs::path& f, size_t at, unsigned char b) {
        std::string bytes = ReadFile(f);
        bytes[at] = static_cast<char>(b);
        WriteFile(f, bytes);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"write version 3", [&](const fs::path& f) { setByte(f, 18, 3); }},
        {"write version 255", [&](const fs::path& f) { setByte(f, 18, 255); }},
        {"a trigger that wipes the table", [](const fs::path& f) {
             Sql(f, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
         }},
        {"a view", [](const fs::path& f) { Sql(f, "CREATE VIEW everything AS SELECT * FROM prefs"); }},
        {"another table", [](const fs::path& f) { Sql(f, "CREATE TABLE notes(x); INSERT INTO notes VALUES (1)"); }},
        {"an index of its own", [](const fs::path& f) { Sql(f, "CREATE INDEX byType ON prefs(type)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            KeyStore store;
            ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
            store.SetInt("numCurrency", 140);
            store.SetFloat("000003timeElapsed", 9.5f);
            store.SetString("POTDScoreKey0000", "3N1");
            ASSERT_TRUE(store.Save());
        }
        c.damage(file);
        const std::string original = ReadFile(file);
        g_log.clear();

        KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::RenamedRewritten);
        EXPECT_EQ(store.TakeSetAsideNotice(), KeyStore::SetAsideNotice::ValuesKept);
        EXPECT_EQ(store.TakeSetAsideNotice(), KeyStore::SetAsideNotice::None) << "told once";
        const auto copies = CorruptCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), original);
        EXPECT_EQ(store.SetAsidePath(), copies[0].string());
        EXPECT_TRUE(LogMentions("renamed it to " + copies[0].string()));
        EXPECT_FALSE(store.HasUnsavedChanges()) << "the new file is written at once";
        // The game's saves go on, into a file that is the store's alone.
        store.SetInt("numCurrency", 90);
        ASSERT_TRUE(store.Save());
        store.Close();
        KeyStore again;
        ASSERT_EQ(again.Open(dir.string()), KeyStore::OpenResult::Ok);
        EXPECT_EQ(again.GetInt("numCurrency"), 90);
        EXPECT_EQ(again.GetFloat("000003timeElapsed"), 9.5f);
        EXPECT_EQ(again.GetString("POTDScoreKey0000"), "3N1");
        EXPECT_EQ(again.TakeSetAsideNotice(), KeyStore::SetAsideNotice::None);
    }
}

TEST_F(KeyStoreFile, SecondOpenerOfADirectoryIsRefusedAndTouchesNothing) {
    KeyStore first;
    ASSERT_EQ(first.Open(dir.string()), KeyStore::OpenResult::Ok);
    first.SetInt("numCurrency", 40);
    ASSERT_TRUE(first.Save());
    const std::string before = ReadFile(file);
    // Counted while the first store is open, so that whatever it keeps in the directory is part of
    // the number. The same count after the refused process shows that it neither added nor removed
    // a file.
    const auto entriesBefore = std::distance(fs::directory_iterator(dir), fs::directory_iterator());

    // Another process, as the game would be when started twice.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyStore second;
        // Exit status 1 means the second opener was not refused, and 2 means it did not keep its
        // own value in memory after the refusal.
        if (second.Open(dir.string()) != KeyStore::OpenResult::Locked) _exit(1);
        // The value differs from the 40 in the file, so if this Save wrote anything, the
        // comparison with `before` would show it.
        second.SetInt("numCurrency", 0);
        second.Save();
        _exit(second.HasKey("numCurrency") && second.GetInt("numCurrency") == 0 ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process was not refused";
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), entriesBefore);

    // In the same process too, and the directory is free again once the first one closes.
    KeyStore second;
    EXPECT_EQ(second.Open(dir.string()), KeyStore::OpenResult::Locked);
    first.Close();
    // The same object that was refused can be opened again. It then reads the first store's 40
    // from the file.
    EXPECT_EQ(second.Open(dir.string()), KeyStore::OpenResult::Ok);
    EXPECT_EQ(second.GetInt("numCurrency"), 40);
}

// Runs the game binary headless with a short script on a save directory; returns its exit status
// (-1 when it died of a signal) and its stderr. `unprivileged` runs it as a user that cannot write
// where root could.
int RunGame(const fs::path& saveDir, const fs::path& work, std::string& err, bool unprivileged = false,
            const std::string& script = "frames 2\n") {
    // Script and stderr go into `work` and not into the save directory, so the game finds there
    // only what the test prepared and the directory may be read-only.
    WriteFile(work / "script.txt", script);
    pid_t child = fork();
    if (child == 0) {
        // Opened before the privileges are dropped, because the other user may have no right to
        // create files in `work`. The open descriptor stays usable after the change.
        int fd = ::open((work / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        // The group has to change first, since a process that has given up root as its user may no
        // longer change its group. Status 77 tells the caller to skip the test.
        if (unprivileged && geteuid() == 0 &&
            (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
            _exit(77);
        // execl gets pointers into these strings, so they are held in named variables that live
        // until the call.
        const std::string scriptFile = (work / "script.txt").string(), save = saveDir.string();
        execl(VERSILO_BINARY, VERSILO_BINARY, "--headless", "--script", scriptFile.c_str(), "--save-dir", save.c_str(),
              static_cast<char*>(nullptr));
        _exit(unprivileged && errno == EACCES ? 77 : 127);  // 77: the build is out of that user's reach
    }
    int status = 0;
    waitpid(child, &status, 0);
    err = ReadFile(work / "stderr.txt");
    return ExitStatus(status);
}

TEST_F(KeyStoreFile, GameStartsAfreshBesideADamagedFile) {
    const fs::path save = dir / "save";
    fs::create_directories(save);
    WriteFile(save / "prefs.sqlite3", "not a key store at all");
    std::string err;
    EXPECT_EQ(RunGame(save, dir, err), 0) << err;
    const auto copies = CorruptCopies(save);
    ASSERT_EQ(copies.size(), 1u) << err;
    EXPECT_EQ(ReadFile(copies[0]), "not a key store at all");
    // The player has to learn where the old file went, so the message must contain the full path
    // of the copy.
    EXPECT_NE(err.find("renamed it to " + copies[0].string()), std::string::npos) << err;
    KeyStore store;
    EXPECT_EQ(store.Open(save.string()), KeyStore::OpenResult::Ok) << "the new file is a sound store";
}

// A store the game could read but never write again (its header allows reading only) is set
// aside at the start, every value it held is written into a new file, the title screen tells the
// player, and the saves of this session and the next ones go through.
TEST_F(KeyStoreFile, GameSetsAsideAStoreItCouldNotWriteKeepsItsValuesAndSaysSo) {
    const fs::path save = dir / "save";
    {
        KeyStore store;
        ASSERT_EQ(store.Open(save.string()), KeyStore::OpenResult::Ok);
        store.SetInt("numCurrency", 140);
        store.SetString("LastInstalledVersion", "v" + vl::Engine::Version());
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadFile(save / "prefs.sqlite3");
    bytes[18] = 3;
    WriteFile(save / "prefs.sqlite3", bytes);
    const fs::path dump = dir / "dump.json";
    std::string err;
    ASSERT_EQ(RunGame(save, dir, err, false, "frames 3\ndump " + dump.string() + "\n"), 0) << err;
    EXPECT_EQ(err.find("could not save"), std::string::npos) << err;
    const auto copies = CorruptCopies(save);
    ASSERT_EQ(copies.size(), 1u) << err;
    EXPECT_EQ(ReadFile(copies[0]), bytes);
    const std::string json = ReadFile(dump);
    EXPECT_NE(json.find("\"text\": \"" + Toast::SetAsideWords(true) + "\""), std::string::npos) << err;
    {
        KeyStore store;
        ASSERT_EQ(store.Open(save.string()), KeyStore::OpenResult::Ok);
        EXPECT_EQ(store.GetInt("numCurrency"), 140);
        EXPECT_TRUE(store.HasKey("POTDLastDateDelta")) << "the first start's keys were saved";
    }
    // The next session finds a sound store and says nothing of it.
    ASSERT_EQ(RunGame(save, dir, err, false, "frames 3\ndump " + dump.string() + "\n"), 0) << err;
    EXPECT_EQ(err.find("could not save"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(dump).find(Toast::SetAsideWords(true)), std::string::npos);
    EXPECT_EQ(CorruptCopies(save).size(), 1u);
}

// A lock file that is a symbolic link stops the game as a held lock does, naming the link, and
// nothing in the directory is created.
TEST_F(KeyStoreFile, GameRefusesASaveDirectoryWhoseLockFileIsASymbolicLink) {
    const fs::path save = dir / "save";
    fs::create_directories(save);
    fs::create_symlink(dir / "elsewhere", save / "versilo.lock");
    std::string err;
    EXPECT_EQ(RunGame(save, dir, err), 1) << err;
    EXPECT_NE(err.find((save / "versilo.lock").string() + " is a symbolic link"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(save / "prefs.sqlite3"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(KeyStoreFile, GamePlaysOnInAReadOnlySaveDirectory) {
    const fs::path save = dir / "save";
    {
        KeyStore store;
        ASSERT_EQ(store.Open(save.string()), KeyStore::OpenResult::Ok);
        store.SetInt("numCurrency", 33);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadFile(save / "prefs.sqlite3");
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(save / "prefs.sqlite3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(save, readOnly);
    // mkdtemp makes the directory accessible to its owner only. Other users now get read and
    // search permission so that the unprivileged game can reach the save directory, and the owner
    // keeps write permission because RunGame creates its files here.
    fs::permissions(dir, readOnly | fs::perms::owner_write);
    std::string err;
    const int status = RunGame(save, dir, err, true);
    if (status == 77) GTEST_SKIP() << "cannot run the game as an unprivileged user here";
    EXPECT_EQ(status, 0) << err;
    // The first start writes its keys, which cannot be saved there: said, not fatal.
    EXPECT_NE(err.find("could not save " + (save / "prefs.sqlite3").string()), std::string::npos) << err;
    EXPECT_EQ(ReadFile(save / "prefs.sqlite3"), before);
    // TearDown gives permissions back to dir only, so this directory has to be made writable here
    // for its contents to be deleted.
    fs::permissions(save, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(KeyStoreFile, GameStartsOnDamagedScoreStringsAndCounts) {
    const fs::path save = dir / "save";
    {
        KeyStore store;
        ASSERT_EQ(store.Open(save.string()), KeyStore::OpenResult::Ok);
        store.SetString("LastInstalledVersion", "v1.26");
        store.SetInt("numCurrency", 120);
        // The largest int and, below, a negative number are sound values for the store, so Open
        // accepts them and it is left to the game to cope with them as counts.
        store.SetInt("numPuzzlePacksAvailable", std::numeric_limits<int>::max());
        store.SetInt("numPOTDPuzzlesUnlocked", -3);
        // The zero bytes are added as a std::string with a length, since a plain literal would end
        // at the first one.
        store.SetString("ArchScoreKey0000", std::string("\xff\xfe??9L") + std::string(3, '\0'));
        store.SetString("ArchBuyableScoreKey", "");
        store.SetString("POTDScoreKey0000", std::string(10000, '7'));
        store.SetString("PuzzlePackKey0000", "");
        store.SetString("PuzzlePackBuyableKey", "U?U");
        ASSERT_TRUE(store.Save());
    }
    std::string err;
    const fs::path dump = dir / "dump.json";
    EXPECT_EQ(RunGame(save, dir, err, false, "frames 3\ndump " + dump.string() + "\n"), 0) << err;
    const std::string json = ReadFile(dump);
    // Status 0 alone would not show how far the game got. The dump shows that it reached its title
    // screen with the damaged values loaded.
    EXPECT_NE(json.find("\"TitleScreenScene\""), std::string::npos) << json.substr(0, 200);
    // These two messages prove that the game read the bad values and reported them, and did not
    // just pass them by.
    EXPECT_NE(err.find("Could not parse ? to an int."), std::string::npos) << err;
    EXPECT_NE(err.find("Unknown puzzle pack status of ?."), std::string::npos) << err;
    KeyStore store;
    ASSERT_EQ(store.Open(save.string()), KeyStore::OpenResult::Ok);
    // The sound value beside the damaged ones must still be there after the run.
    EXPECT_EQ(store.GetInt("numCurrency"), 120);
}

TEST_F(KeyStoreFile, GameRefusesASaveDirectoryInUseAndSaysSo) {
    const fs::path save = dir / "save";
    // Stays open until the end of the test, so the directory is held for the whole time the game
    // runs.
    KeyStore running;  // the game that got there first
    ASSERT_EQ(running.Open(save.string()), KeyStore::OpenResult::Ok);
    running.SetInt("numCurrency", 95);
    ASSERT_TRUE(running.Save());
    const std::string before = ReadFile(save / "prefs.sqlite3");

    std::string err;
    const int status = RunGame(save, dir, err);
    EXPECT_NE(status, 0);
    // A crash would give a nonzero status as well, so the message is checked too: it has to name
    // the directory and say that it is already in use.
    EXPECT_NE(err.find(save.string()), std::string::npos) << err;
    EXPECT_NE(err.find("already"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(save / "prefs.sqlite3"), before);
    EXPECT_FALSE(fs::exists(save / "prefs.sqlite3-journal"));
}

TEST_F(KeyStoreFile, FailedSaveIsLoggedKeepsTheChangesAndSucceedsLater) {
    KeyStore store;
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    store.SetInt("numCurrency", 250);
    ASSERT_TRUE(store.Save());

    // A directory where the journal must go makes every write transaction fail, even for root.
    fs::create_directory(dir / "prefs.sqlite3-journal");
    store.SetInt("numCurrency", 180);
    store.SetString("ArchScoreKey0000", "3N");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(LogMentions("could not save", file.string()));
    // The failed save must leave the changes marked as unsaved. If the mark were cleared, the next
    // Save would have nothing to write and the new values would be lost on exit.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("numCurrency"), 180);
    EXPECT_FALSE(store.Save()) << "still failing";

    fs::remove(dir / "prefs.sqlite3-journal");
    // Cleared so that the word looked for below can only come from the save that succeeds.
    g_log.clear();
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(LogMentions("again"));
    store.Close();
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    // Reads both changes back from the file, which shows that the later save wrote everything the
    // failed ones had kept.
    EXPECT_EQ(store.GetInt("numCurrency"), 180);
    EXPECT_EQ(store.GetString("ArchScoreKey0000"), "3N");
}

// Reads the generation through a connection of its own, so it gives what is in the file and not
// what a KeyStore holds in memory. Returns -1 when there is no such row, a value no generation
// has.
int StoredGen(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'gen'", -1, &st, nullptr);
    const int gen = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return gen;
}

TEST_F(KeyStoreFile, FullDiskFailsTheSaveWithoutLosingAnything) {
    {
        KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
        WriteGeneration(store, 1);
        ASSERT_TRUE(store.Save());
    }
    // A file size limit stands in for a full disk: past it every write fails as it would then.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the file size limit sends SIGXFSZ, which ends the process by default. When it
        // is ignored, the write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        KeyStore store;
        if (store.Open(dir.string()) != KeyStore::OpenResult::Ok) _exit(1);
        WriteGeneration(store, 2);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit goes down to 16 KiB, far below the more than 360,000 bytes of one
        // generation. The hard limit stays as it was, so the process may raise the soft one again
        // for the second try.
        const rlimit full{16 * 1024, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        if (store.Save()) _exit(2);
        // After the failed save, memory must still hold generation 2 as unsaved, while the next
        // line checks that the file still holds generation 1. Each exit status names the step that
        // went wrong.
        if (!store.HasUnsavedChanges() || store.GetInt("gen") != 2) _exit(3);
        if (StoredGen(dir / "prefs.sqlite3") != 1) _exit(4);
        setrlimit(RLIMIT_FSIZE, &limit);
        // The same store saves again with the limit lifted and without its values being set a
        // second time, so success depends on what it kept.
        _exit(store.Save() ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    KeyStore store;
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
    ExpectWholeGeneration(store, 2);
}

// Runs fn in a child process that cannot write where root could: as root the child drops to an
// unprivileged user, since root ignores permission bits. Returns fn's result, or 77 when the
// child could not drop its privileges.
int InUnprivilegedChild(const std::function<int()>& fn) {
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) _exit(77);
        // The result travels as an exit status, so fn should return small numbers from 0 up and
        // avoid 77, which means the child could not drop its privileges.
        _exit(fn());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 100 plus the signal number, for example 109 for SIGKILL,
    // which stays apart from the small results of fn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A file the system will not let the game write (its owner made it read-only) is not damaged:
// it is kept as it is, and the saves that fail are logged.
TEST_F(KeyStoreFile, AFileMadeReadOnlyByItsOwnerIsKept) {
    {
        KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
        store.SetInt("numCurrency", 140);
        ASSERT_TRUE(store.Save());
    }
    // Readable by all and written by none, in a directory anyone may write: only the file says no.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::all);
    const std::string before = ReadFile(file);
    const int status = InUnprivilegedChild([&] {
        KeyStore store;
        if (store.Open(dir.string()) != KeyStore::OpenResult::Ok) return 1;
        if (store.GetInt("numCurrency") != 140) return 2;
        store.SetInt("numCurrency", 20);
        if (store.Save()) return 3;
        return store.TakeSetAsideNotice() == KeyStore::SetAsideNotice::None ? 0 : 4;
    });
    if (status == 77) GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(CorruptCopies(dir).empty());
}

TEST_F(KeyStoreFile, ReadOnlyDirectoryKeepsPlayingInMemory) {
    {
        KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::Ok);
        store.SetInt("numCurrency", 70);
        ASSERT_TRUE(store.Save());
    }
    // Created while dir is still writable. It holds no store file, so it tests a first start in a
    // read-only place, while dir itself tests one that already has a save.
    const fs::path empty = dir / "empty";
    fs::create_directory(empty);
    const std::string before = ReadFile(file);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(empty, readOnly);
    fs::permissions(dir, readOnly);

    const int existing = InUnprivilegedChild([&] {
        KeyStore store;
        // An existing file that can be read opens as Ok even though it cannot be written. Only the
        // Save further down fails, and the new value must stay in memory as unsaved.
        if (store.Open(dir.string()) != KeyStore::OpenResult::Ok) return 1;
        if (store.GetInt("numCurrency") != 70) return 2;
        store.SetInt("numCurrency", 20);
        if (store.Save()) return 3;
        if (store.GetInt("numCurrency") != 20 || !store.HasUnsavedChanges()) return 4;
        return 0;
    });
    if (existing == 77) GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(existing, 0);
    EXPECT_EQ(ReadFile(file), before);

    EXPECT_EQ(InUnprivilegedChild([&] {
                  KeyStore store;
                  // With no file to read and no way to create one, Open reports Failed, yet the
                  // same object must go on taking and returning values.
                  if (store.Open(empty.string()) != KeyStore::OpenResult::Failed) return 1;
                  store.SetInt("numCurrency", 250);
                  store.SetFloat("t", 1.5f);
                  if (store.Save()) return 2;
                  if (store.GetInt("numCurrency") != 250 || store.GetFloat("t") != 1.5f) return 3;
                  return 0;
              }),
              0);
    // The failed Open and Save must leave nothing behind, not even a lock file.
    EXPECT_TRUE(fs::is_empty(empty));
}

}  // namespace

// A host that keeps the file somewhere else (a browser copies it to IndexedDB) hears of every save
// that wrote the file, and only of those; a damaged file set aside at the start is named to it.
TEST_F(KeyStoreFile, TheSavedHookHearsEverySaveThatWroteTheFileAndTheSetAsideFileIsNamed) {
    WriteFile(file, "not a key store at all");
    KeyStore store;
    ASSERT_EQ(store.Open(dir.string()), KeyStore::OpenResult::RenamedCorrupt);
    EXPECT_TRUE(fs::exists(store.SetAsidePath()));
    EXPECT_NE(store.SetAsidePath().find("prefs.sqlite3.corrupt-"), std::string::npos);
    int saves = 0;
    // Set only after Open, so the counter covers just the calls to Save that follow.
    store.SetSavedHook([&] { ++saves; });
    EXPECT_TRUE(store.Save());  // nothing changed: nothing written, nothing to copy
    EXPECT_EQ(saves, 0);
    store.SetInt("numCurrency", 260);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(saves, 1);
    // A deletion changes the file too, so a save that only removes a key must reach the hook as
    // well.
    store.DeleteKey("numCurrency");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(saves, 2);

    KeyStore clean;
    // The first store has to let go of the directory, or the second one would get Locked.
    store.Close();
    ASSERT_EQ(clean.Open(dir.string()), KeyStore::OpenResult::Ok);
    EXPECT_EQ(clean.SetAsidePath(), "");
}
