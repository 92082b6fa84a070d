#pragma once
// PuzzleLink: one puzzle carried whole in the fragment of a web address ("...#v1.XXXX"), so a
// player can send a puzzle they made and a friend's game opens it with nothing fetched.
//
// The fragment is "v" + version + "." + the body in base64url (RFC 4648 section 5, no padding).
// Version 1's body, before base64url, is the packed puzzle line followed by its CRC-32 (the
// zlib/PNG one, big-endian) taken over "v1." and the packed line; packed line and checksum are
// XOR-ed with a fixed keystream so that the quotation does not show at a glance (this hides, it
// does not protect). The packed line is the puzzle's catalogue line (seven "|" fields, UTF-8)
// with every letter cell "=A".."=Z" written as the one byte 0x01..0x1A and every gap "- " as
// 0x1B; no other byte below 0x20 may appear.
//
// A link is untrusted: Decode bounds its length before any work, checks the version and the
// checksum, reads the line with the catalogue's own checks, holds the board to six rows of
// sixteen and an answer line of sixteen, and proves with a bounded search that the grid has
// exactly one filling. Every refusal comes with a message for the player.
#include <optional>
#include <string>
#include <string_view>

#include "core/CatalogueLine.h"

namespace vl {

struct LinkResult {
    std::optional<PuzzleLine> puzzle;  // set when the link is sound
    std::string message;               // for the player when it is not
};

class PuzzleLink {
public:
    static constexpr int VERSION = 1;
    // Longest text Decode looks at: a whole address, far above the longest puzzle's link.
    static constexpr size_t MAX_LINK_CHARS = 2048;
    // Search nodes the uniqueness proof may spend on one link (real puzzles need a few hundred).
    static constexpr long PROOF_BUDGET = 200000;

    // The fragment without its "#".
    static std::string Encode(const PuzzleLine& puzzle);
    // The fragment for a puzzle line's text as it is, unchecked: for making links elsewhere (and
    // hostile ones in tests) from a line written by hand.
    static std::string EncodeText(std::string_view lineUtf8);
    // `address` + "#" + the fragment; a "#..." already on the address is replaced.
    static std::string Address(const std::string& address, const PuzzleLine& puzzle);
    // A whole address, a fragment with or without "#", surrounded by spaces or not.
    static LinkResult Decode(std::string_view link);
    // Whether a text looks like a puzzle link at all (has "#v" + digit or starts with "v" + digit
    // and "."), so a paste can be told from a typed quotation.
    static bool LooksLikeLink(std::string_view text);
};

}  // namespace vl
