#pragma once
// CatalogueLine: the one definition of a catalogue file's lines, read by the game's loader and
// written by the catalogue builder. A pack line is its mark ("S" the starter pack, "$" an extra
// pack, "*" a monthly pack), "|" and its title. A puzzle line has seven fields separated by "|":
// difficulty (1 to 3), title, the grid rows joined by "+" (two characters per cell: its type and
// its letter), speaker, intro, riddle and the answer line (two characters per cell). Reading
// checks every rule a line must keep, so a faulty catalogue is refused with what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The fields of one puzzle line, as written (no "~" line breaks or "*" speakers filled in).
struct PuzzleLine {
    int32_t difficulty = 1;
    std::u16string title;
    std::vector<std::u16string> rows;
    std::u16string speaker, intro, riddle, answer;
};

class CatalogueLine {
public:
    static constexpr char16_t STARTER_MARK = u'S';
    static constexpr char16_t EXTRA_MARK = u'$';
    static constexpr char16_t MONTHLY_MARK = u'*';
    static bool IsPackMark(char16_t c);

    // The fields of a sound puzzle line, or nothing with `fault` saying what is wrong.
    static std::optional<PuzzleLine> ReadPuzzleLine(const std::u16string& line, std::string& fault);
    // The line (UTF-8, no line break).
    static std::string WritePuzzleLine(const PuzzleLine& puzzle);
    static std::string WritePackLine(char16_t mark, const std::u16string& title);
};
