/*
 * Turns a puzzle into a short text fragment and back. Encoding writes the catalogue line, packs
 * it, appends a checksum, XORs the whole with a keystream and spells it in base64url; decoding
 * undoes those steps in reverse, and each stage can end in a refusal message. The helpers share no
 * mutable state, so both directions agree only because they use the same alphabet, byte codes,
 * seed and version prefix. Changing any of these on one side stops existing links from opening.
 */
#include "core/PuzzleLink.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/PuzzleCatalogue.h"
#include "core/Text.h"
#include "core/maker/FillingSolver.h"
#include "core/maker/PileBoard.h"

namespace vl {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Follows directly after 0x1A, the code for "=Z", so the letter and gap codes form one unbroken
// range.
constexpr unsigned char kGapByte = 0x1B;
constexpr size_t kMaxCols = 16;
constexpr size_t kMaxAnswerCells = 16;

// Runs over both parts as if they were joined, which spares building the concatenated string.
uint32_t Crc32(std::string_view a, std::string_view b) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::string_view part : {a, b})
        for (unsigned char ch : part) {
            crc ^= ch;
            // The subtraction gives an all-ones mask when the low bit is set and zero otherwise,
            // so the polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    return ~crc;
}

// The keystream that hides the body: splitmix64 from a fixed seed, eight bytes per step.
void Scramble(std::string& bytes) {
    uint64_t state = 0x56455253494C4F31ull;
    uint64_t word = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A fresh 64-bit word is drawn at bytes 0, 8, 16 and so on; the bytes between use up the
        // rest of it.
        if (i % 8 == 0) {
            uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
        // XOR is its own inverse, so the same call hides and reveals. The word is consumed from
        // its lowest byte, by shifts, so links don't depend on the machine's byte order.
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ static_cast<unsigned char>(word >> (8 * (i % 8))));
    }
}

std::string Base64Url(std::string_view bytes) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    // Zero, one or two bytes remain; with zero, nothing more is written.
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits fill two characters, the last four bits being zero. FromBase64Url insists on
        // those zeros.
        const uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

// Inverse of kAlphabet: the two must change together. -1 marks a character outside it, '=' padding
// included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    // Full groups are four characters; a single one left over carries six bits, too few for a
    // byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Sextet(c);
        if (v < 0) return std::nullopt;
        // Old bits simply shift off the top of the unsigned accumulator; at most twelve pending
        // bits are ever needed.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // Left-over bits must be zero, so every body has one spelling.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// "=Q- " becomes the two bytes 0x11 0x1B, as Q is 16 past A. Anything that isn't a whole pair
// passes through unchanged.
std::string Pack(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i + 1 < line.size() && line[i] == '=' && line[i + 1] >= 'A' && line[i + 1] <= 'Z') {
            out += static_cast<char>(0x01 + (line[i + 1] - 'A'));
            ++i;
        } else if (i + 1 < line.size() && line[i] == '-' && line[i + 1] == ' ') {
            out += static_cast<char>(kGapByte);
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

std::optional<std::string> Unpack(std::string_view packed) {
    std::string out;
    for (char c : packed) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x01 && u <= 0x1A) {
            out += '=';
            out += static_cast<char>('A' + (u - 0x01));
        } else if (u == kGapByte) {
            out += "- ";
        } else if (u < 0x20 || u == 0x7F) {
            // Pack's own codes are handled above, so what reaches here is a control byte, zero
            // included.
            return std::nullopt;
        } else {
            out += c;
        }
        // Checked inside the loop because one packed byte can grow into two, so output stops soon
        // after the limit is passed.
        if (out.size() > MAX_CATALOGUE_LINE_LENGTH) return std::nullopt;
    }
    return out;
}

std::string Prefix() { return "v" + std::to_string(PuzzleLink::VERSION) + "."; }

LinkResult Refused(std::string message) {
    LinkResult r;
    r.message = std::move(message);
    return r;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Exactly one filling, found within the budget.
bool ProvenUnique(const PuzzleLine& p) {
    std::vector<std::u16string> letters;
    for (const std::u16string& row : p.rows) {
        std::u16string r;
        // Each cell is two code units, a mark and a letter: "=A- =B" becomes "A B", the gap
        // turning into a space.
        for (size_t c = 0; c + 1 < row.size(); c += 2) r += row[c] == u'-' ? u' ' : row[c + 1];
        letters.push_back(r);
    }
    try {
        const maker::PileBoard board = maker::PileBoard::FromSolution(letters);
        // Counting stops being useful at two, since a second filling already disproves uniqueness.
        // A search that ran out of budget proves nothing, so gaveUp counts as failure.
        const maker::FillingCount n = maker::FillingSolver(board).Count(2, PuzzleLink::PROOF_BUDGET);
        return n.count == 1 && !n.gaveUp;
    } catch (const std::invalid_argument&) {
        return false;  // more distinct letters than the solver holds
    }
}

}  // namespace

