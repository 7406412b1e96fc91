#pragma once
// Angle helpers, degrees.
namespace framework::MathUtils {

// Remainder by 360, then down by 360 above 180; negative inputs are not raised (-270 stays).
float WrapAngle(float angle);
// Non-negative angles unchanged (720 stays 720); negative ones to 360 - (-angle mod 360).
float UnwrapAngle(float angle);

}  // namespace framework::MathUtils
