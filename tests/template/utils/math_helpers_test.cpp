/*
 * Pins down the number, angle, bool and vector helpers with tables of inputs and expected outputs.
 * The helpers are free functions called directly, so the tests share no state and can run in any
 * order. The cases concentrate on boundaries where similar functions differ, such as the ends of
 * an angle range, negative input, halves in rounding and values right at the epsilon.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "template/utils/bool_extension_methods.h"
#include "template/utils/float_extension_methods.h"
#include "template/utils/math_utils.h"
#include "template/utils/vector_extension_methods.h"

namespace {

namespace F = framework::FloatExtensionMethods;
namespace M = framework::MathUtils;
namespace V = framework::VectorExtensionMethods;
using engine::Vector3;

struct FloatCase {
  float In;
  float Out;
};

TEST(FloatExtensionMethods, Wrap180) {
  // Both ends of the range are kept with their sign: 540 - 360 stays 180, and -540 + 360 stays
  // -180.
  for (const FloatCase& c : std::vector<FloatCase>{{190, -170},
                                                   {-190, 170},
                                                   {540, 180},
                                                   {-540, -180},
                                                   {180, 180},
                                                   {-180, -180},
                                                   {360, 0},
                                                   {45, 45}}) {
    EXPECT_FLOAT_EQ(F::Wrap180(c.In), c.Out) << c.In;
  }
}

TEST(FloatExtensionMethods, Wrap1AndGetFraction) {
  for (const FloatCase& c :
       std::vector<FloatCase>{{-0.25f, 0.75f}, {1.25f, 0.25f}, {2, 0}, {-1, 0}, {0.5f, 0.5f}}) {
    EXPECT_FLOAT_EQ(F::Wrap1(c.In), c.Out) << c.In;
  }
  // The fraction is measured from the next lower whole number, so -0.25 gives 0.75 and not -0.25.
  for (const FloatCase& c : std::vector<FloatCase>{{-0.25f, 0.75f}, {3.5f, 0.5f}, {-2, 0}}) {
    EXPECT_FLOAT_EQ(F::GetFraction(c.In), c.Out) << c.In;
  }
}

TEST(FloatExtensionMethods, ZeroTestsAreStrictAroundTheEpsilon) {
  const float eps = F::Epsilon();
  EXPECT_GT(eps, 0.0f);
  // Epsilon is at most the smallest normal float, about 1.18e-38, which is why -1e-30 below still
  // counts as different from zero.
  EXPECT_LE(eps, std::numeric_limits<float>::min());
  EXPECT_TRUE(F::IsEqualToZero(0));
  EXPECT_FALSE(F::IsEqualToZero(eps));
  // Both comparisons are strict, so a value of exactly epsilon is neither equal nor unequal to
  // zero. One test is therefore not the negation of the other.
  EXPECT_FALSE(F::NotEqualToZero(eps));
  EXPECT_TRUE(F::NotEqualToZero(-1e-30f));
  EXPECT_FALSE(F::IsEqualToZero(-1e-30f));
}

TEST(FloatExtensionMethods, RoundingAndClamps) {
  // Halves go to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4.
  EXPECT_EQ(F::RoundToInt(2.5f), 2);
  EXPECT_EQ(F::RoundToInt(3.5f), 4);
  EXPECT_EQ(F::RoundToInt(-1.6f), -2);
  EXPECT_FLOAT_EQ(F::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(F::Clamp(-5, 0, 3), 0);
  EXPECT_FLOAT_EQ(F::Clamp01(1.5f), 1);
  EXPECT_FLOAT_EQ(F::Abs(-2), 2);
}

TEST(MathUtils, WrapAngle) {
  // Unlike Wrap180, this only brings down angles that are too large. 190 becomes -170, but -190
  // and -270 come back unchanged.
  for (const FloatCase& c :
       std::vector<FloatCase>{{190, -170}, {-190, -190}, {-270, -270}, {540, 180}, {720, 0}}) {
    EXPECT_FLOAT_EQ(M::WrapAngle(c.In), c.Out) << c.In;
  }
}

TEST(MathUtils, UnwrapAngle) {
  // Only negative angles change, by adding full turns: -450 + 720 = 270. A whole negative turn
  // gives 360 instead of 0, and 720 is not reduced.
  for (const FloatCase& c :
       std::vector<FloatCase>{{-360, 360}, {0, 0}, {-90, 270}, {720, 720}, {-450, 270}}) {
    EXPECT_FLOAT_EQ(M::UnwrapAngle(c.In), c.Out) << c.In;
  }
}

TEST(BoolExtensionMethods, InvertAndToInt) {
  EXPECT_FALSE(framework::BoolExtensionMethods::Invert(true));
  EXPECT_EQ(framework::BoolExtensionMethods::ToInt(true), 1);
  EXPECT_EQ(framework::BoolExtensionMethods::ToInt(false), 0);
}

TEST(VectorExtensionMethods, GetClosestKeepsTheFirstOfATieAndGivesZeroForNone) {
  const Vector3 at{0, 0, 0};
  // The first two points are both at distance 1, so the earlier one must win.
  std::vector<Vector3> tie{{1, 0, 0}, {0, 1, 0}, {0, 0, 2}};
  EXPECT_EQ(V::GetClosest(at, tie), (Vector3{1, 0, 0}));
  std::vector<Vector3> nearerLater{{3, 0, 0}, {0, 2, 0}};
  EXPECT_EQ(V::GetClosest(at, nearerLater), (Vector3{0, 2, 0}));
  // The query point is away from the origin, so the zero result cannot be mistaken for the point
  // itself.
  EXPECT_EQ(V::GetClosest({5, 5, 5}, {}), Vector3::Zero());
}

TEST(VectorExtensionMethods, SettersAndAddersReturnCopies) {
  const Vector3 v{1, 2, 3};
  EXPECT_EQ(V::SetX(v, 9), (Vector3{9, 2, 3}));
  EXPECT_EQ(V::SetZ(v, 9), (Vector3{1, 2, 9}));
  EXPECT_EQ(V::AddY(v, 1), (Vector3{1, 3, 3}));
  // The argument type picks the overload: setting z on a Vector2 yields a Vector3, while setting y
  // keeps it a Vector2.
  EXPECT_EQ(V::SetZ(engine::Vector2{1, 2}, 5), (Vector3{1, 2, 5}));
  EXPECT_EQ(V::SetY(engine::Vector2{1, 2}, 5), (engine::Vector2{1, 5}));
  EXPECT_EQ(V::ToVector2(v), (engine::Vector2{1, 2}));
  EXPECT_EQ(V::GetMidPoint({0, 0, 0}, {2, 4, 6}), (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(V::GetDistanceTo({0, 0, 0}, {3, 4, 0}), 5);
}

}  // namespace
