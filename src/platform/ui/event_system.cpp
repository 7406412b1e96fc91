/*
 * Turns pointer presses and releases into down, up and click calls on UI components. A press casts
 * for the topmost object and remembers which objects handle each event; the release sends the up
 * event to the remembered object and a click only if the same click handler is still under the
 * pointer. The remembered targets and press position are the state that links the two. Separately,
 * LateUpdate lays out the root canvases each time it runs.
 */
#include "platform/ui/event_system.h"

#include "platform/core/callback_guard.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"

namespace engine {

EventSystem& EventSystem::Current() { return Of(Engine::Current().ActiveScene()); }

void EventSystem::LateUpdate(float /*deltaTime*/) {
  Canvas::CollectRootCanvases(*_scene, _canvases);
  for (Canvas* canvas : _canvases) {
    canvas->Layout();
  }
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
  results.clear();
  Canvas::CollectRootCanvases(*_scene, _canvases);
  // The list runs bottom to top, so it is walked backwards: CastTopmost takes the first result as
  // the hit.
  for (auto canvas = _canvases.rbegin(); canvas != _canvases.rend(); ++canvas) {
    for (const auto& component : (*canvas)->GetSceneObject().Components()) {
      if (auto* raycaster = dynamic_cast<GraphicRaycaster*>(component.get())) {
        raycaster->Raycast(eventData, results);
      }
    }
  }
}

void EventSystem::PointerEvents() {
  const Input& input = _scene->GetEngine().GetInput();
  if (!input.GetPointerDown() && !input.GetPointerUp()) {
    return;
  }
  PointerEventData data(*this);
  data.Position = static_cast<Vector2>(input.PointerPosition());
  // The press goes first so that a tap which starts and ends in one frame has its targets recorded
  // before the release uses them.
  if (input.GetPointerDown()) {
    ProcessPress(data);
  }
  if (input.GetPointerUp()) {
    ProcessRelease(data);
  }
}

SceneObject* EventSystem::CastTopmost(PointerEventData& data) {
  RaycastAll(data, _results);
  // With no hit, a default result replaces the previous one, so the event data does not keep a
  // stale target.
  data.CurrentRaycast = _results.empty() ? RaycastResult{} : _results.front();
  return data.CurrentRaycast.Target.Get();
}

template <class Handler>
SceneObject* EventSystem::FindHandlerObject(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) {
        return o;
      }
    }
  }
  return nullptr;
}

template <class Handler, class Call>
void EventSystem::Deliver(SceneObject* target, Call call) {
  if (!target || !target->ActiveInHierarchy()) {
    return;
  }
  // A handler may add or remove components of this object: call from a snapshot and re-check
  // each one. Nothing a handler can call delivers again, so the snapshot storage is not shared.
  _handlers.clear();
  for (const auto& c : target->Components()) {
    if (dynamic_cast<Handler*>(c.get())) {
      _handlers.emplace_back(c.get());
    }
  }
  for (const Ref<Component>& ref : _handlers) {
    Component* c = ref.Get();
    if (c && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) {
      // The cast cannot give null, because only components that passed the same cast were put in
      // the snapshot.
      GuardedCall(*c, "pointer event", [&] { call(*dynamic_cast<Handler*>(c)); });
    }
  }
  _handlers.clear();
}

void EventSystem::ProcessPress(PointerEventData& data) {
  // Kept in a member because the event data is rebuilt for each call, and the release may come
  // many frames later.
  _pressPosition = data.Position;
  data.PressPosition = data.Position;
  SceneObject* hit = CastTopmost(data);
  // Each event is searched for separately, so a child can take the press while its parent takes
  // the click.
  _downTarget = FindHandlerObject<IPointerDownHandler>(hit);
  _upTarget = FindHandlerObject<IPointerUpHandler>(hit);
  _clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
  Deliver<IPointerDownHandler>(_downTarget.Get(),
                               [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data) {
  data.PressPosition = _pressPosition;
  // Copied and then cleared before any handler runs, so nothing from this press is left over for a
  // later release. A release with no recorded press finds empty targets and delivers nothing.
  Ref<SceneObject> upTarget = _upTarget;
  Ref<SceneObject> clickTarget = _clickTarget;
  _downTarget.Reset();
  _upTarget.Reset();
  _clickTarget.Reset();
  CastTopmost(data);  // what the up event reports as under the pointer
  Deliver<IPointerUpHandler>(upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Cast again: an up handler may have hidden or moved what was under the pointer.
  SceneObject* clickUnder = FindHandlerObject<IPointerClickHandler>(CastTopmost(data));
  // Compares handler objects, not raw hits: pressing a button's label and releasing on its icon
  // still clicks, but releasing on another button does not.
  if (clickUnder && clickUnder == clickTarget.Get()) {
    Deliver<IPointerClickHandler>(clickUnder,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

}  // namespace engine
