#pragma once
// Float helpers. Angles in degrees.
namespace framework::FloatExtensionMethods {

// The smallest positive float the processor does not flush to zero (the smallest denormal, or
// the smallest normal float when denormals are flushed).
float Epsilon();

int RoundToInt(float f);  // to nearest, halves to even
float Clamp(float f, float min, float max);
float Clamp01(float f);
float Abs(float f);
bool IsEqualToZero(float f);   // abs(f) < Epsilon()
bool NotEqualToZero(float f);  // Epsilon() < abs(f)
float Wrap180(float f);        // into [-180, 180]
float Wrap1(float f);          // into [0, 1)
float GetFraction(float f);    // f - floor(f)

}  // namespace framework::FloatExtensionMethods
