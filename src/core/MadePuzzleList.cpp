/*
 * Keeps the made puzzles as one string in the progress's key store and lends the catalogue a
 * single record to play them from. Read parses the stored string afresh on each call and Remember
 * writes the whole list back, so no parsed copy lives between calls. Place takes the stars from
 * the stored list, so a result shows in the record only if it was remembered before the puzzle is
 * placed.
 */
#include "core/MadePuzzleList.h"

#include <algorithm>

#include "core/KeyStoreAccess.h"
#include "core/ProgressState.h"
#include "core/PuzzleCatalogue.h"

std::vector<MadePuzzleEntry> MadePuzzleList::Parse(const std::string& stored) {
    std::vector<MadePuzzleEntry> out;
    size_t start = 0;
    // Only accepted lines count towards the limit, so damaged ones take no place from good ones
    // further down.
    while (start < stored.size() && out.size() < MAX_ENTRIES) {
        size_t end = stored.find('\n', start);
        if (end == std::string::npos) end = stored.size();
        const std::string line = stored.substr(start, end - start);
        // For the last line this becomes size + 1, which ends the loop.
        start = end + 1;
        // "S|LINK": one digit of stars, then a link of link characters only.
        if (line.size() < 3 || line[0] < '0' || line[0] > '3' || line[1] != '|' || line.size() - 2 > MAX_LINK_CHARS) continue;
        const std::string link = line.substr(2);
        const bool plain = std::all_of(link.begin(), link.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        });
        if (!plain) continue;
        // The first of two equal links wins, which is the newer one; the stars of the later line
        // are not merged in.
        if (std::any_of(out.begin(), out.end(), [&](const MadePuzzleEntry& e) { return e.link == link; })) continue;
        out.push_back({link, line[0] - '0'});
    }
    return out;
}

std::string MadePuzzleList::Write(const std::vector<MadePuzzleEntry>& entries) {
    std::string out;
    for (size_t i = 0; i < entries.size() && i < MAX_ENTRIES; ++i) {
        if (i) out += '\n';
        out += static_cast<char>('0' + std::clamp(entries[i].stars, 0, 3));
        out += '|';
        out += entries[i].link;
    }
    return out;
}

std::vector<MadePuzzleEntry> MadePuzzleList::Read(const ProgressState& progress) {
    return Parse(RetrieveKeyString(progress, MADE_PUZZLES_KEY));
}

void MadePuzzleList::Remember(ProgressState& progress, const std::string& link, int32_t stars) {
    if (link.empty() || link.size() > MAX_LINK_CHARS) return;
    std::vector<MadePuzzleEntry> list = Read(progress);
    int32_t best = std::clamp(stars, 0, 3);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->link == link) {
            // A replay never lowers the stars: 3 stored and 1 earned now stays 3.
            best = std::max(best, it->stars);
            list.erase(it);
            break;
        }
    list.insert(list.begin(), {link, best});
    // The oldest entry stands last, so a 21st puzzle pushes that one out.
    if (list.size() > MAX_ENTRIES) list.resize(MAX_ENTRIES);
    StoreKey(progress, MADE_PUZZLES_KEY, Write(list));
}

int32_t MadePuzzleList::StarsOf(const ProgressState& progress, const std::string& link) {
    for (const MadePuzzleEntry& e : Read(progress))
        if (e.link == link) return e.stars;
    return 0;
}

int32_t MadePuzzleList::Place(CatalogueState& catalogue, const ProgressState& progress, const PuzzleLine& line,
                              const std::string& link) {
    PuzzleData p = PuzzleDataFromLine(line);
    p.date = u"Yours";
    p.monthSinceDeploy = -1;
    p.score = StarsOf(progress, link);
    // A negative slot means that no record was appended yet. With 50 puzzles in the catalogue the
    // first call appends at position 50, and later calls overwrite that position, so the catalogue
    // does not grow with each made puzzle.
    if (catalogue.madePuzzleSlot < 0) {
        catalogue.madePuzzleSlot = static_cast<int32_t>(catalogue.puzzles.size());
        catalogue.puzzles.push_back(std::move(p));
    } else {
        catalogue.puzzles[static_cast<size_t>(catalogue.madePuzzleSlot)] = std::move(p);
    }
    catalogue.madePuzzleLink = link;
    return catalogue.madePuzzleSlot;
}
