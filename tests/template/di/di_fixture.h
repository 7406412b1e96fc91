#pragma once
// Scenes built in code for the injection tests: a system root with the four services, probes
// that write their start steps into a shared journal, and services of assorted types.
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "template/di/injected_mono.h"
#include "template/di/mono_di.h"
#include "template/di/single_mono.h"
#include "template/runtime/wait_system.h"
#include "template/signal/signal_bus.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_stand_ins.h"

namespace di_test {

std::vector<std::string>& Journal();

// Journals "<object>.start", ".after", ".last" (first stretch of the third step), ".Start" (the
// engine's first frame), "<object>.lastEnd".
class Probe : public framework::InjectedMono {
 public:
  void OnSyncStart() override;
  void OnSyncAfterStart() override;
  engine::Routine OnSyncLastCallRoutine() override;

  framework::SignalBus* Bus() const { return SignalBus.Get(); }
  framework::WaitSystem* Wait() const { return WaitSystem.Get(); }

  static void Describe(engine::TypeBuilder<Probe>& t) { t.Base<framework::InjectedMono>(); }

 protected:
  void Start() override;
};

// Throws from its first step.
class FailingProbe : public Probe {
 public:
  void OnSyncStart() override;
  static void Describe(engine::TypeBuilder<FailingProbe>& t) { t.Base<Probe>(); }
};

class ServiceA : public engine::Component {};
class ServiceBase : public engine::Component {};
class ServiceDerived : public ServiceBase {};
class AbstractPart : public engine::Component {
 public:
  virtual int Kind() const = 0;
};
class ConcretePart : public AbstractPart {
 public:
  int Kind() const override { return 1; }
};
class TheSingle : public framework::SingleMono {
 public:
  static void Describe(engine::TypeBuilder<TheSingle>& t) { t.Base<framework::SingleMono>(); }
};

class Consumer : public Probe {
 public:
  engine::Ref<ServiceA> _a;
  engine::Ref<ServiceBase> _base;
  engine::Ref<TheSingle> _single;
  engine::Ref<AbstractPart> _part;
  std::vector<engine::Ref<AbstractPart>> _parts;
  engine::Ref<engine::Camera> _ownCamera;
  std::vector<engine::Ref<ServiceA>> _ownAs;
  engine::Ref<ServiceA> _findA;
  std::vector<engine::Ref<ServiceA>> _findAll;

  static void Describe(engine::TypeBuilder<Consumer>& t) {
    t.Base<Probe>();
    t.Field("_a", &Consumer::_a, engine::Marker::In);
    t.Field("_base", &Consumer::_base, engine::Marker::In);
    t.Field("_single", &Consumer::_single, engine::Marker::In);
    t.Field("_part", &Consumer::_part, engine::Marker::GetChild);
    t.Field("_parts", &Consumer::_parts, engine::Marker::GetChild);
    t.Field("_ownCamera", &Consumer::_ownCamera, engine::Marker::Get);
    t.Field("_ownAs", &Consumer::_ownAs, engine::Marker::Get);
    t.Field("_findA", &Consumer::_findA, engine::Marker::Find);
    t.Field("_findAll", &Consumer::_findAll, engine::Marker::Find);
  }
};

// Registers the framework's and these test types once.
void RegisterTypes();

class DiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;

  // "System" with MonoDI, WaitSystem, GameCore and SystemConfigs, as the first root object.
  engine::SceneObject& BuildSystemRoot();
  framework::MonoDI* Root() const { return _root; }

  std::size_t ErrorCount() const { return engine::Log::Count(engine::LogLevel::Error); }

  framework::MonoDI* _root = nullptr;
  framework::WaitSystem* _wait = nullptr;
  game::GameCore* _core = nullptr;
  game::SystemConfigs* _configs = nullptr;
};

}  // namespace di_test
