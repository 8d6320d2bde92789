/*
 * Turns the two database sums into the house score: each sum becomes a part scaled against its
 * baseline, the parts are weighted, rounded and offset by one.
 */
#include "engine/script/ShotScore.h"

#include <algorithm>
#include <cmath>

float ScorePart(std::optional<float> sum, int16_t baseline)
{
    if (!sum || baseline == 0)
        return 0.0f;
    return float(99.0 / double(baseline) * double(*sum));
}

int16_t ScoreFromSums(std::optional<float> sumOfADR, std::optional<float> countOfCurrentState, int16_t defaultADRSum,
                      int16_t defaultStateCount)
{
    const double s1 = ScorePart(sumOfADR, defaultADRSum);
    const double s2 = ScorePart(countOfCurrentState, defaultStateCount);
    // Example: parts 0 and 99 give 62.37 + 0.5 = 62.87, floored to 62, so the score is 63.
    const double t = s1 * 0.37 + s2 * 0.63 + 0.5;
    const double score = std::floor(t) + 1.0;
    if (std::isnan(score))
        return 1;
    return int16_t(std::clamp(score, double(INT16_MIN), double(INT16_MAX)));
}
