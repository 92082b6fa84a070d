#pragma once
// Status codes of puzzle and pack records, with the numbers the key strings and the browser's
// bars were written against. A pack never takes IN_PROGRESS, so it has codes of its own: OPENED
// means "available and opened once in the browser".
#include <cstdint>

enum class PuzzleStatus : int32_t {
    NOT_IN_PROGRESS = 0,
    IN_PROGRESS = 1,
    NEW = 2,
    LOCKED = 3,
};
using enum PuzzleStatus;

enum class PackStatus : int32_t {
    OPENED = 0,
    NEW = 2,
    LOCKED = 3,
};
