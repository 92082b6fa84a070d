// A puzzle carried in a link: what is encoded comes back field for field, the quotation does not
// show in the link, and a damaged, truncated, oversized or hostile link is refused with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogueLine.h"
#include "core/PuzzleLink.h"
#include "core/Text.h"
#include "core/maker/OwnPuzzle.h"

namespace {

using vl::PuzzleLink;

PuzzleLine Line(const std::string& text) {
    std::string fault;
    auto p = CatalogueLine::ReadPuzzleLine(vl::Utf8ToU16(text), fault);
    EXPECT_TRUE(p) << fault;
    return p ? *p : PuzzleLine{};
}

PuzzleLine Made() {
    const auto r = vl::maker::OwnPuzzle::Make({false, "Well begun is half done, and the rest follows.", "Aristotle", "For Sam"});
    EXPECT_TRUE(r.Made()) << r.message;
    return r.line;
}

// A hand-written line with its own fields: one filling (each letter once per row and column).
const char* kSmall = "2|Ünï|0A0B- +=C=D-,|Zoë|A test~grid|Who?|#A#B- 1X";

TEST(PuzzleLink, WhatIsEncodedDecodesFieldForField) {
    for (const PuzzleLine& p : {Made(), Line("1|Tiny|=T=O=P- =I=N+=A=N=D- =O=F|Anon|Hi~there|Who?|-(1Q-)")}) {
        const std::string fragment = PuzzleLink::Encode(p);
        const auto back = PuzzleLink::Decode(fragment);
        ASSERT_TRUE(back.puzzle) << back.message;
        EXPECT_EQ(CatalogueLine::WritePuzzleLine(*back.puzzle), CatalogueLine::WritePuzzleLine(p));
        // The whole address, with spaces around as a paste brings them, reads the same.
        const auto viaAddress = PuzzleLink::Decode("  " + PuzzleLink::Address("https://play.example/#old", p) + "\n");
        ASSERT_TRUE(viaAddress.puzzle) << viaAddress.message;
        EXPECT_EQ(CatalogueLine::WritePuzzleLine(*viaAddress.puzzle), CatalogueLine::WritePuzzleLine(p));
    }
}

TEST(PuzzleLink, TheLinkIsVersionedCompactUrlSafeAndHidesTheQuotation) {
    const PuzzleLine p = Made();
    const std::string fragment = PuzzleLink::Encode(p);
    EXPECT_EQ(fragment.rfind("v1.", 0), 0u);
    for (char c : fragment.substr(3))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
    // Letter cells and gaps take a byte each, not two: shorter than the line itself in base64.
    EXPECT_LT(fragment.size(), CatalogueLine::WritePuzzleLine(p).size() * 4 / 3);
    for (const char* word : {"BEGUN", "begun", "Aristotle", "ARISTOTLE", "Sam"})
        EXPECT_EQ(fragment.find(word), std::string::npos) << word;
    EXPECT_TRUE(PuzzleLink::LooksLikeLink(fragment));
    EXPECT_TRUE(PuzzleLink::LooksLikeLink("https://play.example/#" + fragment));
    EXPECT_FALSE(PuzzleLink::LooksLikeLink("Very well begun."));
}

TEST(PuzzleLink, DamagedTruncatedOversizedAndHostileLinksAreRefusedWithAMessage) {
    const std::string good = PuzzleLink::Encode(Made());
    std::string flipped = good;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    // A body that passes the checksum but holds a line the catalogue would refuse, or a grid
    // with many fillings: made with the encoder itself, as someone crafting links would.
    PuzzleLine wide = Line("1|Wide|0A=B=C=D=E=F=G=H=I=J=K=L=M=N=O=P=Q|Anon|x|y|#A");
    PuzzleLine twoWays = Line("1|Two|0A=B+=B=A|Anon|x|y|#A");
    PuzzleLine badClues = Line(kSmall);
    badClues.answer = u"#A#B- 0X";  // the given tile names the wrong word
    struct Case {
        const char* name;
        std::string link;
        const char* messageHas;
    };
    const std::vector<Case> cases = {
        {"empty", "", "no puzzle"},
        {"address without a fragment", "https://play.example/", "not a puzzle link"},
        {"no version", "hello", "not a puzzle link"},
        {"a newer version", "v2." + good.substr(3), "newer Versilo"},
        {"version zero", "v0." + good.substr(3), "not a puzzle link"},
        {"one character changed", flipped, "damaged"},
        {"truncated by a character", good.substr(0, good.size() - 1), "damaged"},
        {"truncated to half", good.substr(0, good.size() / 2), "damaged"},
        {"only the prefix", "v1.", "damaged"},
        {"a character outside base64url", good.substr(0, 10) + "*" + good.substr(11), "damaged"},
        {"padding", good + "==", "damaged"},
        {"oversized", "v1." + std::string(PuzzleLink::MAX_LINK_CHARS, 'A'), "too long"},
        {"seventeen columns", PuzzleLink::Encode(wide), "larger than the board"},
        {"more than one filling", PuzzleLink::Encode(twoWays), "more than one answer"},
        {"clue tiles that do not match", PuzzleLink::Encode(badClues), "damaged: "},
    };
    for (const Case& c : cases) {
        const auto r = PuzzleLink::Decode(c.link);
        EXPECT_FALSE(r.puzzle) << c.name;
        EXPECT_NE(r.message.find(c.messageHas), std::string::npos) << c.name << ": " << r.message;
    }
    // The hand-written small line itself is sound: the refusal above is the changed clue alone.
    EXPECT_TRUE(PuzzleLink::Decode(PuzzleLink::Encode(Line(kSmall))).puzzle);
}

}  // namespace
