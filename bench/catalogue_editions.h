#pragma once
// The two catalogues the start-up and browser benchmarks compare side by side: the catalogue as it
// first shipped (the first 330 lines of the archive and 1,253 of the daily file, packs to May 2015
// and days to 4 November 2016, which the shipped files keep as their first lines) and the shipped
// catalogue, four times larger, to December 2027. The first is written once per run into a
// temporary data directory without fonts, which the engine then takes from the default one.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench_catalogue {

inline std::string ShippedDataDir() { return std::string(VERSILO_SOURCE_DIR) + "/data"; }

inline std::string FirstEditionDataDir() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path d = fs::temp_directory_path() / ("versilo-bench-first-edition-" + std::to_string(::getpid()));
        fs::create_directories(d);
        for (auto [file, lines] : {std::pair{"VLAppData-PuzzlePacks.txt", 330}, {"VLAppData-POTD.txt", 1253}}) {
            std::ifstream in(fs::path(ShippedDataDir()) / file);
            std::ofstream out(d / file, std::ios::trunc);
            std::string line;
            for (int i = 0; i < lines && std::getline(in, line); ++i) out << line << "\n";
        }
        static std::string removeAtExit;
        removeAtExit = d.string();
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return d.string();
    }();
    return dir;
}

// `firstEdition` picks the catalogue of a benchmark registered twice.
inline std::string DataDir(bool firstEdition) { return firstEdition ? FirstEditionDataDir() : ShippedDataDir(); }

}  // namespace bench_catalogue
