/*
 * Finds the injection root, gathers its offers once, and injects and starts components through it.
 * The lookup that finds the root caches it in a static reference and runs Init, so the offers are
 * ready before FixDependencies uses them. Until the start passes have run, start steps are queued;
 * afterwards they run on the spot. The queue holds references, so components destroyed while
 * waiting are skipped.
 */
#include "template/di/mono_di.h"

#include "platform/core/callback_guard.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "template/di/injected_mono.h"
#include "template/di/scene_object_utils.h"
#include "template/di/single_mono.h"

namespace framework {
namespace {

// A queued component that still exists and is not on its way out.
InjectedMono* Startable(const engine::Ref<InjectedMono>& ref) {
  InjectedMono* c = ref.Get();
  return c && !c->IsDestroyRequested() ? c : nullptr;
}

}  // namespace

engine::Ref<MonoDI> MonoDI::_instance;

MonoDI::MonoDI() : _signal(std::make_unique<framework::SignalBus>()) {}

MonoDI::~MonoDI() = default;

MonoDI* MonoDI::Instance() {
  if (MonoDI* cached = _instance.Get()) {
    return cached;
  }
  if (!engine::Engine::HasCurrent()) {
    return nullptr;
  }
  return InstanceIn(engine::Engine::Current().ActiveScene());
}

MonoDI* MonoDI::InstanceIn(engine::Scene& scene) {
  if (MonoDI* cached = _instance.Get()) {
    return cached;
  }
  MonoDI* found = scene.FindObjectOfType<MonoDI>();
  // Cached before Init runs, so a lookup made during collection gets this root instead of
  // searching again.
  _instance = found;
  if (found && !found->_collected) {
    found->Init();
  }
  return found;
}

void MonoDI::Init() {
  _collected = true;
  std::vector<engine::Component*> own;
  GetSceneObject().CollectComponents(own, true);
  for (engine::Component* c : own) {
    _toInject.emplace_back(c);
    if (dynamic_cast<SingleMono*>(c)) {
      engine::Log::Error(
          "SingleMono " + c->TypeName() + " on " + c->GetSceneObject().Path() +
          " must not be placed in the system root's template; use a regular component instead");
    }
  }
  // Order matters: a single In field takes the first match, so the root's own components come
  // before these, and the bus comes last.
  for (SingleMono* single : SceneObjectUtils::Find<SingleMono>(GetScene())) {
    _toInject.emplace_back(single);
  }
  _toInject.emplace_back(_signal.get());
}

void MonoDI::FixDependencies(InjectedMono& injectedMono) {
  // Fields are filled even when the start is deferred, so a queued component already has its
  // references when its first step runs.
  _generalInstaller.Inject(injectedMono, _toInject);
  if (!_wasStart) {
    _injectOnStart.emplace_back(&injectedMono);
    return;
  }
  injectedMono.OnSyncStart();
  injectedMono.OnSyncStartInternal();
}

void MonoDI::Clear(InjectedMono& /*injectedMono*/) {}

void MonoDI::Start() { RunStartPasses(); }

void MonoDI::RunStartPasses() {
  // Index walks: a step may create components, which are appended to this queue. One appended
  // during the second pass gets its first step there, just before its second.
  for (std::size_t i = 0; i < _injectOnStart.size(); ++i) {
    if (InjectedMono* c = Startable(_injectOnStart[i])) {
      engine::GuardedCall(*c, "OnSyncStart", [c] { c->OnSyncStart(); });
    }
  }
  // Indexes below this count had their turn in the first pass. With three queued and one created
  // by an OnSyncStart the count is 4; one created during the second pass gets index 4 and runs
  // both steps there.
  const std::size_t firstPassCount = _injectOnStart.size();
  for (std::size_t i = 0; i < _injectOnStart.size(); ++i) {
    // Checked again, since a step run in the meantime may have destroyed the component.
    InjectedMono* c = Startable(_injectOnStart[i]);
    if (!c) {
      continue;
    }
    if (i >= firstPassCount) {
      engine::GuardedCall(*c, "OnSyncStart", [c] { c->OnSyncStart(); });
    }
    engine::GuardedCall(*c, "OnSyncStartInternal", [c] { c->OnSyncStartInternal(); });
  }
  // Raised only after both passes: any earlier, a component created by a step would start at once,
  // ahead of those still queued.
  _wasStart = true;
  _injectOnStart.clear();
}

}  // namespace framework
