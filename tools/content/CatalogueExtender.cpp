/*
 * Continues two catalogue texts by adding lines at their ends, reading the old lines for how far
 * they reach, which titles are taken and how often an answer has had a day. Packs are filled first
 * and the days draw on what remains. Both choose from shuffled pools and hand their choice to
 * take, which marks the puzzle used, gives it a title and returns its line. The used flags, taken
 * titles and daily counts are shared by all these steps, so a choice must be recorded before the
 * next is made.
 */
#include "content/CatalogueExtender.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/maker/Rng.h"
#include "core/Calendar.h"
#include "core/CatalogueLine.h"
#include "core/Text.h"

namespace content {

using vl::maker::DeductionGrader;
using vl::maker::FillingCount;
using vl::maker::FillingSolver;
using vl::maker::PileBoard;
using vl::maker::Rng;

namespace {

struct PackTheme {
    const char* title;
    std::vector<std::string> collections;
};

// The themes of the new monthly packs, taken in turn, each from the riddles of its WordNet files
// (or Bierce's dictionary).
const std::vector<PackTheme>& PackThemes() {
    static const std::vector<PackTheme> themes = {
        {"Animal Riddles", {"wordnet.noun.animal"}},
        {"Around the House", {"wordnet.noun.artifact"}},
        {"The Devil's Dictionary", {"devil"}},
        {"Food for Thought", {"wordnet.noun.food"}},
        {"People and Jobs", {"wordnet.noun.person"}},
        {"Weather and Wonders", {"wordnet.noun.phenomenon", "wordnet.noun.object"}},
        {"Words and Talk", {"wordnet.noun.communication"}},
        {"The Body", {"wordnet.noun.body"}},
        {"Deeds and Doings", {"wordnet.noun.act"}},
        {"Plants and Trees", {"wordnet.noun.plant"}},
        {"Places", {"wordnet.noun.location"}},
        {"Ideas", {"wordnet.noun.cognition"}},
        {"Feelings", {"wordnet.noun.feeling"}},
        {"Time and Seasons", {"wordnet.noun.time"}},
        {"Qualities", {"wordnet.noun.attribute"}},
        {"Stuff and Matter", {"wordnet.noun.substance"}},
        {"States of Being", {"wordnet.noun.state"}},
        {"Happenings", {"wordnet.noun.event", "wordnet.noun.process"}},
        {"Shapes and Sizes", {"wordnet.noun.shape", "wordnet.noun.quantity"}},
        {"Owning and Paying", {"wordnet.noun.possession"}},
        {"Crowds and Companies", {"wordnet.noun.group"}},
    };
    return themes;
}

// A final newline adds no empty line, so "a\nb\n" gives two lines; Extend relies on this when it
// takes the number of daily lines as the number of days. A blank line in the middle is kept as an
// empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// Fields count from 0: field 1 of "a|b|c" is "b", and a line with too few bars gives "". For the
// last field find returns npos, and substr cuts the oversized length at the end of the line.
std::string Field(const std::string& line, int n) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = line.find('|', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    return line.substr(start, line.find('|', start) - start);
}

}  // namespace

CatalogueExtender::Output CatalogueExtender::Extend(const std::string& archive, const std::string& daily,
                                                    std::vector<AddedPuzzle> puzzles, const Plan& plan, uint64_t seed) {
    const std::vector<std::string> archiveLines = Lines(archive), dailyLines = Lines(daily);
    int monthlyBefore = 0;
    std::set<std::string> takenTitles;
    for (const auto& l : archiveLines) {
        // Lines starting with '*' are counted as the months already covered. Other pack lines are
        // passed over, and the rest are puzzles whose titles must not be used again.
        if (!l.empty() && l[0] == '*') ++monthlyBefore;
        else if (!l.empty() && !CatalogueLine::IsPackMark(static_cast<char16_t>(l[0]))) takenTitles.insert(Field(l, 1));
    }
    // One line is one day, so this is also the index of the first day to fill, with 1 June 2013 as
    // day 0.
    const int daysBefore = static_cast<int>(dailyLines.size());
    // A speaker or answer may take one daily puzzle in a hundred of the whole daily catalogue.
    const int cap = plan.days / 100;
    std::map<std::string, int> dailyBy;
    for (const auto& l : dailyLines) {
        takenTitles.insert(Field(l, 1));
        // Old days count towards the cap as well, so an answer used often before may get few new
        // days or none.
        ++dailyBy[Field(l, 3)];
    }

    const int n = static_cast<int>(puzzles.size());
    std::vector<bool> used(n, false);
    Rng rng(seed ^ 0x2027);
    // The ordered map visits collections by name, which keeps the shuffles below and the choices
    // that follow repeatable for a given seed.
    std::map<std::string, std::vector<int>> byCollection;
    std::vector<int> quotations;
    for (int i = 0; i < n; ++i) {
        if (puzzles[i].made.source.kind == CorpusEntry::Kind::Quotation) quotations.push_back(i);
        else byCollection[puzzles[i].made.source.collection].push_back(i);
    }
    rng.Shuffle(quotations);
    // Pools are shuffled once; later searches walk them from the front and skip used puzzles
    // instead of drawing at random again.
    for (auto& [c, v] : byCollection) rng.Shuffle(v);

    Output out;
    out.archive = archive;
    out.daily = daily;
    auto entitle = [&](int i) {
        auto& p = puzzles[i].made;
        for (const auto& t : p.titleChoices)
            if (!takenTitles.count(t)) {
                p.title = t;
                break;
            }
        takenTitles.insert(p.title);
    };
    // The title must be set before Line writes the puzzle out. Call this once for a chosen puzzle,
    // in the order the catalogue shows them, since earlier calls get the better titles.
    auto take = [&](int i) {
        used[i] = true;
        entitle(i);
        ++out.byDifficulty[puzzles[i].made.difficulty];
        return puzzles[i].made.Line();
    };

    // Packs: one that needs thought (the few there are must last every month), then easy and
    // medium ones, shown easiest first. A theme whose pool runs short gives its turn to the next.
    const auto& themes = PackThemes();
    // The turn carries over from month to month and also moves past themes that fell short: if
    // theme 1 cannot fill a pack and theme 2 can, the next month starts at theme 3.
    size_t turn = 0;
    for (int m = monthlyBefore; m < plan.monthlyPacks; ++m) {
        std::vector<int> pack;
        const PackTheme* theme = nullptr;
        // A puzzle that needs thought from outside the theme, when no theme has one left.
        auto borrowed = [&]() -> int {
            // Riddles are searched before quotations, which saves the quotations for the days.
            for (const auto& [c, v] : byCollection)
                for (int i : v)
                    if (!used[i] && puzzles[i].NeedsThought()) return i;
            for (int i : quotations)
                if (!used[i] && puzzles[i].NeedsThought()) return i;
            return -1;
        };
        // The strict round takes a theme only if it has its own puzzle that needs thought; the
        // second round lets it borrow one. A full round without success brings the turn back to
        // the theme it began with.
        for (int strict = 1; strict >= 0 && pack.empty(); --strict)
            for (size_t tries = 0; tries < themes.size() && pack.empty(); ++tries, ++turn) {
                const PackTheme& t = themes[turn % themes.size()];
                std::vector<int> pool;
                for (const auto& c : t.collections)
                    for (int i : byCollection[c])
                        if (!used[i]) pool.push_back(i);
                std::vector<int> thoughtful, byGrade[4];
                for (int i : pool) (puzzles[i].NeedsThought() ? thoughtful : byGrade[puzzles[i].made.difficulty]).push_back(i);
                if (!strict && thoughtful.empty())
                    if (const int b = borrowed(); b >= 0) thoughtful.push_back(b);
                if (static_cast<int>(thoughtful.size()) < THOUGHTFUL_PER_PACK) continue;
                // A borrowed puzzle is not in the pool, hence the extra one in the second round.
                // This is a quick test; whether ten can really be gathered is settled after the
                // filling below.
                if (static_cast<int>(pool.size() + (strict ? 0 : 1)) < PACK_SIZE) continue;
                for (int k = 0; k < THOUGHTFUL_PER_PACK; ++k) pack.push_back(thoughtful[k]);
                // Further puzzles that need thought join the ordinary grades. Those of grade 3 are
                // not picked below, so they stay unused for later months.
                for (size_t k = THOUGHTFUL_PER_PACK; k < thoughtful.size(); ++k)
                    byGrade[puzzles[thoughtful[k]].made.difficulty].push_back(thoughtful[k]);
                // Five easy and four medium join the one that needs thought to make ten.
                const int want[4] = {0, 5, 4, 0};
                for (int g = 1; g <= 3; ++g)
                    for (int k = 0; k < want[g] && !byGrade[g].empty(); ++k) {
                        pack.push_back(byGrade[g].front());
                        byGrade[g].erase(byGrade[g].begin());
                    }
                // With three easy puzzles and plenty of medium ones the pack stands at 1 + 3 + 4 =
                // 8 here, and two more medium ones complete it.
                for (int g = 1; g <= 2; ++g)
                    while (static_cast<int>(pack.size()) < PACK_SIZE && !byGrade[g].empty()) {
                        pack.push_back(byGrade[g].front());
                        byGrade[g].erase(byGrade[g].begin());
                    }
                if (static_cast<int>(pack.size()) < PACK_SIZE) {
                    // An empty pack is what keeps both loops looking. Nothing was marked used
                    // while choosing, so giving up this theme costs no puzzles.
                    pack.clear();
                    continue;
                }
                // The pointer stays good after the loop because the themes live in a static
                // vector.
                theme = &t;
            }
        if (!theme) throw std::runtime_error("not enough riddles for the monthly pack of month " + std::to_string(m));
        // Within a grade the shorter puzzles come first. The sort must come before take, so that
        // titles are handed out in the order shown.
        std::stable_sort(pack.begin(), pack.end(), [&](int a, int b) {
            return puzzles[a].made.difficulty != puzzles[b].made.difficulty
                       ? puzzles[a].made.difficulty < puzzles[b].made.difficulty
                       : puzzles[a].made.letters < puzzles[b].made.letters;
        });
        out.archive += CatalogueLine::WritePackLine(CatalogueLine::MONTHLY_MARK, vl::Utf8ToU16(theme->title)) + "\n";
        for (int i : pack) out.archive += take(i) + "\n";
        ++out.newPacks;
    }

    // Days, a month at a time: quotations on two days in three while they last, riddles drawn
    // from every theme in turn, and puzzles that need thought spread over the month.
    std::vector<std::string> riddleTurn;
    for (const auto& [c, v] : byCollection) riddleTurn.push_back(c);
    size_t riddleAt = 0, quoteAt = 0;
    // Only days count against the cap; a puzzle placed in a pack does not add to dailyBy.
    auto fits = [&](int i) { return dailyBy[puzzles[i].made.source.answer] < cap; };
    // want: 1 a puzzle that needs thought, 0 one that does not (those are few and must last every
    // month), -1 either.
    auto suits = [&](int i, int want) { return want < 0 || puzzles[i].NeedsThought() == (want == 1); };
    auto nextQuotation = [&](int want) -> int {
        for (size_t k = quoteAt; k < quotations.size(); ++k) {
            const int i = quotations[k];
            if (used[i] || !fits(i) || !suits(i, want)) continue;
            // The start moves up only when either kind would do: everything skipped then is used
            // or over the cap, and neither state is ever undone. A search for one kind also skips
            // quotations of the other kind, which a later day may still want.
            if (want < 0) quoteAt = k;
            return i;
        }
        return -1;
    };
    auto nextRiddle = [&](int want) -> int {
        for (size_t tries = 0; tries < riddleTurn.size(); ++tries) {
            // The turn moves on before the pool is searched, so the next call starts at the
            // following collection and the themes alternate. One call looks into each collection
            // at most once.
            auto& pool = byCollection[riddleTurn[riddleAt++ % riddleTurn.size()]];
            for (int i : pool)
                if (!used[i] && fits(i) && suits(i, want)) return i;
        }
        return -1;
    };
    const vl::Date first{2013, 6, 1};
    int d = daysBefore;
    while (d < plan.days) {
        const vl::Date day = first.AddDays(d);
        // The index of the first day of the next month, or the end of the plan if that is sooner.
        // Starting at d = 10, which is 11 June, gives 10 + 30 - 11 + 1 = 40 - 10 = 30, or 1 July.
        const int monthEnd = std::min(plan.days, d + vl::Date::DaysInMonth(day.year, day.month) - day.day + 1);
        // The length is that of the stretch still to fill, so a month begun partway has its
        // puzzles that need thought spread over the days left.
        const int monthStart = d, length = monthEnd - monthStart;
        int thoughtfulLeft = THOUGHTFUL_PER_MONTH;
        for (; d < monthEnd; ++d) {
            // The count runs from the first day of the catalogue, so the rhythm of two quotations
            // and a riddle carries on across months and from the old days into the new.
            const bool quoteDay = d % 3 != 2;
            // The k-th puzzle that needs thought is due (2k + 1) / (2 * per month) of the way
            // through the month, and on every later day until one is found.
            const int k = THOUGHTFUL_PER_MONTH - thoughtfulLeft;
            // Both sides are multiplied out to avoid rounding. For 30 days and two puzzles the
            // first is due when 4 * offset reaches 30, at offset 8, and the second when it reaches
            // 90, at offset 23.
            const bool due = thoughtfulLeft > 0 && (d - monthStart) * 2 * THOUGHTFUL_PER_MONTH >= (2 * k + 1) * length;
            const int want = due ? 1 : 0;
            int i = -1;
            // The wanted kind is sought among quotations and then riddles before either kind is
            // accepted. So on a quotation day a riddle of the wanted kind goes ahead of a
            // quotation of the other kind.
            for (int w : {want, -1}) {
                if (i < 0 && quoteDay) i = nextQuotation(w);
                if (i < 0) i = nextRiddle(w);
            }
            if (i < 0 && quoteDay) i = nextQuotation(-1);
            if (i < 0) throw std::runtime_error("not enough puzzles for the daily catalogue at day " + std::to_string(d));
            // A puzzle that needs thought counts even when it was taken as a fallback on a day
            // when none was due, which moves the month's next due day later.
            thoughtfulLeft -= puzzles[i].NeedsThought() ? 1 : 0;
            // The count has to rise before the next day is chosen, or fits would let an answer go
            // over its cap.
            ++dailyBy[puzzles[i].made.source.answer];
            out.newDailyQuotations += puzzles[i].made.source.kind == CorpusEntry::Kind::Quotation;
            out.daily += take(i) + "\n";
            ++out.newDaily;
        }
    }
    // Lists what neither the packs nor the days took, quotations and riddles alike, in the order
    // the puzzles were given.
    for (int i = 0; i < n; ++i)
        if (!used[i]) out.unused.push_back(puzzles[i].made.source.collection + ": " + puzzles[i].made.source.answer);
    return out;
}

}  // namespace content
