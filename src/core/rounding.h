#pragma once
// The shop's rounding rule applied to one amount.
#include <cstdint>
#include <optional>

// Rounds the ones digit (pos 1: result a multiple of 10) or the tens and ones digits (pos 2:
// a multiple of 100) away by mode 1 half up, 2 up, 3 down; pos 0 or less leaves the amount.
// With pos 1 any mode other than 1 and 2 rounds down. With pos 2 and a mode other than 1 to 3,
// or pos 3 and more, a message tells the user and the result is 0.
// Negative amounts round symmetrically: their magnitude is rounded and the sign kept, so "up"
// means away from zero and "down" towards zero.
// nullopt when the result does not fit a 32-bit integer: the caller's statement is skipped.
std::optional<int32_t> RoundAmount(int32_t amount, int16_t pos, int16_t mode);
