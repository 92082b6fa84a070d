#pragma once
// Input quoted back in a message (a script line, an option's value, a file name) goes to the
// player's terminal, so it is shown in a form that cannot act on the terminal: control characters
// (C0, DEL and the C1 range) and bytes that are not UTF-8 are written as
// \xNN escapes, one per byte; every other character stays as it is, so a name in any script
// reads as typed.
#include <string>
#include <string_view>

namespace vl {

std::string Printable(std::string_view text);

}  // namespace vl
