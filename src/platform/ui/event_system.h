#pragma once
// The scene's UI event system (one per scene, created by the first canvas or raycaster, or on
// first use). In frame step 5 it casts the primary pointer against every raycaster of the active
// root canvases, topmost canvas first, and delivers down, up and click as pointer_events.h
// describes. A press and a release in the same frame are handled in that order, each with its
// own cast. Handlers run under a guard: an exception is logged and delivery goes on.
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raycast_result.h"

namespace engine {

class Canvas;

class EventSystem final : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene) : _scene(&scene) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The scene's event system, created on first use.
  static EventSystem& Of(Scene& scene) { return scene.GetOrAddSystem<EventSystem>(); }
  // The event system of the current engine's active scene.
  static EventSystem& Current();

  void PointerEvents() override;
  // Keeps UI transforms in step with their anchors at the end of each frame's updates.
  void LateUpdate(float deltaTime) override;

  // Clears `results` and fills it with every hit under eventData.Position, topmost first:
  // canvases by SortingOrder then hierarchy order (later on top), and within a canvas later
  // graphics over earlier ones.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

  // The objects chosen at the current press (empty between presses).
  SceneObject* PressDownTarget() const { return _downTarget.Get(); }
  SceneObject* PressUpTarget() const { return _upTarget.Get(); }
  SceneObject* PressClickTarget() const { return _clickTarget.Get(); }

 private:
  void ProcessPress(PointerEventData& data);
  void ProcessRelease(PointerEventData& data);
  // The topmost hit of a fresh cast, stored in data.CurrentRaycast.
  SceneObject* CastTopmost(PointerEventData& data);
  template <class Handler>
  static SceneObject* FindHandlerObject(SceneObject* start);
  template <class Handler, class Call>
  void Deliver(SceneObject* target, Call call);

  Scene* _scene;
  Ref<SceneObject> _downTarget;
  Ref<SceneObject> _upTarget;
  Ref<SceneObject> _clickTarget;
  Vector2 _pressPosition;
  // Reused storage, so steady play allocates nothing here.
  std::vector<RaycastResult> _results;
  std::vector<Canvas*> _canvases;
  std::vector<Ref<Component>> _handlers;
};

}  // namespace engine
