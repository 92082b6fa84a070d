// The command line: every option, the defaults from the environment, and bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_support.h"
#include "platform/Options.h"

using namespace vl;

namespace {
// Each call parses into a fresh Options, so a refused line leaves nothing behind for the next one.
// An empty result means the line was accepted.
std::string ParseErr(std::vector<std::string> args) {
    Options o;
    return o.Parse(args);
}
}  // namespace

TEST(EngineOptions, EveryOptionIsRead) {
    // Defaults are read from these variables, so values left in the caller's shell are cleared
    // before parsing.
    unsetenv("VERSILO_QUOTE_SEARCH_HOST");
    unsetenv("VERSILO_FEEDBACK_ADDRESS");
    Options o;
    std::string data = VERSILO_SOURCE_DIR "/data";
    // Both spellings are mixed on purpose: most values follow as the next argument, --data-dir
    // joins its value with an equals sign. The data directory has to exist, because Parse refuses
    // one that does not.
    ASSERT_EQ(o.Parse({"--headless", "--script", "s.txt", "--save-dir", "/tmp/vs", "--data-dir=" + data, "--today",
                       "2014-02-03", "--size", "1024x768", "--log", "l.txt", "--fps", "--puzzle", "17", "--check-catalogue",
                       "--quote-search-host", "https://example.org/quotes", "--feedback-address", "me@example.org",
                       "--version", "--help"}),
              "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.saveDir, "/tmp/vs");
    EXPECT_EQ(o.dataDir, data);
    ASSERT_TRUE(o.today);
    EXPECT_EQ(o.today->Iso(), "2014-02-03");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_TRUE(o.logFps);
    EXPECT_EQ(o.puzzle, 17);
    EXPECT_TRUE(o.checkCatalogue && o.showVersion && o.showHelp);
    // Parse adds the closing slash the address was given without: ".../quotes" is stored as
    // ".../quotes/".
    EXPECT_EQ(o.quoteSearchHost, "https://example.org/quotes/");
    EXPECT_EQ(o.feedbackAddress, "me@example.org");
}

TEST(EngineOptions, ALinkToOpenAndTheWebAddressOfSharedLinks) {
    unsetenv("VERSILO_WEB_ADDRESS");
    Options o;
    // The fragment after # is accepted in a link to open, while the same character is refused in
    // --web-address below.
    ASSERT_EQ(o.Parse({"--open", "https://play.example/#v1.abc", "--web-address", "https://games.example/versilo/"}), "");
    EXPECT_EQ(o.openLink, "https://play.example/#v1.abc");
    EXPECT_EQ(o.webAddress, "https://games.example/versilo/");
    Options d;
    ASSERT_EQ(d.Parse({}), "");
    EXPECT_EQ(d.webAddress, Options::kDefaultWebAddress);
    // One address for each reason to refuse: a scheme that is not a web one, a fragment, and
    // characters a shell would expand.
    for (const char* bad : {"file:///etc/", "https://x.example/#frag", "https://x.example/$(id)"}) {
        Options b;
        EXPECT_NE(b.Parse({"--web-address", bad}), "") << bad;
    }
}

TEST(EngineOptions, DefaultsComeFromTheEnvironment) {
    // XDG_DATA_HOME decides the save directory while it is set; HOME takes over once it is removed
    // further down.
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    unsetenv("VERSILO_QUOTE_SEARCH_HOST");
    unsetenv("VERSILO_FEEDBACK_ADDRESS");
    Options o;
    ASSERT_EQ(o.Parse({}), "");
    EXPECT_EQ(o.saveDir, "/tmp/xdg-test/versilo");
    EXPECT_EQ(o.quoteSearchHost, "https://quotes.versilo.example/");
    EXPECT_EQ(o.feedbackAddress, "feedback@versilo.example");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.headless);
    // The data directory is found from the binary: this test binary sits inside the source tree.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(o.dataDir) / "fonts")) << o.dataDir;

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/tmp/home-test", 1);
    // This host has no path and no slash at its end, so the value read from the environment must
    // gain one just as an option's value does.
    setenv("VERSILO_QUOTE_SEARCH_HOST", "http://search.example", 1);
    setenv("VERSILO_FEEDBACK_ADDRESS", "team@example.net", 1);
    Options p;
    ASSERT_EQ(p.Parse({}), "");
    EXPECT_EQ(p.saveDir, "/tmp/home-test/.local/share/versilo");
    EXPECT_EQ(p.quoteSearchHost, "http://search.example/");
    EXPECT_EQ(p.feedbackAddress, "team@example.net");
    Options given;
    // The address already ends in a slash and must not get a second one.
    ASSERT_EQ(given.Parse({"--quote-search-host=https://given.example/q/"}), "");
    EXPECT_EQ(given.quoteSearchHost, "https://given.example/q/") << "the option beats the environment";

    // A bad value in the environment fails even an empty command line, and the message names the
    // variable so the user knows where to look.
    setenv("VERSILO_QUOTE_SEARCH_HOST", "ftp://search.example/", 1);
    EXPECT_NE(ParseErr({}).find("VERSILO_QUOTE_SEARCH_HOST"), std::string::npos);
    // The host is made valid again so that the next failure can come from the feedback address
    // alone.
    setenv("VERSILO_QUOTE_SEARCH_HOST", "http://search.example", 1);

    // In a mailto link the part after the question mark holds further fields such as bcc, so an
    // address carrying one is refused.
    setenv("VERSILO_FEEDBACK_ADDRESS", "a@b.example?bcc=evil@x.example", 1);
    EXPECT_NE(ParseErr({}), "");
    unsetenv("VERSILO_FEEDBACK_ADDRESS");
    unsetenv("VERSILO_QUOTE_SEARCH_HOST");
}

