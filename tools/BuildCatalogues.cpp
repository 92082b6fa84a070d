// The catalogue builder.
//   versilo_catalogue_builder extract [--fortunes DIR] [--corpus DIR]
//       reads Debian's fortune files and rewrites DIR/quotations.txt (the committed corpus);
//   versilo_catalogue_builder build [--corpus DIR] [--out DIR] [--seed N] [--report FILE]
//       turns the committed corpus into VLAppData-PuzzlePacks.txt and VLAppData-POTD.txt;
//       the report lists every puzzle made with the figures it was chosen and graded by.
// Both are deterministic: the same inputs and seed give the same bytes.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AddedPuzzleMaker.h"
#include "content/CatalogueAssembler.h"
#include "content/CatalogueExtender.h"
#include "content/CorpusFile.h"
#include "content/DefinitionRiddle.h"
#include "content/DevilDictionary.h"
#include "content/FortuneExtractor.h"
#include "content/FortuneReview.h"
#include "core/maker/PuzzleMaker.h"
#include "content/WordFilter.h"
#include "content/WordNetSenses.h"
#include "core/Calendar.h"

namespace {

// The general collections of the fortunes packages that suit all ages, in extraction order
// (earlier ones win a duplicate). Collections about politics, drink and drugs, the sexes,
// ethnic jokes, software and television are left out on purpose.
const std::vector<std::string> kCollections = {
    "wisdom", "literature", "people", "art", "science", "education", "food", "kids", "pets",
    "sports", "work", "love", "humorists", "platitudes", "songs-poems", "miscellaneous", "cookie",
    "fortunes", "medicine", "magic", "tao", "law", "riddles"};

// Collections taken in for the catalogue's growth, after review: the remaining English
// collections of fortunes that are not about drink, drugs, the sexes or ethnic jokes, and
// fortune-anarchism's. Star Trek's lines are television and stay out.
const std::vector<std::string> kAddedCollections = {"anarchism", "goedel",  "paradoxum", "pratchett", "news",
                                                    "politics",  "knghtbrd", "computers", "linux",     "perl",
                                                    "debian"};

// WordNet's themes whose words make riddles a player of any age can answer.
const std::vector<std::string> kRiddleThemes = {
    "noun.animal", "noun.food",     "noun.plant",      "noun.body",     "noun.phenomenon", "noun.artifact",
    "noun.object", "noun.substance", "noun.location",  "noun.time",     "noun.shape",      "noun.feeling",
    "noun.act",    "noun.event",    "noun.person",     "noun.communication", "noun.cognition", "noun.attribute",
    "noun.quantity", "noun.possession", "noun.state",  "noun.group",    "noun.process"};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened throws, which main
// turns into exit status 1.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The old contents go as soon as the file opens, so a failed write can leave it cut short. The
// flush is tested here because the stream's destructor would swallow a late error such as a full
// disk.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) throw std::runtime_error("cannot write " + path);
}

// The first match wins and the word after it is taken whatever it looks like: --report --seed 5
// gives the report name "--seed", while the seed is still 5. A name standing last has no value, so
// the loop stops one short and the default is used.
std::string Arg(const std::vector<std::string>& args, const std::string& name, const std::string& def) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return def;
}

// dict-devil ships its text as a dictzip file, which gzip reads.
std::string ReadGzip(const std::string& path) {
    ReadFile(path);  // says which file is missing before gzip would
    const std::string cmd = "gzip -dc '" + path + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run gzip on " + path);
    std::string out;
    char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    if (pclose(p) != 0) throw std::runtime_error("gzip could not read " + path);
    return out;
}

