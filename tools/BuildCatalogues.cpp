// The catalogue builder.
//   versilo_catalogue_builder extract [--fortunes DIR] [--corpus DIR]
//       reads Debian's fortune files and rewrites DIR/quotations.txt (the committed corpus);
//   versilo_catalogue_builder build [--corpus DIR] [--out DIR] [--seed N] [--report FILE]
//       turns the committed corpus into VLAppData-PuzzlePacks.txt and VLAppData-POTD.txt;
//       the report lists every puzzle made with the figures it was chosen and graded by.
// Both are deterministic: the same inputs and seed give the same bytes.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/CatalogueAssembler.h"
#include "content/CorpusFile.h"
#include "content/FortuneExtractor.h"
#include "core/maker/PuzzleMaker.h"
#include "content/WordFilter.h"

namespace {

// The general collections of the fortunes packages that suit all ages, in extraction order
// (earlier ones win a duplicate). Collections about politics, drink and drugs, the sexes,
// ethnic jokes, software and television are left out on purpose.
const std::vector<std::string> kCollections = {
    "wisdom", "literature", "people", "art", "science", "education", "food", "kids", "pets",
    "sports", "work", "love", "humorists", "platitudes", "songs-poems", "miscellaneous", "cookie",
    "fortunes", "medicine", "magic", "tao", "law", "riddles"};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string Arg(const std::vector<std::string>& args, const std::string& name, const std::string& def) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return def;
}

int Extract(const std::vector<std::string>& args) {
    const std::string fortunes = Arg(args, "--fortunes", "/usr/share/games/fortunes");
    const std::string corpus = Arg(args, "--corpus", "data/corpus");
    const auto blocked = content::WordFilter::FromFile(corpus + "/blocked-words.txt");
    content::FortuneExtractor ex(blocked);
    for (const auto& c : kCollections) ex.AddCollection(c, ReadFile(fortunes + "/" + c));
    std::string header =
        "# Quotations and riddles for Versilo's catalogues, extracted from the fortune files of\n"
        "# Debian's packages fortunes and fortunes-min (BSD licence: see LICENSE-fortunes.txt).\n"
        "# Made by `versilo_catalogue_builder extract`; one entry a line:\n"
        "# KIND|COLLECTION|ANSWER|TEXT, KIND Q (quotation, ANSWER its speaker) or R (riddle).\n";
    WriteFile(corpus + "/quotations.txt", content::CorpusFile::Format(ex.Entries(), header));
    std::fprintf(stderr, "kept %zu entries\n", ex.Entries().size());
    for (const auto& [why, n] : ex.Rejections()) std::fprintf(stderr, "  left out %5d: %s\n", n, why.c_str());
    return 0;
}

int Build(const std::vector<std::string>& args) {
    const std::string corpusDir = Arg(args, "--corpus", "data/corpus");
    const std::string outDir = Arg(args, "--out", "data");
    const uint64_t seed = std::stoull(Arg(args, "--seed", "2013"));
    const auto blocked = content::WordFilter::FromFile(corpusDir + "/blocked-words.txt");
    const auto corpus = content::CorpusFile::Read(corpusDir + "/quotations.txt");
    vl::maker::PuzzleMaker maker(corpus, seed);
    std::vector<vl::maker::MadePuzzle> made;
    std::map<std::string, int> left;
    int revealedPuzzles = 0;
    for (const auto& e : corpus) {
        if (blocked.Blocks(e.text) || blocked.Blocks(e.answer)) {
            ++left["blocked word"];
            continue;
        }
        std::string why;
        auto p = maker.Make(e, &why);
        if (!p) {
            ++left[why];
            continue;
        }
        revealedPuzzles += p->revealed > 0;
        made.push_back(std::move(*p));
    }
    std::fprintf(stderr, "%zu corpus entries, %zu puzzles (%d with revealed letters)\n", corpus.size(), made.size(),
                 revealedPuzzles);
    for (const auto& [why, k] : left) std::fprintf(stderr, "  left out %5d: %s\n", k, why.c_str());
    if (const std::string report = Arg(args, "--report", ""); !report.empty()) {
        std::string t = "collection\tletters\trevealed\tvisible\trounds\thardness\ttile43\ttile169\ttitle\tanswer\ttext\n";
        char buf[160];
        for (const auto& p : made) {
            std::snprintf(buf, sizeof buf, "%s\t%d\t%d\t%d/%d\t%d\t%.2f\t%.4f\t%.4f\t", p.source.collection.c_str(),
                          p.letters, p.revealed, p.reach.solvedCells, p.reach.openCells, p.reach.rounds, p.hardness,
                          p.tile43, p.tile169);
            t += buf + p.title + "\t" + p.source.answer + "\t" + p.source.text + "\n";
        }
        WriteFile(report, t);
    }
    const auto out = content::CatalogueAssembler::Assemble(std::move(made), seed);
    WriteFile(outDir + "/VLAppData-PuzzlePacks.txt", out.archive);
    WriteFile(outDir + "/VLAppData-POTD.txt", out.daily);
    std::fprintf(stderr, "wrote %d extra packs, 24 monthly packs, %d daily puzzles (easy %d, medium %d, hard %d)\n",
                 out.extraPacks, out.dailyPuzzles, out.byDifficulty[1], out.byDifficulty[2], out.byDifficulty[3]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "extract") return Extract(args);
        if (!args.empty() && args[0] == "build") return Build(args);
        std::fprintf(stderr, "usage: versilo_catalogue_builder extract|build [options]\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "versilo_catalogue_builder: %s\n", e.what());
        return 1;
    }
}
