#pragma once
// One finished puzzle as the builder made it: the cells of grid and answer line in catalogue
// form, its texts, and the figures the builder chose it by.
#include <string>
#include <vector>

#include "core/maker/CorpusEntry.h"
#include "core/CatalogueLine.h"
#include "core/Text.h"
#include "core/maker/FillingSolver.h"

namespace vl::maker {

struct MadePuzzle {
    CorpusEntry source;
    std::vector<std::string> rowTypes;  // per row, one type char per cell: '-', '=' or a digit
    std::vector<std::string> rowChars;  // per row, the cell chars (' ' in a gap)
    std::string ansTypes;               // '-', '#' or a digit per answer cell
    std::string ansChars;
    std::string title, intro, riddle;
    std::vector<std::string> titleChoices;  // best first; the catalogue takes the first one still free
    int letters = 0;     // letter cells of the grid
    int revealed = 0;    // letter cells turned into fixed cells to make the filling unique
    int ringed = 0;
    double tile43 = 0, tile169 = 0;
    MoveReach reach;
    double hardness = 0;  // higher is harder; the catalogue turns it into 1..3
    int difficulty = 0;

    // The seven-field catalogue line (no line break), written by the game's own line writer.
    std::string Line() const {
        PuzzleLine line;
        line.difficulty = difficulty;
        line.title = vl::Utf8ToU16(title);
        for (size_t r = 0; r < rowTypes.size(); ++r) {
            std::string row;
            for (size_t c = 0; c < rowTypes[r].size(); ++c) {
                row += rowTypes[r][c];
                row += rowChars[r][c];
            }
            line.rows.push_back(vl::Utf8ToU16(row));
        }
        std::string ans;
        for (size_t k = 0; k < ansTypes.size(); ++k) {
            ans += ansTypes[k];
            ans += ansChars[k];
        }
        line.speaker = vl::Utf8ToU16(source.answer);
        line.intro = vl::Utf8ToU16(intro);
        line.riddle = vl::Utf8ToU16(riddle);
        line.answer = vl::Utf8ToU16(ans);
        return CatalogueLine::WritePuzzleLine(line);
    }
};

}  // namespace vl::maker
