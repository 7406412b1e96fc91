#include "project/ui/attach_highlight.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"
#include "platform/render/mesh_renderer.h"
#include "project/katushka/head_handler.h"
#include "project/katushka/rope_handler.h"

namespace game {
namespace {

constexpr float kMarkerSize = 0.42f;     // metres across, about a head's size
constexpr float kCandidateSize = 0.62f;  // the point a release would catch
constexpr float kTowardCamera = 0.7f;    // metres in front of the point: over what holds it
const engine::Color kMarkerColor{0.55f, 0.95f, 1.0f, 0.55f};
const engine::Color kCandidateColor{0.35f, 1.0f, 0.45f, 0.6f};

HeadHandler* DraggedHead(const engine::Scene& scene) {
  for (RopeHandler* rope : scene.ComponentsOfType<RopeHandler>()) {
    if (rope->IsActiveAndEnabled() && rope->State() == Data::KatushkaState::Move) {
      return rope->Head();
    }
  }
  return nullptr;
}

}  // namespace

engine::SceneObject& AttachHighlight::Marker(std::size_t index) {
  while (_markers.size() <= index) {
    engine::SceneObject& marker =
        GetSceneObject().CreateChild("AttachMarker" + std::to_string(_markers.size()));
    auto& renderer = marker.AddComponent<engine::MeshRenderer>();
    renderer.Shape = engine::PrimitiveShape::Sphere;
    renderer.Material.Mode = engine::BlendMode::Fade;
    _markers.emplace_back(&marker);
  }
  return *_markers[index];
}

void AttachHighlight::LateUpdate() {
  _marked.clear();
  HeadHandler* head = DraggedHead(GetScene());
  AttachPoint* candidate = head ? head->CheckAttachPoint() : nullptr;
  if (candidate && !candidate->IsFree()) {
    candidate = nullptr;
  }
  _candidate = candidate;
  if (head) {
    for (AttachPoint* point : GetScene().ComponentsOfType<AttachPoint>()) {
      if (point->Type() == head->Type() && point->IsActiveAndEnabled() && point->IsFree()) {
        _marked.push_back(point);
      }
    }
  }
  for (std::size_t i = 0; i < _marked.size(); ++i) {
    engine::SceneObject& marker = Marker(i);
    const bool standsOut = _marked[i] == candidate;
    const float size = standsOut ? kCandidateSize : kMarkerSize;
    marker.SetActive(true);
    // The camera looks along +z at the play plane: a marker a little nearer is not hidden by the
    // stone or gate the point sits on.
    marker.SetPosition(_marked[i]->GetTransform().Position() -
                       engine::Vector3{0, 0, kTowardCamera});
    marker.SetLocalScale({size, size, size});
    auto* renderer = marker.GetComponent<engine::MeshRenderer>();
    renderer->Material.BaseColor = standsOut ? kCandidateColor : kMarkerColor;
  }
  for (std::size_t i = _marked.size(); i < _markers.size(); ++i) {
    if (engine::SceneObject* marker = _markers[i].Get(); marker && marker->ActiveSelf()) {
      marker->SetActive(false);
    }
  }
}

void AttachHighlight::Describe(engine::TypeBuilder<AttachHighlight>& t) {
  t.Base<engine::Component>();
}

}  // namespace game
