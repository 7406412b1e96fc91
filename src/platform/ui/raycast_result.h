#pragma once
// One hit of a UI raycast. Held through weak references, so a result kept past its frame reads
// as invalid once what it names is gone.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class SceneObject;
class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  Ref<SceneObject> Target;  // the object whose graphic was hit
  Ref<Graphic> HitGraphic;
  Ref<GraphicRaycaster> Module;  // the raycaster that found it
  Vector2 ScreenPosition;        // the pointer, pixels
  int SortingOrder = 0;          // of the hit's root canvas
  int Depth = 0;                 // draw index within its canvas; higher is drawn later

  // Both the hit object and its raycaster still exist.
  bool IsValid() const;
};

}  // namespace engine
