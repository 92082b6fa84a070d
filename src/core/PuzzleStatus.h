#pragma once
// Status codes shared by puzzle and pack records and the key strings that store them. A pack
// never takes IN_PROGRESS; its status 0 means "available and opened once in the browser".
#include <cstdint>

inline constexpr int32_t NOT_IN_PROGRESS = 0;
inline constexpr int32_t IN_PROGRESS = 1;
inline constexpr int32_t NEW = 2;
inline constexpr int32_t LOCKED = 3;
