#pragma once
// The game works in 16-bit code units (catalogue letters, cell characters); files, keys and text
// meshes are UTF-8. These convert between the two.
#include <string>
#include <string_view>

namespace vl {

std::u16string Utf8ToU16(std::string_view s);
std::string U16ToUtf8(std::u16string_view s);
std::string U16ToUtf8(char16_t c);
// Percent-escapes every byte outside A-Z a-z 0-9 - . _ ~ (for a web address query).
std::string EscapeUrl(std::string_view utf8);

}  // namespace vl
