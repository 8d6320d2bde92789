#pragma once
// Flags of the scene model are 16-bit integers: -1 is true, 0 is false, and any
// other non-zero value also counts as true. They are kept as read so that a
// file loaded and saved again gives back the same bytes.
#include <cstdint>

constexpr int16_t kFlagTrue = -1;
constexpr int16_t kFlagFalse = 0;

constexpr int16_t ToFlag(bool value) { return value ? kFlagTrue : kFlagFalse; }
