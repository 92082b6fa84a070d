#pragma once
// Prepares fortune files for extraction with what the extractor itself does not look at: lines
// from films and television are left out whole (the extractor would keep a character's name as
// if it were a speaker's), and tfortunes' tagged format is turned into the plain "%" format.
#include <string>
#include <string_view>

namespace content {

class FortuneReview {
public:
    struct Screened {
        std::string text;  // the file without the entries left out
        int leftOut = 0;
    };

    // Leaves out every entry that names a film or a television show: in its signature (the lines
    // from the one that opens with "--"), words such as "movie", "TV" or "episode"; anywhere, the
    // names of the best-known shows.
    static Screened LeaveOutScreenLines(std::string_view fortuneFile);
    // tfortunes ends each entry with a line "---- tags"; that line becomes "%".
    static std::string FromTaggedFortunes(std::string_view taggedFile);
    // Whether one entry's text (its lines joined by line breaks) is from the screen.
    static bool FromTheScreen(std::string_view entry);
};

}  // namespace content
