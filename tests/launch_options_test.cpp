// Options that point at the catalogue: a puzzle number past it is refused like any bad option,
// before the save directory is touched; a data directory that holds only a catalogue still gets the
// shipped fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cats_fixture.h"

TEST(LaunchOptions, APuzzleNumberPastTheCatalogueIsRefusedBeforeTheSavesAreTouched) {
    GameRun run;
    // The fixture holds ten starter puzzles and one daily puzzle: 0 to 10.
    const std::string data = run.FixtureData(kCatsPuzzle);
    GameRun::Result r = run.Run(data + " --puzzle 11", "wait 0.1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "versilo: --puzzle 11: the catalogue holds puzzles 0 to 10\n");
    EXPECT_TRUE(std::filesystem::is_empty(run.Dir() / "save"));

    GameRun::Result ok = run.Run(data + " --puzzle 10", "wait 0.1\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_TRUE(std::filesystem::exists(run.Dir() / "save" / "prefs.sqlite3"));
}

TEST(LaunchOptions, AQuoteSearchHostThatIsNoWebAddressIsRefused) {
    GameRun run;
    GameRun::Result r = run.Run("--quote-search-host 'file:///etc/'", "wait 0.1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "versilo: --quote-search-host: not an http(s) base address: file:///etc/\n");
}

TEST(LaunchOptions, ADataDirectoryWithOnlyACatalogueStillDrawsTextInTheShippedFonts) {
    GameRun run;
    const std::string shot = (run.Dir() / "title.png").string();
    GameRun::Result r = run.Run(run.FixtureData(kCatsPuzzle), "wait 0.3\nscreenshot " + shot + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(r.err.find("Cannot open font"), std::string::npos) << r.err;
}
