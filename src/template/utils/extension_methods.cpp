/*
 * Small helpers that read or change a transform in place. The axis setters share one pattern: read
 * the whole vector, replace one component through WithAxis, write the vector back. The child
 * helpers loop over direct children and call themselves for deeper levels when asked. The reset
 * functions return the transform they were given, so calls can be nested.
 */
#include "template/utils/extension_methods.h"

#include "platform/core/layers.h"

namespace framework::ExtensionMethods {
namespace {

// Takes a resolved layer number, so the recursion does not repeat the name lookup.
void SetLayers(Transform& transform, int layer, bool recursive) {
  for (const auto& child : transform.Children()) {
    child->SetLayer(layer);
    if (recursive) {
      SetLayers(*child, layer, true);
    }
  }
}

}  // namespace

float GetDistanceTo(const Transform& transform, const Transform& toTransform) {
  return Vector3::Distance(transform.Position(), toTransform.Position());
}

Vector3 GetDirectionTo(const Transform& transform, Vector3 target) {
  Vector3 delta = target - transform.Position();
  // From (1, 0, 0) to (4, 4, 0) the delta is (3, 4, 0), its length 5 and the result (0.6, 0.8, 0).
  return delta / delta.Magnitude();
}

Vector3 GetDirectionTo(const Transform& transform, const Transform& toTransform) {
  return GetDirectionTo(transform, toTransform.Position());
}

void AddChildren(Transform& transform, std::span<engine::SceneObject* const> objects) {
  for (engine::SceneObject* o : objects) {
    // The span must hold no null pointers, since each one is dereferenced directly.
    o->SetParent(&transform);
  }
}

void AddChildren(Transform& transform, std::span<engine::Component* const> components) {
  for (engine::Component* c : components) {
    // Moves the component's whole scene object, with everything else on it.
    c->GetTransform().SetParent(&transform);
  }
}

void ResetChildPositions(Transform& transform, bool recursive) {
  for (const auto& child : transform.Children()) {
    // Has to come before the recursive call: moving a child carries its descendants along, so
    // placing them first would let this step shift them off the origin again.
    child->SetPosition(Vector3::Zero());
    if (recursive) {
      ResetChildPositions(*child, true);
    }
  }
}

void SetChildLayers(Transform& transform, std::string_view layerName, bool recursive) {
  SetLayers(transform, engine::LayerMask::NameToLayer(layerName), recursive);
}

void AddX(Transform& transform, float x) {
  // An offset along the world axis, whatever the rotation: (1, 2, 3) with x = 4 becomes (5, 2, 3).
  transform.SetPosition(transform.Position() + Vector3(x, 0, 0));
}
void AddY(Transform& transform, float y) {
  transform.SetPosition(transform.Position() + Vector3(0, y, 0));
}
void AddZ(Transform& transform, float z) {
  transform.SetPosition(transform.Position() + Vector3(0, 0, z));
}

namespace {
// One component replaced, the other two kept.
Vector3 WithAxis(Vector3 v, int axis, float value) {
  // Axis 0 is x, 1 is y and 2 is z. The vector came by value, so the caller's own copy stays as it
  // was.
  v[axis] = value;
  return v;
}
}  // namespace

void SetPositionX(Transform& t, float x) { t.SetPosition(WithAxis(t.Position(), 0, x)); }
void SetPositionY(Transform& t, float y) { t.SetPosition(WithAxis(t.Position(), 1, y)); }
void SetPositionZ(Transform& t, float z) { t.SetPosition(WithAxis(t.Position(), 2, z)); }

void SetScaleX(Transform& t, float x) { t.SetLocalScale(WithAxis(t.LocalScale(), 0, x)); }
void SetScaleY(Transform& t, float y) { t.SetLocalScale(WithAxis(t.LocalScale(), 1, y)); }
void SetScaleZ(Transform& t, float z) { t.SetLocalScale(WithAxis(t.LocalScale(), 2, z)); }

void SetLocalPositionX(Transform& t, float x) {
  t.SetLocalPosition(WithAxis(t.LocalPosition(), 0, x));
}
void SetLocalPositionY(Transform& t, float y) {
  t.SetLocalPosition(WithAxis(t.LocalPosition(), 1, y));
}
void SetLocalPositionZ(Transform& t, float z) {
  t.SetLocalPosition(WithAxis(t.LocalPosition(), 2, z));
}

void SetEulerAnglesX(Transform& t, float x) { t.SetEulerAngles(WithAxis(t.EulerAngles(), 0, x)); }
void SetEulerAnglesY(Transform& t, float y) { t.SetEulerAngles(WithAxis(t.EulerAngles(), 1, y)); }
void SetEulerAnglesZ(Transform& t, float z) { t.SetEulerAngles(WithAxis(t.EulerAngles(), 2, z)); }

Transform& ResetPos(Transform& transform) {
  transform.SetPosition(Vector3::Zero());
  return transform;
}
Transform& ResetRot(Transform& transform) {
  transform.SetRotation(engine::Quaternion::Identity());
  return transform;
}
Transform& ResetScale(Transform& transform) {
  // Only the local scale becomes one; under a scaled parent the object still takes on the parent's
  // scale.
  transform.SetLocalScale(Vector3::One());
  return transform;
}
// Works from the inside out: position, then rotation, then scale.
Transform& Reset(Transform& transform) { return ResetScale(ResetRot(ResetPos(transform))); }
// Leaves the scale untouched.
Transform& ResetPosRot(Transform& transform) { return ResetRot(ResetPos(transform)); }

}  // namespace framework::ExtensionMethods
