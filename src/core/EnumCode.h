#pragma once
// The number behind a mode, code or status. Inside the game these travel as their own enum types,
// so one kind can never be passed where another is meant; their numbers matter only where they
// leave it: key strings and stored values, dumps, scripts and log lines.
#include <type_traits>

namespace vl {

template <typename E>
    requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> CodeOf(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

}  // namespace vl
