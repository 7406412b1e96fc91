#pragma once
// Transform helpers. Positions and euler angles are world values unless named Local; scale is
// the local scale.
#include <span>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace framework::ExtensionMethods {

using engine::Transform;
using engine::Vector3;

float GetDistanceTo(const Transform& transform, const Transform& toTransform);
// Unguarded: equal positions give not-a-number components.
Vector3 GetDirectionTo(const Transform& transform, Vector3 target);
Vector3 GetDirectionTo(const Transform& transform, const Transform& toTransform);
void AddChildren(Transform& transform, std::span<engine::SceneObject* const> objects);
void AddChildren(Transform& transform, std::span<engine::Component* const> components);
// World positions of the children (with `recursive` every descendant, parents first) to the origin.
void ResetChildPositions(Transform& transform, bool recursive);
// The layer is looked up once; the transform itself keeps its layer.
void SetChildLayers(Transform& transform, std::string_view layerName, bool recursive);

void AddX(Transform& transform, float x);
void AddY(Transform& transform, float y);
void AddZ(Transform& transform, float z);
void SetPositionX(Transform& transform, float x);
void SetPositionY(Transform& transform, float y);
void SetPositionZ(Transform& transform, float z);
void SetScaleX(Transform& transform, float x);
void SetScaleY(Transform& transform, float y);
void SetScaleZ(Transform& transform, float z);
void SetLocalPositionX(Transform& transform, float x);
void SetLocalPositionY(Transform& transform, float y);
void SetLocalPositionZ(Transform& transform, float z);
void SetEulerAnglesX(Transform& transform, float x);
void SetEulerAnglesY(Transform& transform, float y);
void SetEulerAnglesZ(Transform& transform, float z);

Transform& ResetPos(Transform& transform);
Transform& ResetRot(Transform& transform);
Transform& ResetScale(Transform& transform);
Transform& Reset(Transform& transform);
Transform& ResetPosRot(Transform& transform);

}  // namespace framework::ExtensionMethods
