#include "project/ui/tear_snap.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {
constexpr float kStartSize = 0.35f, kEndSize = 1.6f;  // metres across
constexpr float kTowardCamera = 0.5f;                 // in front of what the rope pulled against
}  // namespace

void TearSnap::Begin(engine::Vector3 at) {
  if (!_flash) {
    engine::SceneObject& flash = GetSceneObject().CreateChild("TearFlash");
    auto& renderer = flash.AddComponent<engine::MeshRenderer>();
    renderer.Shape = engine::PrimitiveShape::Sphere;
    renderer.Material.Mode = engine::BlendMode::Fade;
    _flash = &flash;
  }
  _flash->SetActive(true);
  _flash->SetPosition(at - engine::Vector3{0, 0, kTowardCamera});
  _age = 0;
}

void TearSnap::LateUpdate() {
  for (engine::Rope* rope : GetScene().ComponentsOfType<engine::Rope>()) {
    if (rope->PieceCount() < 2) {
      continue;
    }
    const bool seen = std::any_of(_torn.begin(), _torn.end(),
                                  [rope](const engine::Ref<engine::Rope>& r) { return r == rope; });
    // The piece still on the load starts where the rope broke; the root piece's end has
    // already sprung back towards the root.
    const auto loose = rope->PiecePositions(1);
    if (!seen && !loose.empty()) {
      _torn.emplace_back(rope);
      Begin(loose.front());
    }
  }
  if (_age < 0 || !_flash) {
    return;
  }
  _age += GetScene().GetEngine().GetTime().DeltaTime();
  const float t = std::min(_age / kSeconds, 1.0f);
  if (t >= 1.0f) {
    _flash->SetActive(false);
    return;
  }
  const float size = kStartSize + (kEndSize - kStartSize) * t;
  _flash->SetLocalScale({size, size, size});
  _flash->GetComponent<engine::MeshRenderer>()->Material.BaseColor = {1.0f, 1.0f, 0.82f,
                                                                      0.9f * (1.0f - t)};
}

void TearSnap::Describe(engine::TypeBuilder<TearSnap>& t) { t.Base<engine::Component>(); }

}  // namespace game
