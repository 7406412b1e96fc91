/*
 * Copies component fields into a renderer's material on every Update, so a value changed while
 * running reaches the shader on the next one. Both components resolve their two references first
 * and write nothing unless both are present. They differ in what goes with the centre and power: a
 * direction or an offset.
 */
#include "template/utils/round_mesh.h"

namespace framework {

void RoundMesh::Update() {
  engine::SceneObject* center = Center.Get();
  engine::MeshRenderer* renderer = Material.Get();
  if (!center || !renderer) {
    return;
  }
  // A centre placed under a parent sends its offset from that parent, not its world position.
  renderer->Material.SetVector("_Center", engine::Vector4(center->LocalPosition(), 0));
  renderer->Material.SetVector("_Direction", engine::Vector4(Direction, 0));
  renderer->Material.SetFloat("_Power", Power);
}

void RoundMesh::Describe(engine::TypeBuilder<RoundMesh>& t) {
  t.Base<engine::Component>();
  t.Field("Center", &RoundMesh::Center);
  t.Field("Material", &RoundMesh::Material);
  t.Field("Power", &RoundMesh::Power);
  t.Field("Direction", &RoundMesh::Direction);
}

void RoundMeshV2::Update() {
  engine::SceneObject* center = Center.Get();
  engine::MeshRenderer* renderer = Material.Get();
  if (!center || !renderer) {
    return;
  }
  renderer->Material.SetVector("_Center", engine::Vector4(center->LocalPosition(), 0));
  renderer->Material.SetFloat("_Power", Power);
  renderer->Material.SetFloat("_Offset", Offset);
}

void RoundMeshV2::Describe(engine::TypeBuilder<RoundMeshV2>& t) {
  t.Base<engine::Component>();
  t.Field("Center", &RoundMeshV2::Center);
  t.Field("Material", &RoundMeshV2::Material);
  t.Field("Power", &RoundMeshV2::Power);
  t.Field("Offset", &RoundMeshV2::Offset);
}

}  // namespace framework