// The additions: quotations of the collections not used before, and riddles made of the
// definitions of Bierce's Devil's Dictionary and of WordNet, each answer a common word once.
void ExtractAdditions(const std::vector<std::string>& args, const std::string& fortunes, const std::string& corpus) {
    const std::string tfortunes = Arg(args, "--tfortunes", "/usr/share/games/tfortunes/epigrams/en.tfortunes");
    const std::string devil = Arg(args, "--devil", "/usr/share/dictd/devil.dict.dz");
    const std::string wordnet = Arg(args, "--wordnet", "/usr/share/wordnet");
    const std::string common = Arg(args, "--common-words", "/usr/share/dict/american-english-small");
    const auto review = content::WordFilter::FromText(ReadFile(corpus + "/blocked-words.txt") + "\n" +
                                                      ReadFile(corpus + "/review-words.txt"));
    std::map<std::string, int> left;
    // The first collections go in first so that a text they already hold counts as a duplicate.
    content::FortuneExtractor ex(review);
    for (const auto& c : kCollections) ex.AddCollection(c, ReadFile(fortunes + "/" + c));
    const size_t before = ex.Entries().size();
    for (const auto& c : kAddedCollections) {
        const auto screened = content::FortuneReview::LeaveOutScreenLines(ReadFile(fortunes + "/" + c));
        left["from film or television"] += screened.leftOut;
        ex.AddCollection(c, screened.text);
    }
    {
        const auto screened = content::FortuneReview::LeaveOutScreenLines(
            content::FortuneReview::FromTaggedFortunes(ReadFile(tfortunes)));
        left["from film or television"] += screened.leftOut;
        ex.AddCollection("epigrams", screened.text);
    }
    std::vector<vl::maker::CorpusEntry> added(ex.Entries().begin() + static_cast<long>(before), ex.Entries().end());
    const size_t quotations = added.size();

    std::set<std::string> answers, texts;
    for (const auto& e : ex.Entries()) {
        std::string letters;
        for (char ch : e.text)
            if (std::isalpha(static_cast<unsigned char>(ch))) letters += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        texts.insert(letters);
    }
    for (const auto& e : content::CorpusFile::Read(corpus + "/quotations.txt"))
        if (e.kind == vl::maker::CorpusEntry::Kind::Riddle) answers.insert(e.answer);
    const content::DefinitionRiddle riddles(ReadFile(common), review);
    auto take = [&](const std::string& word, const std::string& def, const std::string& collection) {
        std::string why;
        auto r = riddles.Make(word, def, collection, &why);
        if (!r) {
            ++left[why];
            return;
        }
        if (!answers.insert(r->answer).second) {
            ++left["answer already asked"];
            return;
        }
        // Words of one WordNet sense share its gloss: the first of them keeps it.
        std::string letters;
        for (char ch : r->text)
            if (std::isalpha(static_cast<unsigned char>(ch))) letters += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (!texts.insert(letters).second) {
            ++left["definition already used"];
            return;
        }
        added.push_back(std::move(*r));
    };
    for (const auto& d : content::DevilDictionary::Parse(ReadGzip(devil))) take(d.word, d.definition, "devil");
    // Nouns, then verbs and adjectives for words not yet asked; in each, the words met in
    // WordNet's tagged texts first: the builder takes riddles in corpus order.
    for (const char* pos : {"noun", "verb", "adj"}) {
        const auto senses = content::WordNetSenses::MostFrequentSenses(
            ReadFile(wordnet + "/index." + pos), ReadFile(wordnet + "/data." + pos));
        for (int tagged = 1; tagged >= 0; --tagged)
            for (const auto& s : senses) {
                if (std::string(pos) == "noun" &&
                    std::find(kRiddleThemes.begin(), kRiddleThemes.end(), s.lexFile) == kRiddleThemes.end())
                    continue;
                if ((s.tagCount > 0) != (tagged == 1)) continue;
                take(s.word, content::WordNetSenses::Definition(s.gloss), "wordnet." + s.lexFile);
            }
    }
    const std::string header =
        "# Quotations and riddles added to Versilo's catalogues after the first ones: quotations of\n"
        "# the fortune files of Debian's fortunes, fortune-anarchism and tfortunes, and riddles made of\n"
        "# the definitions of dict-devil (Bierce's Devil's Dictionary) and wordnet-base (WordNet), with\n"
        "# answers from wamerican-small's common words. Licences: see the LICENSE-*.txt files here.\n"
        "# Made by `versilo_catalogue_builder extract`; the format is that of quotations.txt.\n";
    WriteFile(corpus + "/additions.txt", content::CorpusFile::Format(added, header));
    std::fprintf(stderr, "additions: kept %zu quotations and %zu riddles\n", quotations, added.size() - quotations);
    for (const auto& [why, n] : ex.Rejections()) left["fortune: " + why] += n;
    for (const auto& [why, n] : left) std::fprintf(stderr, "  left out %5d: %s\n", n, why.c_str());
}

// Every corpus entry that does not become a puzzle is named, with where it is and why.
void ReportLeftOut(const char* file, int line, const vl::maker::CorpusEntry& e, const std::string& why) {
    std::fprintf(stderr, "%s:%d: left out (%s): %s, \"%s\"\n", file, line, why.c_str(), e.collection.c_str(),
                 e.answer.c_str());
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
    ExtractAdditions(args, fortunes, corpus);
    return 0;
}