std::string PuzzleLink::Encode(const PuzzleLine& puzzle) { return EncodeText(CatalogueLine::WritePuzzleLine(puzzle)); }

std::string PuzzleLink::EncodeText(std::string_view lineUtf8) {
    const std::string packed = Pack(std::string(lineUtf8));
    // Including the prefix ties the checksum to the version as well as to the puzzle.
    const uint32_t crc = Crc32(Prefix(), packed);
    std::string body = packed;
    // Highest byte first, the order in which Decode reassembles it.
    for (int s = 24; s >= 0; s -= 8) body += static_cast<char>((crc >> s) & 0xFF);
    Scramble(body);
    return Prefix() + Base64Url(body);
}

std::string PuzzleLink::Address(const std::string& address, const PuzzleLine& puzzle) {
    // Without a '#', find returns npos and substr keeps the whole address.
    return address.substr(0, address.find('#')) + "#" + Encode(puzzle);
}

bool PuzzleLink::LooksLikeLink(std::string_view text) {
    text = Trimmed(text);
    // Same trimming and cut at the first '#' as Decode, but this is only a test of shape: a text
    // that passes may still be refused there.
    if (const size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(hash + 1);
    return text.size() >= 3 && text[0] == 'v' && text[1] >= '0' && text[1] <= '9' &&
           text.find('.') != std::string_view::npos;
}

LinkResult PuzzleLink::Decode(std::string_view link) {
    // Measured before trimming, so surrounding spaces count towards the limit.
    if (link.size() > MAX_LINK_CHARS) return Refused("This link is too long to be a puzzle.");
    link = Trimmed(link);
    if (const size_t hash = link.find('#'); hash != std::string_view::npos) link = link.substr(hash + 1);
    if (link.empty()) return Refused("This link holds no puzzle.");
    // "v" + version + "."
    if (link[0] != 'v') return Refused("This is not a puzzle link.");
    // Reads at most five digits, so the version can't overflow. For "v1." i ends at 2, on the dot;
    // i still at 1 means no digit was found.
    size_t i = 1;
    long version = 0;
    while (i < link.size() && i < 6 && link[i] >= '0' && link[i] <= '9') version = version * 10 + (link[i++] - '0');
    if (i == 1 || i >= link.size() || link[i] != '.') return Refused("This is not a puzzle link.");
    if (version != VERSION)
        return Refused(version > VERSION ? "This puzzle was made by a newer Versilo. Update the game to open it."
                                         : "This is not a puzzle link.");
    const std::optional<std::string> body = FromBase64Url(link.substr(i + 1));
    // Four checksum bytes and at least one packed byte; this also keeps the size() - 4 below from
    // wrapping.
    if (!body || body->size() < 5) return Refused("This link is damaged: part of it is missing or changed.");
    std::string bytes = *body;
    Scramble(bytes);
    const std::string packed = bytes.substr(0, bytes.size() - 4);
    uint32_t crc = 0;
    for (size_t k = bytes.size() - 4; k < bytes.size(); ++k) crc = (crc << 8) | static_cast<unsigned char>(bytes[k]);
    if (crc != Crc32(Prefix(), packed)) return Refused("This link is damaged: part of it is missing or changed.");

    const std::optional<std::string> line = Unpack(packed);
    if (!line) return Refused("This link's puzzle is damaged.");
    const std::u16string wide = Utf8ToU16(*line);
    // Text that doesn't survive the round trip byte for byte is refused.
    if (U16ToUtf8(wide) != *line) return Refused("This link's puzzle is damaged.");
    // These control characters take two bytes in UTF-8, so Unpack's bytewise check can't see them.
    for (char16_t c : wide)
        if (c >= 0x80 && c < 0xA0) return Refused("This link's puzzle is damaged.");
    std::string fault;
    std::optional<PuzzleLine> puzzle = CatalogueLine::ReadPuzzleLine(wide, fault);
    if (!puzzle) return Refused("This link's puzzle is damaged: " + fault + ".");
    // Halved because a cell takes two code units: 32 units are 16 cells. Checked ahead of the
    // search, the costliest step.
    if (puzzle->rows[0].size() / 2 > kMaxCols || puzzle->answer.size() / 2 > kMaxAnswerCells)
        return Refused("This link's puzzle is larger than the board can show.");
    if (!ProvenUnique(*puzzle)) return Refused("This link's puzzle has more than one answer, so it cannot be played.");
    LinkResult r;
    r.puzzle = std::move(puzzle);
    return r;
}

}  // namespace vl
