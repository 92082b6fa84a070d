// `versilo --check-catalogue`, run as the player's shell would: counts on sound data, exit 3 with
// the faulty file and line otherwise, and no key store opened either way.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "file_support.h"

namespace {

namespace fs = std::filesystem;

// What one run of the game binary left behind. The status starts at -1, so a result that was never
// filled in cannot pass for exit status 0 or 3.
struct ChildRun {
    int status = -1;
    std::string out, err;
};

using test_support::ReadFile;
using test_support::RunGameBinary;

// Gives each test its own temporary directory, removed with all its contents when the test ends,
// so nothing one run writes can reach another test.
class CheckCatalogue : public ::testing::Test {
protected:
    CheckCatalogue() {
        // mkdtemp writes the unique name over the X's in place, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/versilo-check-XXXXXX";
        dir_ = mkdtemp(tmpl);
        // Starts out empty and is handed to the game as its save directory. The tests look at it
        // again after the run: a file in it would mean the check had opened a store there.
        fs::create_directories(dir_ / "save");
    }
    ~CheckCatalogue() override { fs::remove_all(dir_); }

    // Runs the check to its end, then reads both output streams back from files. Those files lie
    // beside the save directory and not in it, or the emptiness checks would fail. The single
    // quotes keep a path with spaces as one shell argument.
    ChildRun Check(const fs::path& dataDir) {
        ChildRun r;
        r.status = RunGameBinary("--check-catalogue --data-dir '" + dataDir.string() + "' --save-dir '" +
                                     (dir_ / "save").string() + "'",
                                 dir_ / "out", dir_ / "err");
        r.out = ReadFile(dir_ / "out");
        r.err = ReadFile(dir_ / "err");
        return r;
    }
    fs::path dir_;
};

TEST_F(CheckCatalogue, ShippedDataPrintsItsCounts) {
    ChildRun r = Check(fs::path(VERSILO_SOURCE_DIR) / "data");
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the labels and the first daily date are looked for, not the numbers, so the shipped
    // catalogue can grow without a change here.
    for (const char* part : {"packs: ", " starter, ", " extra, ", " monthly)", "puzzles: ", "starter ", "extra ",
                             "monthly ", "daily ", "easy ", "medium ", "hard ", "daily dates: 2013-06-01 to "})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_TRUE(fs::is_empty(dir_ / "save"));
}

TEST_F(CheckCatalogue, SmallCatalogueCountsByKindAndDifficulty) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // One pack: its header line, then ten puzzle lines that all carry the given difficulty digit.
    auto block = [](const std::string& pack, const std::string& diff) {
        std::string s = pack + "\n";
        for (int i = 0; i < 10; ++i) s += diff + "|T|0A0B- =C|S|I|R|#A#B\n";
        return s;
    };
    // Four packs of ten and the two daily lines below make the 42 puzzles. The $ packs hold ten of
    // difficulty 2 and ten of 3, hence extra 20 with 10 medium and 10 hard. Each unnamed stream
    // closes at the end of its statement, so the file is complete before the game reads it.
    std::ofstream(data / "VLAppData-PuzzlePacks.txt") << block("S|S", "1") + block("$|E", "2") + block("$|F", "3") +
                                                               block("*|M", "2");
    std::ofstream(data / "VLAppData-POTD.txt") << "3|T|0A0B|S|I|R|#A#B\n1|T|0A0B|S|I|R|#A#B\n";
    ChildRun r = Check(data);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("packs: 4 (1 starter, 2 extra, 1 monthly)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("puzzles: 42"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("extra       20  (easy 0, medium 10, hard 10)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("daily        2  (easy 1, medium 0, hard 1)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("daily dates: 2013-06-01 to 2013-06-02"), std::string::npos) << r.out;
}

// A puzzle line that loses its last field, among the first lines and among those the catalogue
// grew by in each file.
TEST_F(CheckCatalogue, BrokenDataExitsThreeNamingFileAndLine) {
    const struct {
        const char* file;
        int line;
    } cases[] = {{"VLAppData-POTD.txt", 4}, {"VLAppData-POTD.txt", 5000}, {"VLAppData-PuzzlePacks.txt", 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ":" + std::to_string(c.line));
        const fs::path data = dir_ / "data";
        // The previous case's damage has to go first, and fs::copy with these options reports an
        // error for a file that already exists.
        fs::remove_all(data);
        fs::copy(fs::path(VERSILO_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
        const fs::path file = data / c.file;
        std::string text = ReadFile(file);
        size_t lineStart = 0;
        for (int i = 1; i < c.line; ++i) lineStart = text.find('\n', lineStart) + 1;
        const size_t lineEnd = text.find('\n', lineStart);
        // Searches backwards from the line's end and could run on into an earlier line, which the
        // assertion below rules out.
        const size_t lastBar = text.rfind('|', lineEnd);
        ASSERT_GT(lastBar, lineStart) << "not a puzzle line";
        // Takes out the last bar and the field after it but leaves the newline, so the line has
        // six fields and later lines keep their numbers.
        text.erase(lastBar, lineEnd - lastBar);
        std::ofstream(file, std::ios::binary) << text;

        ChildRun r = Check(data);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find(file.string() + ":" + std::to_string(c.line) + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("seven fields"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(fs::is_empty(dir_ / "save"));
    }
}

// What a damaged or foreign data directory may hold: each refused with its file and line, exit
// status 3, the key store never opened; a byte-order mark in front is no fault at all.
TEST_F(CheckCatalogue, ControlCharactersBadBytesAndHugeFilesAreRefusedAByteOrderMarkIsNot) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // A sound pack file for every case, so that a refusal can only come from the daily file.
    std::string archive = "S|Starter\n";
    for (int i = 0; i < 10; ++i) archive += "1|T|0A0B|S|I|R|#A#B\n";
    const std::string daily = "1|T|0A0B|S|I|R|#A#B\n";
    struct Case {
        const char* name;
        std::string dailyText;
        int status;
        std::string message;  // on stderr after the file name, or on stdout for a pass
    };
    std::string million;
    for (int i = 0; i < 1000000; ++i) million += daily;
    // Positions count from 1: in "1|Ti" and a NUL, the NUL is character 5; in "1|T|0A0B|Sp" and
    // 0xFE, the bad byte is byte 12. The NUL is added as a std::string of length 1, because a
    // literal would be cut off at it.
    const std::vector<Case> cases = {
        {"a NUL in a title", daily + "1|Ti" + std::string(1, '\0') + "tle|0A0B|Sp|I|R|#A#B\n", 3,
         ":2: a control character (U+0000) at character 5"},
        {"invalid UTF-8 in a speaker", daily + daily + "1|T|0A0B|Sp\xFE|I|R|#A#B\n", 3, ":3: byte 12 (0xFE) is not UTF-8"},
        {"a blank line", daily + "\n" + daily, 3, ":2: a blank line"},
        {"a million lines", million, 3, ":100001: more than 100000 lines"},
        {"a byte-order mark", "\xEF\xBB\xBF" + daily + daily, 0, "catalogue "},
        {"a byte-order mark after the start", daily + "1|T\xEF\xBB\xBF|0A0B|S|I|R|#A#B\n", 3,
         ":2: a byte-order mark (U+FEFF) at character 4, not at the start of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(data / "VLAppData-PuzzlePacks.txt", std::ios::binary) << archive;
        std::ofstream(data / "VLAppData-POTD.txt", std::ios::binary | std::ios::trunc) << c.dailyText;
        ChildRun r = Check(data);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            // Two daily lines give two dates, so the mark in front neither adds a line nor spoils
            // the first.
            EXPECT_NE(r.out.find("daily dates: 2013-06-01 to 2013-06-02"), std::string::npos) << r.out;
        } else {
            // rfind from position 0 matches only at the very start, so the error has to be the
            // first thing on stderr.
            EXPECT_EQ(r.err.rfind((data / "VLAppData-POTD.txt").string() + c.message, 0), 0u) << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
        EXPECT_TRUE(fs::is_empty(dir_ / "save"));
    }
}

}  // namespace
