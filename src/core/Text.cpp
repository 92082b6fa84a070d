/*
 * Converts text both ways without ever failing: malformed UTF-8 and lone surrogates become U+FFFD,
 * so either result is well formed. U16ToUtf8 takes code points from NextCodePoint, replaces lone
 * surrogates, and passes the rest to AppendUtf8, which does no checking itself. EscapeUrl and
 * ForPointer work directly on bytes.
 */
#include "core/Text.h"

namespace vl {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

// The caller must rule out surrogates and values above 0x10FFFF. The lead byte holds the length
// mark and the top bits, each later byte six more bits: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs i < units.size() on entry. For D83D DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600.
char32_t NextCodePoint(std::u16string_view units, size_t& i) {
    char32_t c = units[i++];
    if (c >= 0xD800 && c < 0xDC00 && i < units.size() && units[i] >= 0xDC00 && units[i] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (units[i++] - 0xDC00);
    return c;
}

std::u16string Utf8ToU16(std::string_view s) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one unit; even a four-byte sequence
    // makes just two.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0, min = 0;
        // min is the smallest code point that needs this length. It exposes overlong forms: C0 80
        // decodes to 0, below 0x80, and becomes a replacement.
        if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
        // A stray continuation byte or an impossible lead byte: one replacement, move on.
        if (len == 0) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        int got = 1;
        // Stops before the first byte that is no continuation, so that byte is decoded afresh: E2
        // 41 gives U+FFFD and then "A".
        while (got < len && i + got < s.size() && (static_cast<unsigned char>(s[i + got]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + got]) & 0x3F);
            ++got;
        }
        i += static_cast<size_t>(got);
        if (got < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            out += static_cast<char16_t>(kReplacement);
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string U16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t c = NextCodePoint(s, i);
        if (c >= 0xD800 && c < 0xE000) c = kReplacement;  // a lone surrogate has no UTF-8 form
        AppendUtf8(out, c);
    }
    return out;
}

// Half of a surrogate pair passed alone comes out as U+FFFD, so a pair has to go through the
// string overload.
std::string U16ToUtf8(char16_t c) { return U16ToUtf8(std::u16string_view(&c, 1)); }

std::string EscapeUrl(std::string_view utf8) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15 for bytes above 0x7F: 0xC3 becomes
    // "%C3".
    for (unsigned char c : utf8) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                     c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ForPointer(std::string_view text, bool touch) {
    if (touch) return std::string(text);
    struct Form {
        std::string_view tap, click;
    };
    // Longest first, so "tapping" is not read as "tap" followed by "ping".
    static constexpr Form kForms[] = {{"tapping", "clicking"}, {"tapped", "clicked"}, {"taps", "clicks"}, {"tap", "click"}};
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        // Looks back in the source text, not in out, so "tap" inside "stap" is left alone.
        const bool wordStart = i == 0 || !isLetter(text[i - 1]);
        bool replaced = false;
        if (wordStart && (text[i] == 't' || text[i] == 'T')) {
            for (const Form& f : kForms) {
                // The first letter was matched in either case above; the rest must be lower case,
                // so "TAP" stays. The size test comes first to keep the later index in range.
                if (text.size() - i < f.tap.size() || text.substr(i + 1, f.tap.size() - 1) != f.tap.substr(1)) continue;
                const size_t end = i + f.tap.size();
                if (end < text.size() && isLetter(text[end])) continue;  // "tape", "tapestry"
                out += text[i] == 'T' ? 'C' : 'c';
                out += f.click.substr(1);
                i = end;
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace vl
