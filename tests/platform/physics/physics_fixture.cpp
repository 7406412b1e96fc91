/*
 * Brackets each test with a reset of the physics settings and builds test objects in the current
 * scene. The body helpers go through Object, then add the collider, the Rigidbody and the mass in
 * that order.
 */
#include "physics_fixture.h"

namespace physics_test {

using namespace engine;

void PhysicsTest::SetUp() {
  EngineTest::SetUp();
  // Needed because settings outlive an engine: a test that turns off QueriesHitTriggers would
  // otherwise change the next one's results.
  Physics::ResetSettings();
}

void PhysicsTest::TearDown() {
  EngineTest::TearDown();
  Physics::ResetSettings();
}

SceneObject& PhysicsTest::Object(const char* name, Vector3 position) {
  SceneObject& o = GetScene().CreateObject(name);
  o.SetPosition(position);
  return o;
}

BoxCollider& PhysicsTest::StaticBox(const char* name, Vector3 position, Vector3 size) {
  SceneObject& o = Object(name, position);
  auto& box = o.AddComponent<BoxCollider>();
  box.SetSize(size);
  return box;
}

Rigidbody& PhysicsTest::DynamicBox(const char* name, Vector3 position, Vector3 size, float mass) {
  SceneObject& o = Object(name, position);
  o.AddComponent<BoxCollider>().SetSize(size);
  auto& body = o.AddComponent<Rigidbody>();
  body.SetMass(mass);
  return body;
}

Rigidbody& PhysicsTest::DynamicSphere(const char* name, Vector3 position, float radius,
                                      float mass) {
  SceneObject& o = Object(name, position);
  o.AddComponent<SphereCollider>().SetRadius(radius);
  auto& body = o.AddComponent<Rigidbody>();
  body.SetMass(mass);
  return body;
}

}  // namespace physics_test
