#pragma once
// The game works in 16-bit code units (catalogue letters, cell characters); files, keys and text
// meshes are UTF-8. These convert between the two.
#include <string>
#include <string_view>

namespace vl {

std::u16string Utf8ToU16(std::string_view s);
std::string U16ToUtf8(std::u16string_view s);
std::string U16ToUtf8(char16_t c);
// Appends one code point's UTF-8 bytes (1 to 4 of them) to out.
void AppendUtf8(std::string& out, char32_t cp);
// The code point at units[i], joining a high and low surrogate pair (i then steps past both);
// a lone surrogate comes back as it is, for the caller to judge.
char32_t NextCodePoint(std::u16string_view units, size_t& i);
// A text that speaks of tapping, for a player with a mouse instead of a touch screen: each word
// "tap", "taps", "tapped", "tapping" (any case of its first letter) becomes its "click" form;
// with `touch` the text stays as it is.
std::string ForPointer(std::string_view text, bool touch);
// Percent-escapes every byte outside A-Z a-z 0-9 - . _ ~ (for a web address query).
std::string EscapeUrl(std::string_view utf8);

}  // namespace vl
