/*
 * Turns text typed by a player into a finished puzzle line, or into a refusal with a message. Make
 * bounds the raw input, normalises it with Plain, then runs its checks one by one and returns at
 * the first that fails. What passes goes to PuzzleMaker as a corpus entry, and the puzzle that
 * comes back is written out and read again through CatalogueLine. The order matters: once
 * unshowable characters are refused, the fields are plain ASCII, and later checks can use byte
 * counts as character counts.
 */
#include "core/maker/OwnPuzzle.h"

#include <cctype>
#include <utility>
#include <vector>

#include "core/maker/PuzzleMaker.h"
#include "core/maker/QuoteLayout.h"
#include "core/Text.h"

namespace vl::maker {

namespace {

// The maker's choices (rings, intro) draw from a stream fixed by this and the text, so the same
// quotation always makes the same puzzle.
constexpr uint64_t kSeed = 2013;

// Punctuation the board draws as fixed cells. Letters and digits aside, nothing else: "|", "+",
// "~" and "*" mean something in a puzzle line, and the board's font has no other glyphs.
bool Showable(char c) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ') return true;
    // The std::string leaves out the literal's closing zero, which a loop over the bare literal
    // would include and so accept as showable.
    for (char p : std::string(".,;:!?'\"-()&/%$"))
        if (c == p) return true;
    return false;
}

// What phone keyboards type for plain punctuation.
const std::pair<std::u16string_view, char> kTypographic[] = {
    {u"\u2018", '\''}, {u"\u2019", '\''}, {u"\u201C", '"'}, {u"\u201D", '"'}, {u"\u2013", '-'},
    {u"\u2014", '-'},  {u"\u00A0", ' '},  {u"\t", ' '},     {u"\n", ' '},     {u"\r", ' '},
};

// Digits and punctuation do not count: "ROOM 101" has 4 letters.
int LetterCount(const std::string& s) {
    int n = 0;
    for (char c : s) n += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
    return n;
}

OwnPuzzleResult Refuse(OwnPuzzleFault fault, std::string message) {
    OwnPuzzleResult r;
    r.fault = fault;
    r.message = std::move(message);
    return r;
}

// Difficulty by the maker's hardness figure, with the cut-offs that split the shipped daily
// puzzles into thirds.
int DifficultyOf(double hardness) { return hardness < 24 ? 1 : hardness < 32 ? 2 : 3; }

}  // namespace

