#pragma once
// Two components that drive a shader every frame from the scene: the material is the one of the
// MeshRenderer named by `Material`. What the shader makes of the values is the shader's business.
//   RoundMesh    "_Center" = Center's local position (w 0), "_Direction" = Direction (w 0),
//                "_Power" = Power
//   RoundMeshV2  "_Center" as above, "_Power" = Power, "_Offset" = Offset
// A missing centre or renderer skips the frame.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor.h"
#include "platform/render/mesh_renderer.h"

namespace framework {

class RoundMesh : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Center;     // editor
  engine::Ref<engine::MeshRenderer> Material;  // editor: whose material is driven
  float Power = 0;                             // editor
  engine::Vector3 Direction;                   // editor

  static void Describe(engine::TypeBuilder<RoundMesh>& t);

 protected:
  void Update() override;
};

class RoundMeshV2 : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Center;     // editor
  engine::Ref<engine::MeshRenderer> Material;  // editor: whose material is driven
  float Power = 0;                             // editor
  float Offset = 0;                            // editor

  static void Describe(engine::TypeBuilder<RoundMeshV2>& t);

 protected:
  void Update() override;
};

}  // namespace framework
