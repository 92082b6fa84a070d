/*
 * Turns whatever the store holds for the balance into a usable int, and does the arithmetic on
 * balances without leaving the range 0 to INT_MAX. ReadStored returns a sound integer untouched;
 * other values pass through an optional double, where empty means "not a number", and the result
 * goes to the cache and the log.
 */
#include "core/CoinBalance.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/KeyStoreAccess.h"
#include "core/ProgressState.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"

namespace {

// The whole text must be one finite number, apart from leading white space and trailing spaces or
// tabs: "12.7 " gives 12.7, while "12 coins", "" and "nan" give nothing.
std::optional<double> ParseNumber(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Expects a finite number. Both limits are tested before the cast, because converting a double
// outside the range of int is undefined.
int WholeCoins(double d) {
    if (d <= 0) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(std::floor(d));
}

}  // namespace

int CoinBalance::ReadStored(ProgressState& progress) {
    const std::optional<vl::KeyValueStore::Value> stored = ActiveKeyStore(progress).Get(NUM_CURRENCY_KEY);
    if (!stored) {
        StoreKey(progress, NUM_CURRENCY_KEY, ProgressState::STARTING_CURRENCY);
        return ProgressState::STARTING_CURRENCY;
    }
    std::optional<double> number;
    std::string shown;
    if (const int* n = std::get_if<int>(&*stored)) {
        if (*n >= 0) return *n;
        number = *n;
        shown = std::to_string(*n);
    } else if (const float* f = std::get_if<float>(&*stored)) {
        // An infinite or NaN float leaves `number` empty and so ends as the starting balance.
        if (std::isfinite(*f)) number = *f;
        shown = std::to_string(*f) + " (a float)";
    } else {
        const std::string& text = std::get<std::string>(*stored);
        number = ParseNumber(text);
        shown = "\"" + text.substr(0, 40) + "\" (a string)";
    }
    // A stored -5 reaches this as a number and gives 0, not the starting balance.
    const int coins = number ? WholeCoins(*number) : ProgressState::STARTING_CURRENCY;
    vl::Log("The coin balance in the store is " + shown + ", not a count of coins; read as " + std::to_string(coins) +
            (number ? " coins" : " coins, the starting balance"));
    StoreKey(progress, NUM_CURRENCY_KEY, static_cast<int32_t>(coins));
    return coins;
}

int CoinBalance::Add(int balance, int delta) {
    // Added in 64 bits, so two large ints cannot overflow before the limits are applied.
    const long long sum = static_cast<long long>(balance) + delta;
    if (sum < 0) {
        vl::Log("A payment of " + std::to_string(-delta) + " coins is more than the balance of " + std::to_string(balance) +
                "; the balance stops at 0");
        return 0;
    }
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}
