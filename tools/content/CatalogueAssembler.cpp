/*
 * Deals each puzzle to one place: the starter pack, a themed pack, a monthly pack or the daily
 * catalogue, in that order, so the days get what the packs leave. Puzzles are handled by their
 * index in a vector that is not reordered, and the used flags keep a puzzle from being dealt
 * twice. Packs are mixed with provisional hardness cuts; the final ones can be set only once the
 * daily puzzles are known. Titles and difficulties are settled before the lines are written.
 */
#include "content/CatalogueAssembler.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/maker/Rng.h"
#include "core/CatalogueLine.h"
#include "core/Text.h"

namespace content {

namespace {

struct ExtraPack {
    const char* title;
    std::vector<std::string> collections;
};

// The order here is the order in which packs draw puzzles, take titles and appear in the archive.
// A theme with fewer than ten unused puzzles is left out.
const std::vector<ExtraPack>& ExtraPacks() {
    static const std::vector<ExtraPack> packs = {
        {"Science & Discovery", {"science"}},
        {"Art & Artists", {"art", "songs-poems"}},
        {"Books & Writers", {"literature", "education"}},
        {"Work & Play", {"work", "sports"}},
        {"Riddle Me This", {"riddles"}},
    };
    return packs;
}

// Titles of the monthly packs, June 2013 first.
const char* const kMonthTitles[CatalogueAssembler::MONTHLY_PACKS] = {
    "Summer Starts",    "Midsummer Mix",   "August Afternoons", "Back to School", "Autumn Leaves",
    "Fireside Thoughts", "Winter Lights",  "New Year, New Words", "Warm Hearts",  "March Winds",
    "April Showers",    "May Flowers",     "Long Days",         "Summer Breeze",  "Holiday Reading",
    "Harvest Time",     "Crisp Mornings",  "Cozy Evenings",     "Year's End",     "Fresh Starts",
    "Snowy Days",       "First Buds",      "Spring Rain",       "Garden Party"};

int Grade(double hardness, double cut1, double cut2) { return hardness <= cut1 ? 1 : hardness <= cut2 ? 2 : 3; }

}  // namespace

CatalogueAssembler::Output CatalogueAssembler::Assemble(std::vector<MadePuzzle> puzzles, uint64_t seed) {
    const int n = static_cast<int>(puzzles.size());
    std::vector<bool> used(n, false);
    auto hardnessOrder = [&](std::vector<int> idx) {
        // The stable sort keeps equally hard puzzles in the order they were given, so the same
        // input and seed lead to the same packs.
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return puzzles[a].hardness < puzzles[b].hardness; });
        return idx;
    };
    std::vector<int> all(n);
    for (int i = 0; i < n; ++i) all[i] = i;
    const std::vector<int> byHardness = hardnessOrder(all);
    // Provisional cut points over every puzzle, used to mix easy, medium and hard into the packs.
    double cut1 = puzzles[byHardness[n / 3]].hardness, cut2 = puzzles[byHardness[2 * n / 3]].hardness;

    // One generator serves every shuffle below, so an added, removed or moved shuffle changes the
    // packs and days dealt after it.
    vl::maker::Rng rng(seed);
    Output out;
    std::string archive;

    // Starter pack: the ten easiest quotations, each by a different, often-quoted speaker, all
    // fully solvable by the moves a beginner sees and none with letters shown from the start.
    std::vector<int> starter;
    std::map<std::string, int> bySpeaker;  // a speaker quoted often is likely to be known
    // The count covers all puzzles given, whatever their kind, and must be finished before the
    // search below asks for at least three by a speaker.
    for (const auto& p : puzzles) ++bySpeaker[p.source.answer];
    // Walking from the easiest up means the first ten that pass are the ten easiest that qualify,
    // already in the order the pack shows them.
    for (int i : byHardness) {
        if (static_cast<int>(starter.size()) == PACK_SIZE) break;
        const auto& p = puzzles[i];
        if (p.source.kind != CorpusEntry::Kind::Quotation || !p.reach.Complete() || p.revealed > 0 ||
            bySpeaker[p.source.answer] < 3)
            continue;
        bool sameSpeaker = false;
        for (int s : starter) sameSpeaker |= puzzles[s].source.answer == p.source.answer;
        if (sameSpeaker) continue;
        starter.push_back(i);
    }
    if (static_cast<int>(starter.size()) < PACK_SIZE) throw std::runtime_error("not enough easy puzzles for the starter pack");
    for (int i : starter) used[i] = true;

    // A pack of ten from a pool: four easy, three medium, three hard where the pool allows, then
    // whatever is left, shown easiest first.
    auto takePack = [&](std::vector<int> pool) -> std::vector<int> {
        // Indexed by grade 1 to 3; slot 0 stays empty.
        std::vector<int> byGrade[4];
        for (int i : pool)
            if (!used[i]) byGrade[Grade(puzzles[i].hardness, cut1, cut2)].push_back(i);
        for (auto& g : byGrade) rng.Shuffle(g);
        std::vector<int> pack;
        // Four, three and three make PACK_SIZE. A change to one has to be matched in the other, or
        // the pack ends up too long or leans on the filling step.
        const int want[4] = {0, 4, 3, 3};
        for (int g = 1; g <= 3; ++g)
            for (int k = 0; k < want[g] && !byGrade[g].empty(); ++k) {
                pack.push_back(byGrade[g].back());
                byGrade[g].pop_back();
            }
        // Gaps are filled from the easiest grade up: with no hard puzzles in the pool the first
        // pass gives 4 + 3 = 7, and the last three come from grade 1 while it has some, then from
        // grade 2.
        for (int g = 1; g <= 3 && static_cast<int>(pack.size()) < PACK_SIZE; ++g)
            while (static_cast<int>(pack.size()) < PACK_SIZE && !byGrade[g].empty()) {
                pack.push_back(byGrade[g].back());
                byGrade[g].pop_back();
            }
        // Nothing has been marked used yet, so a pool that falls short gives its puzzles back for
        // later packs.
        if (static_cast<int>(pack.size()) < PACK_SIZE) return {};
        pack = hardnessOrder(pack);
        for (int i : pack) used[i] = true;
        return pack;
    };

    std::vector<std::pair<std::string, std::vector<int>>> extras;
    for (const auto& def : ExtraPacks()) {
        std::vector<int> pool;
        for (int i = 0; i < n; ++i)
            if (std::find(def.collections.begin(), def.collections.end(), puzzles[i].source.collection) !=
                def.collections.end())
                pool.push_back(i);
        auto pack = takePack(pool);
        if (!pack.empty()) extras.emplace_back(def.title, pack);
    }
    // Up to two of the five themes may fall short before the run is stopped.
    if (extras.size() < 3) throw std::runtime_error("fewer than three themed packs could be filled");

    std::vector<int> rest;
    for (int i = 0; i < n; ++i)
        if (!used[i]) rest.push_back(i);
    // This order also becomes the order of the days, since the daily list below keeps it.
    rng.Shuffle(rest);
    std::vector<std::vector<int>> monthly;
    for (int m = 0; m < MONTHLY_PACKS; ++m) {
        // The same list serves every month because takePack skips what earlier months used. It
        // fills up from any grade, so it fails here only when fewer than ten puzzles are left; the
        // 24 packs use 240.
        auto pack = takePack(rest);
        if (pack.empty()) throw std::runtime_error("not enough puzzles for the monthly packs");
        monthly.push_back(pack);
    }

    std::vector<int> daily;
    for (int i : rest)
        if (!used[i]) daily.push_back(i);
    // This check also keeps the index d / 3 - 1 below from going negative.
    if (static_cast<int>(daily.size()) < MIN_DAILY)
        throw std::runtime_error("only " + std::to_string(daily.size()) + " puzzles left for the daily catalogue");

    // Final cut points: thirds of the daily catalogue.
    const std::vector<int> dailyByHardness = hardnessOrder(daily);
    const int d = static_cast<int>(daily.size());
    // The cuts are the last puzzle of the first third and of the second. With 900 daily puzzles
    // these are indexes 299 and 599, so 300 fall in each grade unless equal hardness values
    // straddle a cut.
    cut1 = puzzles[dailyByHardness[d / 3 - 1]].hardness;
    cut2 = puzzles[dailyByHardness[2 * d / 3 - 1]].hardness;
    // Pack puzzles are graded again too, so a pack chosen as four, three and three by the
    // provisional cuts may show another mix.
    for (auto& p : puzzles) p.difficulty = Grade(p.hardness, cut1, cut2);
    // This has to follow the general grading, which would overwrite it.
    for (int i : starter) puzzles[i].difficulty = 1;

    // Titles of their own: in catalogue order, each puzzle takes its best title not yet taken.
    std::set<std::string> takenTitles;
    auto entitle = [&](int i) {
        auto& p = puzzles[i];
        for (const auto& t : p.titleChoices)
            if (!takenTitles.count(t)) {
                p.title = t;
                break;
            }
        // When every choice is taken the puzzle keeps the title it came with, so a title can still
        // repeat.
        takenTitles.insert(p.title);
    };
    // Earlier calls get first pick, so this order has to stay that of the archive followed by the
    // days.
    for (int i : starter) entitle(i);
    for (const auto& [title, pack] : extras)
        for (int i : pack) entitle(i);
    for (const auto& pack : monthly)
        for (int i : pack) entitle(i);
    for (int i : daily) entitle(i);

    archive += CatalogueLine::WritePackLine(CatalogueLine::STARTER_MARK, u"Starter Pack") + "\n";
    for (int i : starter) archive += puzzles[i].Line() + "\n";
    for (const auto& [title, pack] : extras) {
        archive += CatalogueLine::WritePackLine(CatalogueLine::EXTRA_MARK, vl::Utf8ToU16(title)) + "\n";
        for (int i : pack) archive += puzzles[i].Line() + "\n";
    }
    // The month index picks both the title and the pack, which ties the order of kMonthTitles to
    // the order the packs were dealt in.
    for (int m = 0; m < MONTHLY_PACKS; ++m) {
        archive += CatalogueLine::WritePackLine(CatalogueLine::MONTHLY_MARK, vl::Utf8ToU16(kMonthTitles[m])) + "\n";
        for (int i : monthly[m]) archive += puzzles[i].Line() + "\n";
    }
    std::string dailyText;
    for (int i : daily) {
        dailyText += puzzles[i].Line() + "\n";
        ++out.byDifficulty[puzzles[i].difficulty];
    }
    out.archive = archive;
    out.daily = dailyText;
    out.extraPacks = static_cast<int>(extras.size());
    out.dailyPuzzles = d;
    return out;
}

}  // namespace content
