/*
 * Composes the models from primitive shapes. AppendModelParts wraps the caller's vector in a
 * PartSink and picks one Append function, which pushes parts through the sink; the sink multiplies
 * its Root into each part's matrix as it is added. Rods and limbs go through SegmentMatrix, which
 * fits the unit cylinder between two points. Only the shark and the patient read the pose, and
 * nothing is kept between calls, so equal input gives equal parts.
 */
#include "platform/render/model_library.h"

#include <cmath>

namespace engine {
namespace {

constexpr Color kSkin{0.96f, 0.76f, 0.62f, 1};
constexpr Color kHair{0.30f, 0.19f, 0.10f, 1};
constexpr Color kDark{0.05f, 0.05f, 0.07f, 1};
constexpr Color kWhite{0.95f, 0.95f, 0.93f, 1};
constexpr Color kSwimsuit{0.12f, 0.25f, 0.62f, 1};
constexpr Color kCabinGlass{0.20f, 0.35f, 0.50f, 1};
constexpr Color kRed{0.86f, 0.16f, 0.12f, 1};

struct PartSink {
  // Borrowed from the caller, so a sink must not outlive the vector.
  std::vector<ModelPart>& Out;
  Matrix4 Root;  // applied to every part (a whole-model pose such as face down)

  // Root stands on the left: the part is first placed within the model, then the whole model is
  // turned or moved. Without a colour the part takes the material's.
  void Add(PrimitiveShape s, const Matrix4& local) { Out.push_back({s, Root * local, true, {}}); }
  void Add(PrimitiveShape s, const Matrix4& local, Color c) {
    Out.push_back({s, Root * local, false, c});
  }
  void Segment(Vector3 a, Vector3 b, float radius, Color c) {
    Add(PrimitiveShape::Cylinder, SegmentMatrix(a, b, radius), c);
  }
  void Ball(Vector3 at, float diameter, Color c) {
    Add(PrimitiveShape::Sphere, Matrix4::TRS(at, {}, {diameter, diameter, diameter}), c);
  }
};

void AppendHook(PartSink& p) {
  const float r = 0.035f;
  p.Add(PrimitiveShape::Cylinder, SegmentMatrix({0, -0.2f, 0}, {0, 0.3f, 0}, r));
  // The eye: the torus's ring radius 0.5 shrinks to 0.08 by the scale 0.16, while 0.3 along its
  // axis keeps the thin tube stout.
  p.Add(PrimitiveShape::Torus,
        Matrix4::TRS({0, 0.36f, 0}, Quaternion::Euler(90, 0, 0), {0.16f, 0.3f, 0.16f}));
  // The bend: a half circle under the shank, then the barb pointing up.
  const Vector3 centre{0.12f, -0.2f, 0};
  const int pieces = 6;
  for (int i = 0; i < pieces; ++i) {
    // Angles run from pi to 2 pi, the lower half of the circle: from (0, -0.2), where the shank
    // ends, through (0.12, -0.32) to (0.24, -0.2), where the barb stands.
    float a0 = kPi + kPi * static_cast<float>(i) / pieces;
    float a1 = kPi + kPi * static_cast<float>(i + 1) / pieces;
    Vector3 p0 = centre + Vector3{std::cos(a0), std::sin(a0), 0} * 0.12f;
    Vector3 p1 = centre + Vector3{std::cos(a1), std::sin(a1), 0} * 0.12f;
    p.Add(PrimitiveShape::Cylinder, SegmentMatrix(p0, p1, r));
    // A ball as thick as the rod covers the wedge left between two straight pieces that meet at an
    // angle.
    p.Add(PrimitiveShape::Sphere, Matrix4::TRS(p1, {}, Vector3::One() * (2 * r)));
  }
  p.Add(PrimitiveShape::Cone, Matrix4::TRS({0.24f, -0.2f, 0}, {}, {0.09f, 0.14f, 0.09f}));
}

void AppendLifebuoy(PartSink& p) {
  const Quaternion facing = Quaternion::Euler(90, 0, 0);  // ring from the x-z plane into x-y
  p.Add(PrimitiveShape::Torus, Matrix4::TRS({}, facing, Vector3::One()));
  for (int i = 0; i < 4; ++i) {
    // White bands at 45, 135, 225 and 315 degrees. Each is a short cylinder along the tangent,
    // with radius 0.16 against the tube's 0.15 so that it shows outside the ring.
    float a = kPi * 0.25f + kPi * 0.5f * static_cast<float>(i);
    Vector3 at{0.5f * std::cos(a), 0.5f * std::sin(a), 0};
    Vector3 tangent{-std::sin(a), std::cos(a), 0};
    p.Add(PrimitiveShape::Cylinder,
          SegmentMatrix(at - tangent * 0.07f, at + tangent * 0.07f, 0.16f), kWhite);
  }
}

void AppendBoat(PartSink& p) {
  p.Add(PrimitiveShape::Box, Matrix4::TRS({-0.15f, 0.0f, 0}, {}, {2.1f, 0.6f, 1.0f}));
  p.Add(PrimitiveShape::Box,
        Matrix4::TRS({0.9f, 0.08f, 0}, Quaternion::Euler(0, 0, 35), {0.55f, 0.55f, 0.98f}));
  // At 1.03 deep against the hull's 1.0, the stripe stands 0.015 proud on either side instead of
  // sharing the hull's surface.
  p.Add(PrimitiveShape::Box, Matrix4::TRS({-0.1f, 0.16f, 0}, {}, {2.45f, 0.07f, 1.03f}), kRed);
  p.Add(PrimitiveShape::Box, Matrix4::TRS({-0.55f, 0.62f, 0}, {}, {0.9f, 0.64f, 0.72f}), kWhite);
  // The cabin's front face is at z -0.36; the pane spans -0.38 to -0.36 and so lies just in front
  // of it.
  p.Add(PrimitiveShape::Box, Matrix4::TRS({-0.55f, 0.72f, -0.37f}, {}, {0.72f, 0.2f, 0.02f}),
        kCabinGlass);
  p.Add(PrimitiveShape::Box, Matrix4::TRS({-0.55f, 0.97f, 0}, {}, {1.0f, 0.06f, 0.8f}), kRed);
  p.Segment({0.3f, 0.3f, -0.45f}, {0.3f, 0.6f, -0.45f}, 0.02f, kWhite);
  p.Segment({0.9f, 0.3f, -0.45f}, {0.9f, 0.6f, -0.45f}, 0.02f, kWhite);
  p.Segment({0.0f, 0.6f, -0.45f}, {1.05f, 0.6f, -0.45f}, 0.02f, kWhite);
}

void AppendShark(PartSink& p, const ModelPose& pose) {
  // The back half and the tail sway about a pivot behind the middle.
  const float sway = std::sin(pose.Phase);
  const Vector3 pivot{0, 0, -0.3f};
  // Read from the right: bring the pivot to the origin, turn, move back. The pivot itself stays
  // put, and the tail swings up to 22 degrees either way.
  const Matrix4 tail = Matrix4::Translation(pivot) *
                       Matrix4::Rotation(Quaternion::Euler(0, 22.0f * sway, 0)) *
                       Matrix4::Translation(-pivot);
  // The head turns against the tail, by 6 degrees at most.
  const Matrix4 head = Matrix4::Rotation(Quaternion::Euler(0, -6.0f * sway, 0));
  p.Add(PrimitiveShape::Sphere, head * Matrix4::TRS({0, 0, 0.25f}, {}, {0.5f, 0.46f, 1.3f}));
  p.Add(PrimitiveShape::Sphere, head * Matrix4::TRS({0, -0.07f, 0.3f}, {}, {0.42f, 0.32f, 1.15f}),
        kWhite);
  p.Add(PrimitiveShape::Sphere,
        head * Matrix4::TRS({0.17f, 0.07f, 0.7f}, {}, Vector3::One() * 0.07f), kDark);
  p.Add(PrimitiveShape::Sphere,
        head * Matrix4::TRS({-0.17f, 0.07f, 0.7f}, {}, Vector3::One() * 0.07f), kDark);
  p.Add(PrimitiveShape::Sphere, tail * Matrix4::TRS({0, 0, -0.45f}, {}, {0.36f, 0.36f, 0.9f}));
  // This fin takes neither the head nor the tail matrix, so it holds still while the body sways.
  p.Add(PrimitiveShape::Cone,
        Matrix4::TRS({0, 0.15f, 0.15f}, Quaternion::Euler(-25, 0, 0), {0.07f, 0.42f, 0.32f}));
  p.Add(PrimitiveShape::Cone,
        head * Matrix4::TRS({0.2f, -0.12f, 0.35f}, Quaternion::Euler(20, 0, -110),
                            {0.05f, 0.32f, 0.22f}));
  p.Add(PrimitiveShape::Cone,
        head * Matrix4::TRS({-0.2f, -0.12f, 0.35f}, Quaternion::Euler(20, 0, 110),
                            {0.05f, 0.32f, 0.22f}));
  p.Add(PrimitiveShape::Cone, tail * Matrix4::TRS({0, 0.02f, -0.85f}, Quaternion::Euler(-130, 0, 0),
                                                  {0.06f, 0.5f, 0.26f}));
  p.Add(PrimitiveShape::Cone, tail * Matrix4::TRS({0, -0.02f, -0.85f}, Quaternion::Euler(-40, 0, 0),
                                                  {0.06f, 0.32f, 0.2f}));
}

// Arm angle from straight up, degrees: limp arms rest on the ring, muscles raise them and wave.
float ArmAngle(const ModelPose& pose, float side) {
  if (pose.Dead) {
    return 170.0f;
  }
  float w = Mathf::Clamp01(pose.MuscleWeight);
  // Scaling by w stills the arms as the muscles go limp; the 1.7 radian offset keeps the two arms
  // out of step.
  float wave = 18.0f * w * std::sin(pose.Phase * 1.5f + (side > 0 ? 0.0f : 1.7f));
  // At w 0 the arm hangs at 95 degrees, just below level; at w 1 it swings between 7 and 43.
  return Mathf::Lerp(95.0f, 25.0f, w) + wave;
}

void AppendPatient(PartSink& p, const ModelPose& pose) {
  p.Add(PrimitiveShape::Capsule, Matrix4::TRS({0, -0.25f, 0}, {}, {0.42f, 0.36f, 0.3f}));
  p.Add(PrimitiveShape::Capsule, Matrix4::TRS({0, -0.5f, 0}, {}, {0.43f, 0.16f, 0.31f}), kSwimsuit);
  p.Ball({0, 0.3f, 0}, 0.32f, kSkin);
  p.Add(PrimitiveShape::Sphere, Matrix4::TRS({0, 0.37f, 0.02f}, {}, {0.34f, 0.24f, 0.34f}), kHair);
  p.Ball({0.06f, 0.32f, -0.14f}, 0.05f, kDark);
  p.Ball({-0.06f, 0.32f, -0.14f}, 0.05f, kDark);
  for (float side : {1.0f, -1.0f}) {
    float a = ArmAngle(pose, side) * kDeg2Rad;
    Vector3 shoulder{0.2f * side, 0.0f, 0};
    // With the angle measured from straight up, sine goes sideways and cosine upwards; `side`
    // mirrors x for the other arm. The small negative z brings the hand 0.04 towards the camera.
    Vector3 hand = shoulder + Vector3{std::sin(a) * side, std::cos(a), -0.08f} * 0.5f;
    p.Segment(shoulder, hand, 0.055f, kSkin);
    p.Ball(hand, 0.11f, kSkin);
    // `side` shifts the sine by +1 or -1 radian, so the legs kick 2 radians apart.
    float kick =
        pose.Dead ? 0.0f
                  : 0.12f * Mathf::Clamp01(pose.MuscleWeight) * std::sin(pose.Phase * 2.0f + side);
    Vector3 hip{0.1f * side, -0.6f, 0};
    p.Segment(hip, hip + Vector3{0.06f * side, -0.6f, kick}, 0.07f, kSkin);
  }
}

}  // namespace

// The unit cylinder is 2 high and 1 across, hence half the length in y and twice the radius in x
// and z. The hook's shank, from y -0.2 to 0.3 with radius 0.035, gets centre y 0.05 and scale
// (0.07, 0.25, 0.07). Points closer than kEpsilon have no usable direction, so they skip the
// division and keep the identity rotation.
Matrix4 SegmentMatrix(Vector3 a, Vector3 b, float radius) {
  Vector3 d = b - a;
  float length = d.Magnitude();
  Quaternion turn =
      length > kEpsilon ? Quaternion::FromToRotation(Vector3::Up(), d / length) : Quaternion{};
  return Matrix4::TRS((a + b) * 0.5f, turn, {2 * radius, length * 0.5f, 2 * radius});
}

// Adds to whatever `out` already holds; a caller that reuses the vector clears it first, as
// LocalShapeBounds does.
void AppendModelParts(PrimitiveShape model, const ModelPose& pose, std::vector<ModelPart>& out) {
  PartSink sink{out, Matrix4::Identity()};
  switch (model) {
    case PrimitiveShape::Hook:
      AppendHook(sink);
      return;
    case PrimitiveShape::Lifebuoy:
      AppendLifebuoy(sink);
      return;
    case PrimitiveShape::Boat:
      AppendBoat(sink);
      return;
    case PrimitiveShape::Shark:
      AppendShark(sink, pose);
      return;
    case PrimitiveShape::Patient:
      if (pose.Dead) {
        // Face down: the back (+z) turns to the sky, the head (+y) to the side; the back floats.
        sink.Root =
            Matrix4::TRS({0, -0.05f, 0}, Quaternion::LookRotation(Vector3::Up(), Vector3::Right()),
                         Vector3::One());
      }
      // Root has to be set before this call, because Add applies it at once and parts already
      // pushed are not revisited.
      AppendPatient(sink, pose);
      return;
    default:
      sink.Add(model, Matrix4::Identity());
      return;
  }
}

float ShapeFootprint(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Boat:
      return 1.3f;
    case PrimitiveShape::Shark:
      return 0.9f;
    case PrimitiveShape::Lifebuoy:
      return 0.6f;
    case PrimitiveShape::Patient:
      return 0.4f;
    case PrimitiveShape::Hook:
      return 0.25f;
    // Ring radius 0.5 plus tube radius 0.15.
    case PrimitiveShape::Torus:
      return 0.65f;
    default:
      return 0.5f;
  }
}

}  // namespace engine
