/*
 * Implements the scalar, vector, rotation, box and colour arithmetic declared in the header, as
 * functions that share no state. Degrees are turned into radians only around the trigonometric
 * calls. Rotations are mostly built through AngleAxis, while LookRotation goes through a matrix;
 * the interpolations build on the clamped and unclamped scalar helpers. Degenerate input such as a
 * zero vector usually gets a fixed fallback (zero, identity or an angle of 0) instead of a
 * division by zero.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace Mathf {
float Clamp(float value, float min, float max) {
  // NaN fails both comparisons and so passes through unchanged.
  return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) {
  // The range may run downwards: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot. A negative maxDelta never gets here and
  // moves away from the target instead.
  if (std::fabs(target - current) <= maxDelta) {
    return target;
  }
  return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
  // floor rather than truncation makes negative input wrap upwards: -30 with length 360 gives -30
  // + 360 = 330. The clamp absorbs rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20
  // below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return delta;
}
// The result is not wrapped: from 350 to 10 with t = 1 it is 370.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
bool Approximately(float a, float b) {
  // The tolerance is relative for large values, but never below 8e-6, so values near zero can
  // still compare equal. The relative part takes over above a magnitude of 8.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > kEpsilon ? *this / m : Vector2{};
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) {
    return 0.0f;
  }
  // Rounding can push the cosine slightly past 1 for parallel vectors, and acos would then return
  // NaN; hence the clamp.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > kEpsilon ? *this / m : Vector3{};
}
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// Direction and length are interpolated separately. Halfway from (2, 0, 0) to (0, 4, 0) the
// direction is turned by 45 degrees and the length is 3, giving about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  float la = a.Magnitude(), lb = b.Magnitude();
  if (la < kEpsilon || lb < kEpsilon) {
    return Lerp(a, b, t);
  }
  Vector3 na = a / la, nb = b / lb;
  float angle = std::acos(Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f));
  Vector3 dir;
  // For nearly equal directions the cross product is too small to give a dependable axis, so they
  // are blended directly.
  if (angle < 1e-4f) {
    dir = LerpUnclamped(na, nb, t).Normalized();
  } else {
    Vector3 axis = Cross(na, nb);
    if (axis.SqrMagnitude() < 1e-12f) {  // opposite: any perpendicular axis
      // Crossing with an axis that na does not lie along keeps the result well away from zero.
      axis = Cross(na, std::fabs(na.x) < 0.9f ? Right() : Up());
    }
    dir = Quaternion::AngleAxis(angle * t * kRad2Deg, axis) * na;
  }
  return dir * Mathf::LerpUnclamped(la, lb, t);
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // The second test matters for a negative step, where a zero distance would otherwise reach the
  // division.
  if (dist <= maxDistanceDelta || dist < 1e-12f) {
    return target;
  }
  return current + d / dist * maxDistanceDelta;
}
float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) {
    return 0.0f;
  }
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  // Positive when the turn is counter to no part of the axis: Right to Up about Forward gives +90,
  // the reverse -90. An axis perpendicular to the cross product leaves the angle positive.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.SqrMagnitude();
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
  // 0) gives 2 * 6 / 4 = 3 along x. A zero normal gives zero, so ProjectOnPlane then returns v
  // unchanged.
  return sq < 1e-15f ? Zero() : onNormal * (Dot(v, onNormal) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.SqrMagnitude();
  return sq > maxLength * maxLength ? v.Normalized() * maxLength : v;
}
std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // The exact comparison works because Normalized returns an exact zero vector for axes too short
  // to use.
  if (n.SqrMagnitude() == 0.0f) {
    return Identity();
  }
  float half = angleDeg * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
         AngleAxis(zDeg, Vector3::Forward());
}

namespace {
// Rotation matrix (row-major) to quaternion.
Quaternion FromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                      float m21, float m22) {
  // The matrix columns are the rotated right, up and forward axes. Each branch computes one
  // component from the diagonal, with s four times that component, and divides the rest by s.
  // Choosing by trace and largest diagonal entry keeps s away from zero: a half turn about x has
  // trace -1, takes the second branch and gets s = 4, x = 1.
  Quaternion q;
  float trace = m00 + m11 + m22;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) {
    r += 360.0f;
  }
  // A tiny negative angle plus 360 rounds to exactly 360, which must become 0 to stay inside the
  // half-open range.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) {
    return Identity();
  }
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) {  // up parallel to forward: pick any consistent right
    // Looking straight up with the default up vector ends here: Forward is used instead, giving
    // right (-1, 0, 0) and up (0, 0, 1).
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
      r = Vector3::Right();
    }
  }
  // Recomputing up from the other two makes the basis orthogonal even when the given up leans
  // towards forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) {
    return Identity();
  }
  // Opposite vectors have no usable cross product, so a half turn about some perpendicular axis is
  // used. The inner test covers vectors lying along x.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) {
      axis = Vector3::Cross(Vector3::Up(), a);
    }
    return AngleAxis(180.0f, axis);
  }
  // A zero input also arrives here with d = 0; its cross product is zero, so AngleAxis returns
  // identity.
  return AngleAxis(std::acos(d) * kRad2Deg, Vector3::Cross(a, b));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of half
  // the angle, hence the factor 2 below.
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return d >= 1.0f - 1e-7f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but selects the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close rotations would divide by a sine near zero, so they are blended linearly and
  // renormalised.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) {
    return to;
  }
  // Only the upper end is capped: 90 degrees apart with a step of 30 gives t = 1/3, while a
  // negative step turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m < 1e-12f ? Identity() : Quaternion{x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  // For this rotation order m12 is minus the sine of x, so asin yields x between -90 and 90; the
  // final wrap turns -30 into 330.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {  // gimbal lock: fold the roll into the yaw
    // With x at plus or minus 90, yaw and roll turn about the same line and only their combination
    // can be recovered.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

// The right operand is applied first when the product rotates a vector, so swapping operands
// changes the result.
Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  // Holds for unit quaternions only; another length would distort the vector.
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  // Expects min <= max on each axis; otherwise the extents turn negative and Contains rejects
  // every point.
  Extents = (max - min) * 0.5f;
  Center = min + Extents;
}
bool Bounds::Contains(Vector3 p) const {
  Vector3 mn = Min(), mx = Max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}
Vector3 Bounds::ClosestPoint(Vector3 p) const {
  Vector3 mn = Min(), mx = Max();
  return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y),
          Mathf::Clamp(p.z, mn.z, mx.z)};
}
void Bounds::Encapsulate(Vector3 point) {
  // Grows the existing box, so a default Bounds keeps the origin inside: adding (4, 0, 0) spans x
  // from 0 to 4.
  SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}
void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}
bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  // Boxes must overlap on all three axes; merely touching counts.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}
float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace engine
