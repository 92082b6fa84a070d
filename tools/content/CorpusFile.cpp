/*
 * Turns corpus text into entries and back. Read loads the whole file and passes it to Parse, which
 * checks and splits one line at a time; Format writes the same four fields. A bar is a plain
 * separator with no escape, so no field can hold one and survive a round trip.
 */
#include "content/CorpusFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

std::vector<CorpusEntry> CorpusFile::Parse(std::string_view text, const std::string& name,
                                           std::vector<int>* lineNumbers) {
    std::vector<CorpusEntry> out;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        size_t start = 0;
        // Splits at every bar and keeps empty fields: "Q||Twain|Text" gives four fields and passes
        // with an empty collection, while a bar inside the text gives five and is refused.
        for (;;) {
            size_t bar = line.find('|', start);
            f.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        if (f.size() != 4 || (f[0] != "Q" && f[0] != "R") || f[2].empty() || f[3].empty())
            throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": expected KIND|COLLECTION|ANSWER|TEXT");
        CorpusEntry e;
        e.kind = f[0] == "Q" ? CorpusEntry::Kind::Quotation : CorpusEntry::Kind::Riddle;
        e.collection = f[1];
        e.answer = f[2];
        e.text = f[3];
        out.push_back(std::move(e));
        // Appended in step with out, so a vector that came in empty has the line of out[i] at
        // index i.
        if (lineNumbers) lineNumbers->push_back(lineNo);
    }
    return out;
}

std::vector<CorpusEntry> CorpusFile::Read(const std::string& path, std::vector<int>* lineNumbers) {
    // Binary mode leaves carriage returns in place; Parse strips them.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read corpus " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, lineNumbers);
}

std::string CorpusFile::Format(const std::vector<CorpusEntry>& entries, std::string_view header) {
    std::string out(header);
    for (const auto& e : entries) {
        out += e.kind == CorpusEntry::Kind::Quotation ? "Q|" : "R|";
        out += e.collection + "|" + e.answer + "|" + e.text + "\n";
    }
    return out;
}

}  // namespace content