TEST(EngineOptions, BadInputGivesOneLineMessage) {
    // Each row is one whole command line with a single thing wrong: an unknown or stray word, a
    // missing or empty value, an impossible date, trailing characters after a number, a value
    // given to a plain switch. 12x720 is well formed but too narrow, so sizes have a lower limit
    // as well as a shape.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"stray"},
        {"--script"},
        {"--save-dir", ""},
        {"--today", "2013-02-30"},
        {"--today", "yesterday"},
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--size", "1280x-5"},
        {"--size", "12x720"},
        {"--size", "1280x720x3"},
        {"--puzzle", "-1"},
        {"--puzzle", "7a"},
        {"--data-dir", "/no/such/dir/anywhere"},
        {"--headless=yes"},
        {"--quote-search-host", "javascript:alert(1)"},
        {"--quote-search-host", "https://a b"},
        {"--quote-search-host", "https://a.example/\x01"},
        {"--quote-search-host", "https://"},
        {"--quote-search-host", "https://a.example/?q="},
        {"--feedback-address", "nobody"},
        {"--feedback-address", "a@b.example&body=x"},
    };
    for (const auto& args : bad) {
        std::string err = ParseErr(args);
        // Every row has at least one argument, which is what makes args[0] valid here; an empty
        // row must not be added.
        EXPECT_NE(err, "") << args[0];
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
}

// The links are handed to xdg-open, a shell script: characters a shell acts on are refused in both
// addresses, named in the message, whether they come from the options or the environment.
TEST(EngineOptions, ShellSpecialCharactersAreRefusedInTheLinkAddresses) {
    for (const char* c : {"'", "\"", "`", "$", ";", "(", ")", "<", ">", "|", "\\"}) {
        SCOPED_TRACE(c);
        // The character sits in the middle of an address that is otherwise well formed, so nothing
        // else can cause the refusal.
        const std::string host = std::string("https://quotes.example/a") + c + "b/";
        const std::string mail = std::string("me") + c + "x@example.org";
        std::string err = ParseErr({"--quote-search-host", host});
        // rfind with position 0 can match at the very start only, so this checks how the message
        // begins, for example "--quote-search-host: $ has no place in the address".
        EXPECT_EQ(err.rfind(std::string("--quote-search-host: ") + c + " has no place in the address", 0), 0u) << err;
        err = ParseErr({"--feedback-address", mail});
        EXPECT_EQ(err.rfind(std::string("--feedback-address: ") + c + " has no place in the address", 0), 0u) << err;
        setenv("VERSILO_QUOTE_SEARCH_HOST", host.c_str(), 1);
        err = ParseErr({});
        // Removed before the next round, whose --feedback-address parse would otherwise also meet
        // the bad host.
        unsetenv("VERSILO_QUOTE_SEARCH_HOST");
        EXPECT_EQ(err.rfind(std::string("VERSILO_QUOTE_SEARCH_HOST: ") + c, 0), 0u) << err;
    }
    Options o;  // what a deployer writes still passes
    EXPECT_EQ(o.Parse({"--quote-search-host", "https://quotes.example.org/search-v2/", "--feedback-address",
                       "feed.back+versilo@example.org"}),
              "");
}

TEST(EngineOptions, SaveDirIsCreatedWithItsParents) {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    auto base = std::filesystem::temp_directory_path() / ("versilo-opt-" + std::to_string(getpid()));
    Options o;
    // Neither "a" nor its parent exists yet, so PrepareSaveDir has to make the whole chain.
    ASSERT_EQ(o.Parse({"--save-dir", (base / "a" / "b").string()}), "");
    EXPECT_EQ(o.PrepareSaveDir(), "");
    EXPECT_TRUE(std::filesystem::is_directory(base / "a" / "b"));
    EXPECT_EQ(o.PrepareSaveDir(), "");  // already there
    std::filesystem::remove_all(base);
}

// The README's table of options names exactly the options the parser reads, in the same order,
// each with the value it takes; --help lists each with its own help.
TEST(EngineOptions, TheReadmeTableAndTheHelpTextNameEveryOption) {
    std::vector<std::string> table, readme;
    const std::string help = Options::HelpText();
    for (const OptionRow& row : Options::Table()) {
        // An entry is the option's name, followed by a space and its argument if it takes one. The
        // first character of argument is tested, so a plain switch needs an empty string there,
        // not a null pointer.
        table.push_back(std::string(row.name) + (*row.argument ? " " : "") + row.argument);
        // The spaces on both sides make the whole entry match, so an option whose name merely
        // begins another's cannot pass by being found inside the longer one.
        EXPECT_NE(help.find("  " + table.back() + " "), std::string::npos) << table.back();
    }
    for (const auto& [name, meaning] : test_support::ReadmeTable("Command line")) readme.push_back(name);
    // Comparing the lists whole catches a missing row, an extra row and a changed order alike.
    EXPECT_EQ(readme, table);
}
