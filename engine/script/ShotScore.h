#pragma once
// The score of the pupil's house: 100 when both sums equal their baselines,
// lower for a house that uses less, 1 (the win) when both are 0. 37 % comes
// from the selection sum (the held objects' daily rates) and 63 % from the
// state count.
#include <cstdint>
#include <optional>

// One part, 99 / baseline x sum worked out in double precision and kept as a
// single-precision float. A missing sum (no row, or a Null that summed no
// rows) counts 0; so does any sum against a baseline of 0, which leaves no
// distance from the best house to measure.
float ScorePart(std::optional<float> sum, int16_t baseline);

// The score from the two sums and their baselines, limited to the 16-bit range.
int16_t ScoreFromSums(std::optional<float> sumOfADR, std::optional<float> countOfCurrentState, int16_t defaultADRSum,
                      int16_t defaultStateCount);