int Build(const std::vector<std::string>& args) {
    const std::string corpusDir = Arg(args, "--corpus", "data/corpus");
    const std::string outDir = Arg(args, "--out", "data");
    const uint64_t seed = std::stoull(Arg(args, "--seed", "2013"));
    const auto blocked = content::WordFilter::FromFile(corpusDir + "/blocked-words.txt");
    std::vector<int> corpusLines;
    const auto corpus = content::CorpusFile::Read(corpusDir + "/quotations.txt", &corpusLines);
    vl::maker::PuzzleMaker maker(corpus, seed);
    std::vector<vl::maker::MadePuzzle> made;
    std::map<std::string, int> left;
    int revealedPuzzles = 0;
    for (size_t k = 0; k < corpus.size(); ++k) {
        const auto& e = corpus[k];
        if (blocked.Blocks(e.text) || blocked.Blocks(e.answer)) {
            ++left["blocked word"];
            ReportLeftOut("quotations.txt", corpusLines[k], e, "blocked word");
            continue;
        }
        std::string why;
        auto p = maker.Make(e, &why);
        if (!p) {
            ++left[why];
            ReportLeftOut("quotations.txt", corpusLines[k], e, why);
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
    std::fprintf(stderr, "first catalogue: %d extra packs, 24 monthly packs, %d daily puzzles (easy %d, medium %d, hard %d)\n",
                 out.extraPacks, out.dailyPuzzles, out.byDifficulty[1], out.byDifficulty[2], out.byDifficulty[3]);

    // The catalogue as it first shipped stays line for line; the additions grow it to its end.
    const auto until = vl::Date::Parse(Arg(args, "--until", "2027-12-31"));
    if (!until) throw std::runtime_error("--until wants YYYY-MM-DD");
    const vl::Date deploy{2013, 6, 1};
    content::CatalogueExtender::Plan plan;
    plan.days = static_cast<int>(until->SerialDay() - deploy.SerialDay() + 1);
    plan.monthlyPacks = (until->year - deploy.year) * 12 + until->month - deploy.month + 1;
    std::vector<int> addedLines;
    const auto added = content::CorpusFile::Read(corpusDir + "/additions.txt", &addedLines);
    const auto review = content::WordFilter::FromText(ReadFile(corpusDir + "/blocked-words.txt") + "\n" +
                                                      ReadFile(corpusDir + "/review-words.txt"));
    const content::AddedPuzzleMaker addedMaker(added, seed);
    std::vector<content::AddedPuzzle> grown;
    std::map<std::string, int> addedLeft;
    for (size_t k = 0; k < added.size(); ++k) {
        const auto& e = added[k];
        std::string why;
        std::optional<content::AddedPuzzle> p;
        if (review.Blocks(e.text) || review.Blocks(e.answer)) why = "blocked word";
        else p = addedMaker.Make(e, &why);
        if (!p) {
            ++addedLeft[why];
            ReportLeftOut("additions.txt", addedLines[k], e, why);
            continue;
        }
        grown.push_back(std::move(*p));
    }
    int levels[5] = {0, 0, 0, 0, 0};
    for (const auto& g : grown) ++levels[g.deductions.level];
    std::fprintf(stderr, "%zu additions, %zu puzzles; hardest step: only one fits %d, row and column %d, longer chains %d, beyond %d\n",
                 added.size(), grown.size(), levels[1], levels[2], levels[3], levels[4]);
    for (const auto& [why, k] : addedLeft) std::fprintf(stderr, "  left out %5d: %s\n", k, why.c_str());
    const auto ext = content::CatalogueExtender::Extend(out.archive, out.daily, std::move(grown), plan, seed);
    WriteFile(outDir + "/VLAppData-PuzzlePacks.txt", ext.archive);
    WriteFile(outDir + "/VLAppData-POTD.txt", ext.daily);
    std::fprintf(stderr, "added %d monthly packs and %d daily puzzles (%d quotations); new puzzles easy %d, medium %d, hard %d; %zu made puzzles not needed\n",
                 ext.newPacks, ext.newDaily, ext.newDailyQuotations, ext.byDifficulty[1], ext.byDifficulty[2],
                 ext.byDifficulty[3], ext.unused.size());
    return 0;
}

}  // namespace

// Exit status 0 is success, 1 an exception from either command, 2 a missing or unknown command.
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
