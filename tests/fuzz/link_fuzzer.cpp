// Fuzzes the puzzle link decoder, the one reader of text that comes from outside the game: the
// input is read as a link as it is, and again as a puzzle line sealed into a link (so the
// checksum passes and the line's own checks are reached). A link that decodes must hold a line
// the catalogue loader accepts, within six rows of sixteen and an answer line of sixteen, and
// must encode back to a link that decodes to the same line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/CatalogueLine.h"
#include "core/CatalogueState.h"
#include "core/Log.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleLink.h"
#include "core/Text.h"

namespace {

void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "link fuzzer: %s\n", what);
    std::abort();
}

void Check(const std::string& link) {
    const vl::LinkResult r = vl::PuzzleLink::Decode(link);
    Expect(r.puzzle.has_value() != !r.message.empty(), "a result is neither a puzzle nor a message, or both");
    if (!r.puzzle) return;
    const std::string line = CatalogueLine::WritePuzzleLine(*r.puzzle);
    CatalogueState scratch;
    Expect(LoadPuzzleData(scratch, vl::Utf8ToU16(line), "link", KEY_POTD).ok, "the loader refuses a decoded line");
    Expect(r.puzzle->rows.size() <= 6 && r.puzzle->rows[0].size() <= 32 && r.puzzle->answer.size() <= 32,
           "a decoded board larger than six rows of sixteen");
    const vl::LinkResult again = vl::PuzzleLink::Decode(vl::PuzzleLink::Encode(*r.puzzle));
    Expect(again.puzzle && CatalogueLine::WritePuzzleLine(*again.puzzle) == line, "a decoded puzzle does not round-trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vl::SetLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    Check(input);
    if (size <= vl::PuzzleLink::MAX_LINK_CHARS) Check(vl::PuzzleLink::EncodeText(input));
    return 0;
}
