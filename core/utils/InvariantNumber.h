#pragma once
// A number's standard text form in the invariant culture: the shortest digits that read back as the
// same value, in fixed notation, or as "1.5E+17" / "1E-05" once the exponent reaches the type's
// precision (15 for doubles, 7 for floats) or falls below -4. "NaN", "Infinity", "-Infinity".
#include <string>

namespace RunnerText {

std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace RunnerText
