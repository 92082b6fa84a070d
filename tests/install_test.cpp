// The install target: `cmake --install` of this build into a temporary prefix gives a game that
// starts from there on the data installed beside it, a desktop entry and the icons of the theme.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_support.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallTarget, TheInstalledGameStartsFromItsPrefixOnTheDataInstalledWithIt) {
    char tmpl[] = "/tmp/versilo-install-XXXXXX";
    const fs::path root = mkdtemp(tmpl);
    const fs::path prefix = root / "prefix";
    const std::string install = std::string("'") + VERSILO_CMAKE_COMMAND + "' --install '" + VERSILO_BUILD_DIR +
                                "' --prefix '" + prefix.string() + "' >'" + (root / "install.log").string() + "' 2>&1";
    ASSERT_EQ(test_support::ExitStatus(std::system(install.c_str())), 0) << test_support::ReadFile(root / "install.log");

    for (const char* file : {"bin/versilo", "share/versilo/VLAppData-PuzzlePacks.txt", "share/versilo/VLAppData-POTD.txt",
                             "share/versilo/fonts/Quicksand-Medium.ttf", "share/versilo/fonts/DejaVuSans.ttf",
                             "share/applications/versilo.desktop", "share/icons/hicolor/16x16/apps/versilo.png",
                             "share/icons/hicolor/48x48/apps/versilo.png", "share/icons/hicolor/256x256/apps/versilo.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string entry = test_support::ReadFile(prefix / "share/applications/versilo.desktop");
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Versilo\n", "\nExec=versilo\n", "\nIcon=versilo\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    // Started from the prefix, away from the build and source trees: it finds its data there.
    const fs::path save = root / "save", script = root / "script.txt", dump = root / "title.json";
    std::ofstream(script) << "wait 1\ndump " << dump.string() << "\nquit\n";
    const std::string run = "cd / && ASAN_OPTIONS=detect_leaks=0 '" + (prefix / "bin/versilo").string() +
                            "' --headless --save-dir '" + save.string() + "' --script '" + script.string() + "' >'" +
                            (root / "out").string() + "' 2>'" + (root / "err").string() + "'";
    ASSERT_EQ(test_support::ExitStatus(std::system(run.c_str())), 0) << test_support::ReadFile(root / "err");
    const std::string log = test_support::ReadFile(root / "err");
    EXPECT_NE(log.find("data from " + (prefix / "share/versilo").string()), std::string::npos) << log;
    EXPECT_NE(test_support::ReadFile(dump).find("\"TitleScreenScene\""), std::string::npos);
    EXPECT_TRUE(fs::exists(save / "prefs.sqlite3"));
    fs::remove_all(root);
}

}  // namespace