std::string OwnPuzzle::Plain(const std::string& text) {
    // In UTF-16 a curly quote is one unit, so a single comparison finds it; in UTF-8 it takes
    // three bytes.
    std::u16string wide = vl::Utf8ToU16(text);
    std::u16string mapped;
    for (size_t i = 0; i < wide.size(); ++i) {
        // Kept apart from the table because it becomes three characters, while a table entry gives
        // just one.
        if (wide[i] == u'\u2026') {
            mapped += u"...";
            continue;
        }
        bool done = false;
        for (const auto& [from, to] : kTypographic)
            if (wide[i] == from[0]) {
                mapped += static_cast<char16_t>(to);
                done = true;
                break;
            }
        if (!done) mapped += wide[i];
    }
    std::string out;
    for (char c : vl::U16ToUtf8(mapped)) {
        // Runs after the mapping, so tabs and line breaks that became spaces merge too: a line
        // break followed by a space gives one space. Leading spaces are dropped here, but one
        // trailing space can remain for the loop below.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string OwnPuzzle::FirstUnshowable(const std::string& plain) {
    for (size_t i = 0; i < plain.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(plain[i]);
        // An ASCII byte is a whole character, and the first other byte returns at once, so in
        // valid UTF-8 the length below is read from a lead byte, never from the middle of a
        // sequence.
        if (u < 0x80) {
            if (!Showable(plain[i])) return std::string(1, plain[i]);
            continue;
        }
        // The whole UTF-8 sequence, so the message shows the character as typed.
        size_t len = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : 2;
        // A lead byte of 0xC3 takes 2 bytes and 0xE2 takes 3. If the string is cut off early,
        // substr stops at its end.
        return plain.substr(i, len);
    }
    return {};
}

OwnPuzzleResult OwnPuzzle::Make(const OwnPuzzleRequest& request) {
    const char* textName = request.riddle ? "riddle" : "quotation";
    const char* answerName = request.riddle ? "answer" : "speaker's name";
    if (request.text.size() > MAX_INPUT_BYTES)
        return Refuse(OwnPuzzleFault::TooLong, std::string("The ") + textName +
                                                   " is too long for six rows of sixteen. Shorten it.");
    if (request.answer.size() > MAX_INPUT_BYTES || request.title.size() > MAX_INPUT_BYTES)
        return Refuse(OwnPuzzleFault::AnswerTooLong, std::string("The ") + answerName +
                                                         " is longer than sixteen letters. Shorten it.");
    const std::string text = Plain(request.text), answer = Plain(request.answer), title = Plain(request.title);
    // Emptiness is judged after Plain, so spaces and line breaks alone count as nothing typed. An
    // empty title is no fault.
    if (text.empty()) return Refuse(OwnPuzzleFault::NoText, std::string("Type a ") + textName + " first.");
    if (answer.empty())
        return Refuse(OwnPuzzleFault::NoAnswer,
                      request.riddle ? "Type the riddle's answer." : "Type who said it.");
    // The order decides which field is named when several hold a bad character: text, then answer,
    // then title.
    for (const auto& [what, field] : {std::pair{textName, &text}, std::pair{answerName, &answer},
                                      std::pair{"title", &title}}) {
        const std::string bad = FirstUnshowable(*field);
        if (!bad.empty())
            return Refuse(OwnPuzzleFault::BadCharacters, std::string("The board cannot show \"") + bad +
                                                             "\" in the " + what +
                                                             ". Use letters, digits and plain punctuation.");
    }
    // A title of 24 characters passes and one of 25 is refused.
    if (title.size() > static_cast<size_t>(MAX_TITLE))
        return Refuse(OwnPuzzleFault::TitleTooLong, "The title is longer than " + std::to_string(MAX_TITLE) +
                                                        " characters. Shorten it.");
    const int letters = LetterCount(text);
    if (letters < MIN_LETTERS)
        return Refuse(OwnPuzzleFault::TooFewLetters, std::string("The ") + textName + " has " +
                                                         std::to_string(letters) + " letters; a puzzle needs at least " +
                                                         std::to_string(MIN_LETTERS) + ". Make it longer.");

    const std::vector<std::string> words = QuoteLayout::Words(text);
    // Tested ahead of the layout so that the message can name the word to change.
    for (const std::string& w : words)
        if (w.size() > static_cast<size_t>(PuzzleMaker::MAX_COLS))
            return Refuse(OwnPuzzleFault::TooLong, "\"" + w + "\" is longer than a row of sixteen. Use a shorter word.");
    if (!QuoteLayout::Greedy(words, PuzzleMaker::MAX_COLS, PuzzleMaker::MAX_ROWS).ok)
        return Refuse(OwnPuzzleFault::TooLong, std::string("The ") + textName +
                                                   " is too long for six rows of sixteen. Shorten it.");

    std::string types, chars;
    // An answer without a single letter, such as "1984", is refused here even if its cells can be
    // built.
    if (!PuzzleMaker::AnswerCells(answer, types, chars) || LetterCount(answer) == 0)
        return Refuse(OwnPuzzleFault::AnswerTooLong, std::string("The ") + answerName +
                                                         " needs letters in at most ten words. Shorten it.");
    if (types.size() > static_cast<size_t>(PuzzleMaker::MAX_ANSWER_CELLS))
        return Refuse(OwnPuzzleFault::AnswerTooLong, std::string("The ") + answerName + " takes " +
                                                         std::to_string(types.size()) +
                                                         " cells; the answer line holds sixteen. Shorten it.");

    CorpusEntry entry;
    entry.kind = request.riddle ? CorpusEntry::Kind::Riddle : CorpusEntry::Kind::Quotation;
    entry.collection = "own";
    entry.answer = answer;
    entry.text = text;
    PuzzleMaker maker({}, kSeed);
    maker.AllowSpeakerOutsideGrid();
    std::string why;
    std::optional<MadePuzzle> made = maker.Make(entry, &why);
    if (!made) {
        // The fault depends on the maker's wording: a reason containing "filling" becomes
        // NotUnique and any other becomes TooLong. Rewording the maker's reasons can therefore
        // change what the player is told.
        if (why.find("filling") != std::string::npos)
            return Refuse(OwnPuzzleFault::NotUnique, std::string("No layout of this ") + textName +
                                                         " has only one filling. Change or add a word or two.");
        return Refuse(OwnPuzzleFault::TooLong, std::string("The ") + textName +
                                                   " is too long to show with tiles big enough to touch. Shorten it.");
    }
    // Difficulty, title and intro have to be set before Line() below, which writes them out. Each
    // cut-off belongs to the harder band: a hardness of 24 gives 2, and 32 gives 3.
    made->difficulty = DifficultyOf(made->hardness);
    if (!title.empty()) made->title = title;
    // The catalogue's intros speak of famous lines; this one is the player's own.
    made->intro = request.riddle ? "A riddle made for you:~fill the grid, then~answer it."
                                 : "A puzzle made for you:~fill the grid, then~name the speaker.";
    std::string fault;
    // The result carries the line as the reader parsed it, not the maker's own data, so a puzzle
    // reported as made has been through the reader's format check.
    std::optional<PuzzleLine> line = CatalogueLine::ReadPuzzleLine(vl::Utf8ToU16(made->Line()), fault);
    if (!line)  // the maker wrote something the catalogue would refuse: never shown as made
        return Refuse(OwnPuzzleFault::NotUnique, "This " + std::string(textName) + " cannot be made (" + fault + ").");
    OwnPuzzleResult r;
    r.line = std::move(*line);
    r.revealed = made->revealed;
    return r;
}

}  // namespace vl::maker
