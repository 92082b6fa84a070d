#pragma once
// OwnPuzzle: a player's own quotation (and who said it) or riddle (and its answer), with an
// optional title, made into a puzzle with exactly one filling by the same maker the catalogue is
// built with, or refused with a plain reason that says what to change. Curly quotes, dashes and
// an ellipsis as phone keyboards type them are read as their plain forms; letters are upper-cased.
#include <cstdint>
#include <string>

#include "core/CatalogueLine.h"

namespace vl::maker {

struct OwnPuzzleRequest {
    bool riddle = false;   // a riddle and its answer instead of a quotation and its speaker
    std::string text;      // the quotation or the riddle (UTF-8)
    std::string answer;    // the speaker or the riddle's answer
    std::string title;     // empty: the maker chooses one from the text
};

// Why a request could not be made, each with its own message.
enum class OwnPuzzleFault {
    None,
    NoText,            // nothing typed
    NoAnswer,          // no speaker or answer
    BadCharacters,     // a character the board cannot show
    TooFewLetters,     // fewer than MIN_LETTERS letters in the text
    TooLong,           // does not fit six rows of sixteen
    AnswerTooLong,     // the speaker or answer needs more than sixteen cells
    TitleTooLong,      // a title longer than MAX_TITLE characters
    NotUnique,         // no layout with one filling, even with letters revealed
};

struct OwnPuzzleResult {
    OwnPuzzleFault fault = OwnPuzzleFault::None;
    std::string message;  // for the player: what is wrong and what to change; empty when made
    PuzzleLine line;      // the puzzle, when made
    int revealed = 0;     // letters shown from the start to make the filling unique
    bool Made() const { return fault == OwnPuzzleFault::None; }
};

class OwnPuzzle {
public:
    static constexpr int MIN_LETTERS = 16;
    static constexpr int MAX_TITLE = 24;
    // Input longer than this is refused before any work (far more than six rows of sixteen).
    static constexpr size_t MAX_INPUT_BYTES = 400;

    static OwnPuzzleResult Make(const OwnPuzzleRequest& request);

    // The text with the typographic forms replaced and runs of spaces made one, trimmed.
    static std::string Plain(const std::string& text);
    // The first character (UTF-8) of a plain text the board cannot show, or empty when all can.
    static std::string FirstUnshowable(const std::string& plain);
};

}  // namespace vl::maker
