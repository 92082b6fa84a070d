#pragma once
// Turns one corpus entry into a puzzle, or says why it cannot: lays the text out at several
// widths and line breaks, keeps the layout with one filling and the largest tiles (revealing up
// to three letters when no layout is unique by itself; or, when asked, a layout that needs more
// than only-one-fits placements), rings grid cells for the answer line, grades it, and writes its
// title, intro and riddle line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/maker/CorpusEntry.h"
#include "core/maker/MadePuzzle.h"

namespace vl::maker {

class PuzzleMaker {
public:
    static constexpr int MAX_ROWS = 6;
    static constexpr int MAX_COLS = 16;
    static constexpr int MAX_ANSWER_CELLS = 16;
    static constexpr int MAX_REVEALED = 3;

    // The corpus tells which words are common (for choosing a title's key word).
    PuzzleMaker(const std::vector<CorpusEntry>& corpus, uint64_t seed);

    std::optional<MadePuzzle> Make(const CorpusEntry& entry, std::string* whyNot = nullptr) const;

    // How layouts are chosen. By default the one with one filling and the largest tiles; with
    // `preferThought`, among the layouts with one filling whose tiles are at least `tileShare` of
    // the largest, the first one that only-one-fits placements cannot finish.
    struct Choice {
        bool preferThought = false;
        double tileShare = 0.65;
    };
    std::optional<MadePuzzle> Make(const CorpusEntry& entry, const Choice& choice, std::string* whyNot) const;

    // The catalogue wants most of a speaker's letters ringed in the grid; a player's own puzzle
    // takes whatever its quotation gives and hands the rest out as given tiles.
    void AllowSpeakerOutsideGrid() { speakerFromGrid_ = false; }

    // Answer-line cells of a name or riddle answer: types ('-', or 'w' for a letter cell) and
    // chars. Empty when a letter would fall in a word numbered above 9.
    static bool AnswerCells(const std::string& answer, std::string& types, std::string& chars);

    // The cells that must be revealed (row, column), fewest first found, so that the letter grid
    // has exactly one filling; nothing when it already has; nullopt when three are not enough.
    static std::optional<std::vector<std::pair<int, int>>> CellsToReveal(const std::vector<std::string>& letterRows,
                                                                        int maxReveals);

private:
    std::vector<std::string> KeyWords(const CorpusEntry& e) const;
    std::string Theme(const CorpusEntry& e) const;

    uint64_t seed_;
    bool speakerFromGrid_ = true;
    std::map<std::string, int> docFreq_;
};

}  // namespace vl::maker
