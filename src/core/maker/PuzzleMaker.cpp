/*
 * Tries many line breaks of a text, asks the solver which of them have a single filling, and turns
 * the best one into a finished puzzle. Candidates are sorted by tile height first, so every later
 * search can stop at the first match or at a size limit. Revealing letters comes before ringing,
 * because a revealed cell can no longer carry a ring, and grading comes last, on the grid as it
 * will be played. Word statistics from the corpus and fixed word lists supply the title. The
 * random draws all come from one generator seeded by the maker's seed and the text, so their order
 * is part of the result.
 */
#include "core/maker/PuzzleMaker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

#include "core/maker/BoardSizing.h"
#include "core/maker/DeductionGrader.h"
#include "core/maker/FillingSolver.h"
#include "core/maker/PileBoard.h"
#include "core/maker/QuoteLayout.h"
#include "core/maker/Rng.h"

namespace vl::maker {

namespace {

// Copies char by char without decoding; that is enough for the rows Make builds, which hold only A
// to Z and spaces.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Capitals only, which suits grid rows because QuoteLayout::Words has already upper-cased the
// text; digits and punctuation count as gaps.
bool IsLetter(char ch) { return ch >= 'A' && ch <= 'Z'; }

// Rows of the grid as the solver needs them: the letter of every letter cell, ' ' elsewhere.
std::vector<std::string> LetterRows(const std::vector<std::string>& rows) {
    std::vector<std::string> out = rows;
    for (auto& row : out)
        for (char& ch : row)
            if (!IsLetter(ch)) ch = ' ';
    return out;
}

// Goes through a PileBoard, so the solver is given piles and open cells but not the solution.
// Callers that only ask whether the filling is unique pass a limit of 2, since a second filling
// already settles the question.
FillingCount CountOf(const std::vector<std::string>& letterRows, int limit) {
    std::vector<std::u16string> w;
    for (const auto& r : letterRows) w.push_back(Widen(r));
    PileBoard b = PileBoard::FromSolution(w);
    return FillingSolver(b).Count(limit);
}

// Lower-case letters of a word, with a possessive "'s" and other apostrophes dropped.
std::string Plain(std::string_view w) {
    std::string out;
    for (size_t i = 0; i < w.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(w[i]);
        // Stops at a possessive but only skips other apostrophes: "dog's," gives "dog", "don't"
        // gives "dont", and "O'Sullivan" gives "osullivan" because a letter follows its 's'.
        if (w[i] == '\'' && i + 1 < w.size() && (w[i + 1] == 's' || w[i + 1] == 'S') &&
            (i + 2 == w.size() || !std::isalpha(static_cast<unsigned char>(w[i + 2]))))
            break;
        if (std::isalpha(u)) out += static_cast<char>(std::tolower(u));
    }
    return out;
}

// Words without a letter, such as a lone dash or a number, come out of Plain empty and are
// dropped.
std::vector<std::string> PlainWords(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        if (std::string p = Plain(w); !p.empty()) out.push_back(p);
    return out;
}

// Entries must be spelled as Plain returns them, in lower case and without apostrophes ("dont",
// "youre"), or the lookup in KeyWords will miss them.
const std::set<std::string>& StopWords() {
    static const std::set<std::string> words = {
        "about", "above", "after", "again", "against", "also", "always", "among", "another", "anything",
        "around", "away", "back", "because", "been", "before", "being", "below", "best", "better", "between",
        "both", "came", "cannot", "come", "comes", "could", "does", "doing", "done", "down", "each", "else",
        "enough", "ever", "every", "everyone", "everything", "first", "from", "gets", "give", "gives",
        "going", "gone", "good", "great", "have", "having", "here", "himself", "into", "just", "keep", "kind",
        "know", "knows", "last", "least", "less", "like", "little", "long", "made", "make", "makes", "many",
        "might", "more", "most", "much", "must", "myself", "never", "next", "nobody", "none", "nothing", "once",
        "only", "other", "others", "ought", "over", "own", "people", "perhaps", "quite", "rather", "really",
        "same", "says", "should", "shall", "since", "some", "something", "soon", "still", "such", "take",
        "than", "that", "their", "them", "themselves", "then", "there", "these", "they", "thing", "things",
        "think", "this", "those", "though", "through", "thy", "thee", "thou", "till", "together", "told",
        "too", "toward", "under", "until", "upon", "very", "want", "wants", "well", "went", "were", "what",
        "whatever", "when", "where", "whether", "which", "while", "whom", "whose", "will", "with", "within",
        "without", "would", "your", "yours", "yourself", "yet", "said", "tell", "unto", "even", "ones",
        "dont", "cant", "wont", "isnt", "didnt", "doesnt", "youre", "theyre", "thats", "youve", "whats",
        "shes", "hes", "ive", "youll", "theres"};
    return words;
}

// Words are compared whole with the output of Plain, so each inflected form has to be listed by
// itself; the name doubles as a title and, in lower case, as the topic of an intro.
struct ThemeDef {
    const char* name;
    std::vector<std::string> words;
};

// The order matters: Theme keeps the first entry among equals, so broad themes such as Life and
// Humankind stand last and win only with more hits than all before them.
const std::vector<ThemeDef>& Themes() {
    static const std::vector<ThemeDef> themes = {
        {"Time", {"time", "times", "clock", "hour", "hours", "minute", "minutes", "yesterday", "tomorrow", "today", "future", "past", "age", "years"}},
        {"Money", {"money", "rich", "poor", "dollar", "dollars", "wealth", "pay", "paid", "cash", "price", "cost", "buy", "bank", "cents"}},
        {"Love", {"love", "loved", "loves", "loving", "heart", "hearts", "kiss"}},
        {"Friendship", {"friend", "friends", "friendship", "enemy", "enemies"}},
        {"Work", {"work", "works", "working", "job", "jobs", "worker", "boss", "office", "labor", "labour", "business"}},
        {"Art", {"art", "artist", "artists", "painting", "paint", "painter", "picture", "sculpture"}},
        {"Music", {"music", "song", "songs", "sing", "singing", "musician", "opera", "piano"}},
        {"Books", {"book", "books", "read", "reading", "reader", "write", "writer", "writing", "author", "poet", "poetry", "novel", "words"}},
        {"Science", {"science", "scientist", "scientific", "experiment", "theory", "physics", "mathematics", "research", "universe"}},
        {"Learning", {"learn", "learning", "school", "teach", "teacher", "education", "student", "knowledge", "study"}},
        {"Truth", {"truth", "true", "lie", "lies", "liar", "honest", "honesty", "facts"}},
        {"Happiness", {"happy", "happiness", "joy", "smile", "laugh", "laughter", "fun", "pleasure"}},
        {"Courage", {"fear", "afraid", "courage", "brave", "danger", "risk"}},
        {"Nature", {"nature", "tree", "trees", "flower", "flowers", "sea", "ocean", "sun", "rain", "garden", "earth", "sky", "river"}},
        {"Food", {"food", "eat", "eating", "dinner", "cook", "cooking", "bread", "cake", "apple", "lunch", "breakfast", "hungry"}},
        {"Animals", {"dog", "dogs", "cat", "cats", "horse", "bird", "birds", "animal", "animals", "fish", "cow", "pig", "mouse"}},
        {"Family", {"child", "children", "kids", "kid", "baby", "mother", "father", "parents", "family", "son", "daughter"}},
        {"Success", {"success", "succeed", "fail", "failure", "win", "winning", "lose", "losing", "victory"}},
        {"Wisdom", {"wise", "wisdom", "fool", "fools", "foolish", "wit", "stupidity", "genius"}},
        {"Ideas", {"idea", "ideas", "thinking", "thought", "thoughts", "mind", "minds", "reason", "brain"}},
        {"Dreams", {"dream", "dreams", "hope", "hopes", "wish", "imagination"}},
        {"Change", {"change", "changes", "progress", "new"}},
        {"Talk", {"speak", "talk", "talking", "language", "silence", "say", "conversation", "listen"}},
        {"Faith", {"god", "heaven", "faith", "pray", "prayer", "soul", "church", "angels"}},
        {"Beauty", {"beauty", "beautiful", "ugly"}},
        {"Health", {"health", "doctor", "doctors", "medicine", "sick", "ill", "disease"}},
        {"Sport", {"game", "games", "sport", "sports", "ball", "team", "golf", "baseball", "football", "tennis"}},
        {"Justice", {"law", "laws", "lawyer", "judge", "justice", "crime"}},
        {"Peace", {"war", "peace", "soldier", "army", "battle"}},
        {"Life", {"life", "live", "living", "lives", "alive"}},
        {"Humankind", {"man", "men", "woman", "women", "human", "mankind", "humanity"}},
    };
    return themes;
}

// Wraps text into lines of at most `width` characters joined by "~" (the catalogue's line break).
std::string WrapWithTilde(const std::string& text, size_t width) {
    std::istringstream in(text);
    std::string out, line;
    for (std::string w; in >> w;) {
        // The 1 is the space before the new word. A word longer than the width is not cut; it gets
        // a line of its own.
        if (!line.empty() && line.size() + 1 + w.size() > width) {
            out += (out.empty() ? "" : "~") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + w;
    }
    if (!line.empty()) out += (out.empty() ? "" : "~") + line;
    return out;
}

// Rows filled as far as they go from the last word back, so the slack falls in the first rows.
QuoteLayout::Breaks GreedyFromTheEnd(const std::vector<std::string>& words, int width, int maxRows) {
    // Greedy fills from the front, so the words are reversed, broken, and the breaks mapped back.
    // A row that starts at s in the reversed list ends a forward row there, and the next forward
    // row starts at n - s. With 5 words, reversed starts 0, 2, 4 become forward starts 0, 1, 3.
    const std::vector<std::string> reversed(words.rbegin(), words.rend());
    QuoteLayout::Breaks back = QuoteLayout::Greedy(reversed, width, maxRows);
    if (!back.ok) return back;
    const int n = static_cast<int>(words.size());
    QuoteLayout::Breaks out;
    out.ok = true;
    out.starts.push_back(0);
    // Walking backwards yields the forward starts in ascending order. The reversed start 0 is left
    // out, since it would map to n, one past the last word.
    for (auto it = back.starts.rbegin(); it != back.starts.rend(); ++it)
        if (*it > 0) out.starts.push_back(n - *it);
    return out;
}

}  // namespace

PuzzleMaker::PuzzleMaker(const std::vector<CorpusEntry>& corpus, uint64_t seed) : seed_(seed) {
    for (const auto& e : corpus) {
        const auto words = PlainWords(e.text);
        // The set makes a word count once per entry however often it is repeated there, so
        // docFreq_ holds the number of texts with the word, not its occurrences.
        for (const auto& w : std::set<std::string>(words.begin(), words.end())) ++docFreq_[w];
    }
}

// Every character that is not a letter takes a '-' cell and starts a new word number, and so does
// each run of white space. "Jo Li" gives types "ww-ww" and chars "JO LI", with L in word 1; in "J.
// Li" the dot and the space both count, so L is in word 2.
bool PuzzleMaker::AnswerCells(const std::string& answer, std::string& types, std::string& chars) {
    types.clear();
    chars.clear();
    int word = 0;
    std::istringstream in(answer);
    bool first = true;
    for (std::string w; in >> w;) {
        if (!first) {
            types += '-';
            chars += ' ';
            ++word;
        }
        first = false;
        for (char ch : w) {
            if (std::isalpha(static_cast<unsigned char>(ch))) {
                // Make writes the word number as a single digit, so 9 is the highest a letter may
                // have. Separators alone may run past it.
                if (word > 9) return false;
                types += 'w';
                chars += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            } else {
                types += '-';
                chars += ch;
                ++word;
            }
        }
    }
    // An empty or blank answer is refused too.
    return !types.empty();
}

// Greedy search: while the grid has a second filling, it blanks the one cell that helps most and
// counts again. Blanking takes the letter out of the row and column piles as well. The result is a
// short list, not a proven minimum, and a solver that gives up is treated as failure, never as
// uniqueness.
std::optional<std::vector<std::pair<int, int>>> PuzzleMaker::CellsToReveal(const std::vector<std::string>& letterRows,
                                                                          int maxReveals) {
    std::vector<std::pair<int, int>> revealed;
    std::vector<std::string> rows = letterRows;
    for (int step = 0;; ++step) {
        FillingCount res = CountOf(rows, 2);
        if (res.gaveUp || res.count == 0) return std::nullopt;
        if (res.count == 1) return revealed;
        // Tested after the count, so the grid is still checked once more after the last permitted
        // reveal: with maxReveals 3 there can be four counts and three reveals.
        if (step == maxReveals) return std::nullopt;
        // A wrong filling the player could make; only a cell where it differs from the solution
        // can rule it out, and any single cell that settles the grid must be one of those.
        std::vector<std::u16string> truth;
        for (const auto& row : rows) truth.push_back(Widen(row));
        // The solution may be either of the two fillings, so the other one is taken.
        const auto& wrong = res.fillings[0] == truth ? res.fillings[1] : res.fillings[0];
        int bestR = -1, bestC = -1, bestCount = 1 << 30;
        // Of those cells, reveal the one that leaves fewest fillings.
        for (int r = 0; r < static_cast<int>(rows.size()) && bestCount > 1; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()) && bestCount > 1; ++c) {
                if (wrong[r][c] == truth[r][c]) continue;
                auto trial = rows;
                trial[r][c] = ' ';
                // The limit of 16 bounds the work per trial while still telling good cells from
                // poor ones. The strict comparison below lets the first cell in reading order win
                // a tie, and both loops end once a trial leaves a single filling.
                FillingCount t = CountOf(trial, 16);
                if (t.gaveUp) continue;
                if (t.count < bestCount) {
                    bestCount = t.count;
                    bestR = r;
                    bestC = c;
                }
            }
        // Reached when no trial gave a usable count, for example because the solver gave up on
        // each of them.
        if (bestR < 0) return std::nullopt;
        rows[bestR][bestC] = ' ';
        revealed.emplace_back(bestR, bestC);
    }
}

// Counts every occurrence, so a repeated word weighs more. Ties go to the earlier theme: "Time is
// money" scores one hit for Time and one for Money and returns "Time". Without a hit the result is
// empty, and Make then uses the intros without a topic.
std::string PuzzleMaker::Theme(const CorpusEntry& e) const {
    const auto words = PlainWords(e.text);
    const ThemeDef* best = nullptr;
    int bestHits = 0;
    for (const auto& t : Themes()) {
        int hits = 0;
        for (const auto& w : words)
            if (std::find(t.words.begin(), t.words.end(), w) != t.words.end()) ++hits;
        if (hits > bestHits) {
            bestHits = hits;
            best = &t;
        }
    }
    return best ? best->name : "";
}

std::vector<std::string> PuzzleMaker::KeyWords(const CorpusEntry& e) const {
    const auto speaker = PlainWords(e.kind == CorpusEntry::Kind::Quotation ? e.answer : "");
    const auto answer = PlainWords(e.answer);
    struct Ranked {
        std::string word;
        int df;
    };
    std::vector<Ranked> ranked;
    std::istringstream in(e.text);
    for (std::string raw; in >> raw;) {
        // Contractions make poor titles ("ma'am" would read "Maam").
        const size_t apos = raw.find('\'');
        // Only a possessive survives. For "dog's," the tail "'s," is trimmed to "'s" and the word
        // is kept; "don't" has the tail "'t" and is skipped, as is "dogs'", whose tail trims to
        // nothing.
        if (apos != std::string::npos && raw.compare(apos, std::string::npos, "'s") != 0) {
            std::string tail = raw.substr(apos);
            while (!tail.empty() && !std::isalpha(static_cast<unsigned char>(tail.back()))) tail.pop_back();
            if (tail != "'s") continue;
        }
        const std::string w = Plain(raw);
        // The length is that of the plain form, so punctuation and a possessive ending do not
        // count towards the 4 to 12 letters.
        if (w.size() < 4 || w.size() > 12 || StopWords().count(w)) continue;
        // Never the speaker, and never a word of a riddle's answer.
        if (std::find(speaker.begin(), speaker.end(), w) != speaker.end()) continue;
        if (std::find(answer.begin(), answer.end(), w) != answer.end()) continue;
        if (std::any_of(ranked.begin(), ranked.end(), [&](const Ranked& r) { return r.word == w; })) continue;
        auto it = docFreq_.find(w);
        // When the corpus does not contain the word its frequency is 0, which ranks it as the
        // rarest of all.
        ranked.push_back({w, it == docFreq_.end() ? 0 : it->second});
    }
    // Rarest first: the word that sets this text apart from the others; longer wins a tie.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.df != b.df ? a.df < b.df : a.word.size() > b.word.size();
    });
    std::vector<std::string> out;
    for (const auto& r : ranked) out.push_back(r.word);
    return out;
}

