/*
 * Backs the injection tests with probes that write their start steps to one journal, a type
 * registration and a builder for the system root. SetUp readies the engine, registers the types
 * and then empties the journal, so no test sees the lines of the one before.
 */
#include "di_fixture.h"

#include <stdexcept>

#include "template/di/register_framework_types.h"

namespace di_test {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Probe::OnSyncStart() { Journal().push_back(GetSceneObject().Name() + ".start"); }
void Probe::OnSyncAfterStart() { Journal().push_back(GetSceneObject().Name() + ".after"); }
void Probe::Start() { Journal().push_back(GetSceneObject().Name() + ".Start"); }

engine::Routine Probe::OnSyncLastCallRoutine() {
  Journal().push_back(GetSceneObject().Name() + ".last");
  // Splits the third step: the line after it is written only once the engine resumes the routine.
  co_await engine::NextFrame{};
  Journal().push_back(GetSceneObject().Name() + ".lastEnd");
}

// Journals before it throws, so a test can see that the step was entered.
void FailingProbe::OnSyncStart() {
  Probe::OnSyncStart();
  throw std::runtime_error("probe refuses to start");
}

void RegisterTypes() {
  static bool done = false;
  // The registry is global while SetUp runs for each test, so later calls end here.
  if (done) {
    return;
  }
  done = true;
  framework::RegisterFrameworkTypes();
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<engine::Camera>("Camera");
  testing_support::RegisterGameStandIns();
  r.Register<Probe>();
  r.Register<FailingProbe>();
  r.Register<Consumer>();
  r.Register<TheSingle>();
  r.Register<ServiceA>();
  r.Register<ServiceBase>();
  r.Register<ServiceDerived>();
  r.Register<ConcretePart>();
}

void DiTest::SetUp() {
  EngineTest::SetUp();
  RegisterTypes();
  Journal().clear();
}

engine::SceneObject& DiTest::BuildSystemRoot() {
  engine::SceneObject& system = GetScene().CreateObject("System");
  _root = &system.AddComponent<framework::MonoDI>();
  _wait = &system.AddComponent<framework::WaitSystem>();
  _core = &system.AddComponent<game::GameCore>();
  _configs = &system.AddComponent<game::SystemConfigs>();
  return system;
}

}  // namespace di_test
