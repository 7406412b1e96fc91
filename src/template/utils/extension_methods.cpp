#include "template/utils/extension_methods.h"

#include "platform/core/layers.h"

namespace framework::ExtensionMethods {
namespace {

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
  return delta / delta.Magnitude();
}

Vector3 GetDirectionTo(const Transform& transform, const Transform& toTransform) {
  return GetDirectionTo(transform, toTransform.Position());
}

void AddChildren(Transform& transform, std::span<engine::SceneObject* const> objects) {
  for (engine::SceneObject* o : objects) {
    o->SetParent(&transform);
  }
}

void AddChildren(Transform& transform, std::span<engine::Component* const> components) {
  for (engine::Component* c : components) {
    c->GetTransform().SetParent(&transform);
  }
}

void ResetChildPositions(Transform& transform, bool recursive) {
  for (const auto& child : transform.Children()) {
    child->SetPosition(Vector3::Zero());
    if (recursive) {
      ResetChildPositions(*child, true);
    }
  }
}

void SetChildLayers(Transform& transform, std::string_view layerName, bool recursive) {
  SetLayers(transform, engine::LayerMask::NameToLayer(layerName), recursive);
}

void AddX(Transform& transform, float x) { transform.SetPosition(transform.Position() + Vector3(x, 0, 0)); }
void AddY(Transform& transform, float y) { transform.SetPosition(transform.Position() + Vector3(0, y, 0)); }
void AddZ(Transform& transform, float z) { transform.SetPosition(transform.Position() + Vector3(0, 0, z)); }

void SetPositionX(Transform& transform, float x) {
  Vector3 p = transform.Position();
  transform.SetPosition({x, p.y, p.z});
}
void SetPositionY(Transform& transform, float y) {
  Vector3 p = transform.Position();
  transform.SetPosition({p.x, y, p.z});
}
void SetPositionZ(Transform& transform, float z) {
  Vector3 p = transform.Position();
  transform.SetPosition({p.x, p.y, z});
}

void SetScaleX(Transform& transform, float x) {
  Vector3 s = transform.LocalScale();
  transform.SetLocalScale({x, s.y, s.z});
}
void SetScaleY(Transform& transform, float y) {
  Vector3 s = transform.LocalScale();
  transform.SetLocalScale({s.x, y, s.z});
}
void SetScaleZ(Transform& transform, float z) {
  Vector3 s = transform.LocalScale();
  transform.SetLocalScale({s.x, s.y, z});
}

void SetLocalPositionX(Transform& transform, float x) {
  Vector3 p = transform.LocalPosition();
  transform.SetLocalPosition({x, p.y, p.z});
}
void SetLocalPositionY(Transform& transform, float y) {
  Vector3 p = transform.LocalPosition();
  transform.SetLocalPosition({p.x, y, p.z});
}
void SetLocalPositionZ(Transform& transform, float z) {
  Vector3 p = transform.LocalPosition();
  transform.SetLocalPosition({p.x, p.y, z});
}

void SetEulerAnglesX(Transform& transform, float x) {
  Vector3 e = transform.EulerAngles();
  transform.SetEulerAngles({x, e.y, e.z});
}
void SetEulerAnglesY(Transform& transform, float y) {
  Vector3 e = transform.EulerAngles();
  transform.SetEulerAngles({e.x, y, e.z});
}
void SetEulerAnglesZ(Transform& transform, float z) {
  Vector3 e = transform.EulerAngles();
  transform.SetEulerAngles({e.x, e.y, z});
}

Transform& ResetPos(Transform& transform) {
  transform.SetPosition(Vector3::Zero());
  return transform;
}
Transform& ResetRot(Transform& transform) {
  transform.SetRotation(engine::Quaternion::Identity());
  return transform;
}
Transform& ResetScale(Transform& transform) {
  transform.SetLocalScale(Vector3::One());
  return transform;
}
Transform& Reset(Transform& transform) { return ResetScale(ResetRot(ResetPos(transform))); }
Transform& ResetPosRot(Transform& transform) { return ResetRot(ResetPos(transform)); }

}  // namespace framework::ExtensionMethods