std::optional<MadePuzzle> PuzzleMaker::Make(const CorpusEntry& entry, std::string* whyNot) const {
    return Make(entry, Choice{}, whyNot);
}

std::optional<MadePuzzle> PuzzleMaker::Make(const CorpusEntry& entry, const Choice& choice, std::string* whyNot) const {
    auto fail = [&](const char* why) -> std::optional<MadePuzzle> {
        if (whyNot) *whyNot = why;
        return std::nullopt;
    };
    std::string ansTypes, ansChars;
    if (!AnswerCells(entry.answer, ansTypes, ansChars)) return fail("answer has too many words");
    const int n = static_cast<int>(ansTypes.size());
    // The limit is on cells, so spaces and punctuation in the answer use it up as well as letters.
    if (n > MAX_ANSWER_CELLS) return fail("answer longer than sixteen cells");

    const auto words = QuoteLayout::Words(entry.text);
    struct Candidate {
        std::vector<std::string> rows;
        double g43 = 0, g169 = 0;
        bool unique = false;
    };
    std::vector<Candidate> cands;
    std::set<std::vector<std::string>> seen;
    for (int width = 1; width <= MAX_COLS; ++width) {
        // A third style, rows filled from the last word back, only when more layouts are wanted
        // to find one that needs thought.
        for (int style = 0; style < (choice.preferThought ? 3 : 2); ++style) {
            auto br = style == 0   ? QuoteLayout::Greedy(words, width, MAX_ROWS)
                      : style == 1 ? QuoteLayout::Balanced(words, width, MAX_ROWS)
                                   : GreedyFromTheEnd(words, width, MAX_ROWS);
            if (!br.ok) continue;
            // Rendering at the used width instead of the permitted one makes equal layouts
            // identical: "TO BE" broken at width 5 or 6 gives the same five-character row, and the
            // set then drops the second before any solver work is spent on it.
            auto rows = QuoteLayout::Render(words, br, QuoteLayout::UsedWidth(words, br));
            if (!seen.insert(rows).second) continue;
            const BoardShape shape = BoardSizing::ShapeOf(LetterRows(rows), n);
            // Comes before the count because a shape that is refused here needs no solver run.
            if (!BoardSizing::FitsBothScreens(shape)) continue;
            Candidate c;
            c.rows = std::move(rows);
            c.g43 = BoardSizing::TileHeight(shape, 4.0 / 3.0);
            c.g169 = BoardSizing::TileHeight(shape, 16.0 / 9.0);
            FillingCount fc = CountOf(LetterRows(c.rows), 2);
            // If the solver gave up, a count of 1 proves nothing, so such a layout is treated as
            // not unique.
            c.unique = fc.count == 1 && !fc.gaveUp;
            cands.push_back(std::move(c));
        }
    }
    if (cands.empty()) return fail("no layout with tiles large enough");
    // The 4:3 height decides and the 16:9 height only breaks ties. After the sort cands.front()
    // has the largest 4:3 tiles, which is the reference for tileShare below; full ties keep the
    // order of generation, narrower widths first.
    auto better = [](const Candidate& a, const Candidate& b) {
        if (a.g43 != b.g43) return a.g43 > b.g43;
        return a.g169 > b.g169;
    };
    std::stable_sort(cands.begin(), cands.end(), better);

    // Points into cands, so the vector must not be sorted, grown or otherwise changed from here
    // on.
    const Candidate* chosen = nullptr;
    std::vector<std::pair<int, int>> reveals;
    for (const auto& c : cands)
        if (c.unique) {
            chosen = &c;
            break;
        }
    bool thoughtful = false;
    if (choice.preferThought) {
        // Takes the rows by value because it blanks the shown cells in its own copy; the grade
        // must be that of the grid with those letters already given.
        auto needsThought = [](std::vector<std::string> letterRows, const std::vector<std::pair<int, int>>& shown) {
            for (auto [r, c] : shown) letterRows[r][c] = ' ';
            std::vector<std::u16string> w;
            for (const auto& r : letterRows) w.push_back(Widen(r));
            return DeductionGrader(PileBoard::FromSolution(w)).Grade().level > Deductions::ONLY_ONE_FITS;
        };
        // A layout that needs thought as it is; else one whose shown letters, though they settle
        // the filling, still leave a step beyond only-one-fits.
        for (const auto& c : cands) {
            // Heights only fall along the sorted list, so the first one below the share ends the
            // search. With a best height of 40 and a share of 0.65 the cut is at 26.
            if (c.g43 < cands.front().g43 * choice.tileShare) break;
            if (c.unique && needsThought(LetterRows(c.rows), {})) {
                chosen = &c;
                thoughtful = true;
                break;
            }
        }
        // Each pass may cost many solver runs, hence the bound of 16 layouts. Unique ones are
        // skipped, as the loop above has already judged them.
        for (size_t i = 0; !thoughtful && i < cands.size() && i < 16; ++i) {
            const auto& c = cands[i];
            if (c.g43 < cands.front().g43 * choice.tileShare) break;
            if (c.unique) continue;
            auto r = CellsToReveal(LetterRows(c.rows), MAX_REVEALED);
            if (r && needsThought(LetterRows(c.rows), *r)) {
                chosen = &c;
                reveals = *r;
                thoughtful = true;
            }
        }
    }
    // When thought was wanted but not found, a unique layout from the first search is still in
    // chosen and reveals is still empty, so that layout is used as it is.
    if (!chosen && !thoughtful) {
        // No layout is unique by itself: reveal letters in the few best-looking ones and keep
        // the one needing fewest.
        size_t best = MAX_REVEALED + 1;
        // Starting best at one above MAX_REVEALED lets a layout with exactly three reveals
        // qualify. Only a strictly smaller number replaces it, so equal layouts go to the one with
        // larger tiles.
        for (size_t i = 0; i < cands.size() && i < 6; ++i) {
            auto r = CellsToReveal(LetterRows(cands[i].rows), MAX_REVEALED);
            if (r && r->size() < best) {
                best = r->size();
                reveals = *r;
                chosen = &cands[i];
            }
        }
        if (!chosen) return fail("no layout has one filling with three letters revealed");
    }

    MadePuzzle p;
    p.source = entry;
    for (const auto& row : chosen->rows) {
        std::string t, ch;
        for (char x : row) {
            t += IsLetter(x) ? '=' : '-';
            ch += x;
        }
        p.rowTypes.push_back(t);
        p.rowChars.push_back(ch);
    }
    // The character stays in rowChars, so the letter is still shown, but the '-' type takes the
    // cell out of the piles and out of reach of the rings.
    for (auto [r, c] : reveals) p.rowTypes[r][c] = '-';
    p.revealed = static_cast<int>(reveals.size());

    // Ring grid cells for about two thirds of the answer letters; the rest are given tiles.
    Rng rng(Rng::SeedFor(seed_, entry.text));
    std::vector<int> letterPos;
    for (int k = 0; k < n; ++k)
        if (ansTypes[k] == 'w') letterPos.push_back(k);
    // For 10 letters this is ceil(6.67) = 7 rings at most. A quotation whose speaker must come
    // from the grid is refused below two fifths: 4 rings pass because 4 * 5 equals 10 * 2, while 3
    // fail.
    const int target = static_cast<int>(std::ceil(letterPos.size() * 2.0 / 3.0));
    // Must precede the stable sort, which then keeps this random order among letters that have
    // equally many cells.
    rng.Shuffle(letterPos);
    // Letters the grid holds least often get their rings first, so a scarce letter is not left
    // without a cell because a common one took it.
    auto spotsFor = [&](char letter) {
        int n = 0;
        for (size_t r = 0; r < p.rowTypes.size(); ++r)
            for (size_t c = 0; c < p.rowTypes[r].size(); ++c) n += p.rowTypes[r][c] == '=' && p.rowChars[r][c] == letter;
        return n;
    };
    // No ring has been placed yet, so the counts stay constant while the sort compares them.
    std::stable_sort(letterPos.begin(), letterPos.end(),
                     [&](int a, int b) { return spotsFor(ansChars[a]) < spotsFor(ansChars[b]); });
    std::vector<int> wordOf(n, 0);
    for (int k = 0, w = 0; k < n; ++k) {
        wordOf[k] = w;
        if (ansTypes[k] == '-') ++w;
    }
    for (int k : letterPos) {
        const char digit = static_cast<char>('0' + wordOf[k]);
        std::vector<std::pair<int, int>> spots;
        if (p.ringed < target)
            for (size_t r = 0; r < p.rowTypes.size(); ++r)
                for (size_t c = 0; c < p.rowTypes[r].size(); ++c)
                    if (p.rowTypes[r][c] == '=' && p.rowChars[r][c] == ansChars[k]) spots.emplace_back(r, c);
        // The list is empty either because no free cell holds the letter or because the target is
        // met and no search was made. In both cases the letter becomes a given tile, marked with
        // its word digit.
        if (spots.empty()) {
            ansTypes[k] = digit;
            continue;
        }
        auto [r, c] = spots[rng.Below(spots.size())];
        // Overwriting '=' also reserves the cell, so no later answer letter can ring it again.
        p.rowTypes[r][c] = digit;
        ansTypes[k] = '#';
        ++p.ringed;
    }
    // A speaker's name should mostly come out of the quotation; a riddle's answer need not.
    if (speakerFromGrid_ && entry.kind == CorpusEntry::Kind::Quotation && p.ringed * 5 < static_cast<int>(letterPos.size()) * 2)
        return fail("too few of the speaker's letters in the grid");
    p.ansTypes = ansTypes;
    p.ansChars = ansChars;

    // Rebuilt from the final types: revealed cells turn blank, while ringed cells carry a digit
    // instead of '-' and so remain open letters for the solver.
    std::vector<std::string> letterRows;
    for (size_t r = 0; r < p.rowTypes.size(); ++r) {
        std::string row = p.rowChars[r];
        for (size_t c = 0; c < row.size(); ++c)
            if (p.rowTypes[r][c] == '-') row[c] = ' ';
        letterRows.push_back(row);
    }
    // Measured anew because the candidate's heights were taken before any letter was revealed.
    const BoardShape shape = BoardSizing::ShapeOf(letterRows, n);
    p.tile43 = BoardSizing::TileHeight(shape, 4.0 / 3.0);
    p.tile169 = BoardSizing::TileHeight(shape, 16.0 / 9.0);
    std::vector<std::u16string> wide;
    for (const auto& r : letterRows) wide.push_back(Widen(r));
    const PileBoard board = PileBoard::FromSolution(wide);
    p.letters = board.NumOpen();
    p.reach = FillingSolver(board).VisibleMoveReach();
    const int stuck = p.reach.openCells - p.reach.solvedCells;
    // Harder: cells the visible moves never reach, more letters, a longer chain of waves, and
    // waves in which only one or two moves can be seen at all (the player must find the needle).
    int narrow = 0;
    // Waves with 1, 2 and 5 moves add 2, 1 and 0, so narrow is 3; waves of three or more moves add
    // nothing.
    for (int w : p.reach.waves) narrow += std::max(0, 3 - w);
    // With 2 stuck cells, 40 letters, 6 rounds and narrow 3 this gives 6 + 12 + 9 + 3 = 30.
    p.hardness = stuck * 3.0 + p.letters * 0.3 + p.reach.rounds * 1.5 + narrow * 1.0;

    // Texts: a title from the quotation's key word, an intro that names no one.
    const std::string theme = Theme(entry);
    std::vector<std::string> titles = KeyWords(entry);
    if (!theme.empty()) titles.push_back(theme);
    // Added without condition, so there is at least one title even when the text yields no key
    // word and no theme.
    titles.push_back("thoughts");
    for (auto& t : titles) {
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Indexing the first character needs a non-empty title, which holds: key words have at
        // least four letters and an empty theme was not added.
        t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        // Compared after the case is evened out, so the key word "money" and the theme "Money" are
        // offered once.
        if (std::find(p.titleChoices.begin(), p.titleChoices.end(), t) == p.titleChoices.end()) p.titleChoices.push_back(t);
    }
    p.title = p.titleChoices[0];
    std::string topic = theme;
    for (char& ch : topic) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (entry.kind == CorpusEntry::Kind::Quotation) {
        static const char* const themed[] = {
            "A few words on %s.~Fill the grid, then~name the speaker.",
            "Someone once said this~about %s.~Can you work out who?",
            "A thought on %s~from a famous voice.",
            "Here is a saying~about %s.~Who said it first?",
            "A line about %s~worth remembering.",
            "Words of wit on %s.~Solve them to find~their author.",
        };
        static const char* const plain[] = {
            "Fill the grid to read~a famous line,~then name its speaker.",
            "A well-known voice~left us these words.~Can you find them?",
            "Somewhere in this grid~hides a quotation.~Whose is it?",
            "Piece together a line~someone once said.",
        };
        std::string intro;
        if (theme.empty()) {
            intro = plain[rng.Below(std::size(plain))];
        } else {
            intro = themed[rng.Below(std::size(themed))];
            // Each themed line must contain "%s": without it find returns npos and replace throws.
            intro.replace(intro.find("%s"), 2, topic);
        }
        p.intro = intro;
        p.riddle = "Who said it?";
    } else {
        static const char* const intros[] = {
            "A riddle waits in the grid.~Solve it, then answer it.",
            "Here is a riddle.~Fill the grid to read it.",
            "A puzzle in a puzzle:~first the question,~then the answer.",
        };
        p.intro = intros[rng.Below(std::size(intros))];
        // A riddle's own text is its question, so it is repeated here as a whole, whereas a
        // quotation gets a fixed question.
        p.riddle = WrapWithTilde(entry.text, 24);
    }
    return p;
}

}  // namespace vl::maker
