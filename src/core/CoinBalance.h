#pragma once
// CoinBalance: the coin balance as it is read from the key store. A balance is a whole number of
// coins, never below zero. A stored "numCurrency" that is not a sound 32-bit integer (a damaged or
// edited store) is read as follows, logged, and written back as an integer at the next flush:
// a number stored as a string or a float keeps its whole coins (12.7 gives 12), a negative number
// gives 0, anything that is not a number gives the starting balance, 250. An absent key is a new
// player: 250. The balance is read from the session's store and any mended figure goes into its
// cache.
#include "core/ProgressState.h"

class CoinBalance {
public:
    static int ReadStored(ProgressState& progress);
    // The balance after `delta`, kept at zero or above.
    static int Add(int balance, int delta);
};
