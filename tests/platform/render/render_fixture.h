#pragma once
// A scene with a main camera at (0, 2, -12) looking along +z, and helpers to add renderers and
// build the draw list.
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/layers.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace render_test {

class RenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& cam = GetScene().CreateObject("Main Camera");
    cam.SetTag(std::string(engine::Tags::MainCamera));
    cam.SetPosition({0, 2, -12});
    Camera = &cam.AddComponent<engine::Camera>();
  }

  engine::SceneObject& AddShape(const char* name, engine::PrimitiveShape shape, engine::Vector3 at,
                                engine::BlendMode mode = engine::BlendMode::Opaque) {
    engine::SceneObject& o = GetScene().CreateObject(name);
    o.SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.Shape = shape;
    r.Material.Mode = mode;
    return o;
  }

  const engine::DrawList& Build(float dt = 0, bool shadows = true) {
    engine::DrawListOptions options;
    options.DeltaTime = dt;
    options.Shadows = shadows;
    if (!GetScene().HasStarted()) {
      GetEngine().Step(0);  // a scene draws from its first frame on
    }
    _builder.Build(GetScene(), options, List);
    return List;
  }

  engine::Camera* Camera = nullptr;
  engine::DrawList List;

 private:
  engine::DrawListBuilder _builder;
};

// Keeps the order of the items and repeated ids, so comparing two vectors checks both.
inline std::vector<std::uint64_t> Sources(const std::vector<engine::DrawItem>& items) {
  std::vector<std::uint64_t> out;
  for (const auto& i : items) {
    out.push_back(i.SourceId);
  }
  return out;
}

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace render_test
