// Entry point: parses the command line and runs the game until it quits.
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue_state/PuzzleCatalogue.h"
#include "platform/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vl::Options opts;
    std::string err = opts.Parse(args);
    if (!err.empty()) {
        std::fprintf(stderr, "versilo: %s\n", err.c_str());
        return 2;
    }
    // Checked before anything else is opened: a faulty catalogue must never meet the key store.
    if (opts.checkCatalogue) return RunCatalogueCheck(opts.dataDir);
    return 0;
}
