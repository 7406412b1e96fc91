#pragma once
// The injection root: a plain component on the system root. On the first lookup in its scene it
// collects what `In` fields may receive (the components of the system root and its active
// descendants, every SingleMono of the scene, then its own bus), never to change again. Injected
// components created before its first frame are queued and started together in its Start; later
// ones are started inside their own creation.
//
// Its Start runs in the engine's start pass in hierarchy order: components placed above the
// system root get their own Start before the queued start passes, the rest after them.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"
#include "template/di/general_installer.h"
#include "template/signal/signal_bus.h"

namespace framework {

class InjectedMono;

class MonoDI : public engine::Component {
 public:
  MonoDI();
  ~MonoDI() override;

  // The root of the active scene, or nullptr. A destroyed root counts as absent: the next lookup
  // searches again and collects the root it finds.
  static MonoDI* Instance();
  // The same search limited to `scene` (safe while a scene is being torn down).
  static MonoDI* InstanceIn(engine::Scene& scene);

  void FixDependencies(InjectedMono& injectedMono);
  // Called when an injected component is destroyed; it changes nothing.
  void Clear(InjectedMono& injectedMono);

  const std::vector<engine::Ref<engine::Object>>& Offers() const { return _toInject; }
  bool WasStart() const { return _wasStart; }
  framework::SignalBus& Signal() { return *_signal; }

  static void Describe(engine::TypeBuilder<MonoDI>& t) { t.Base<engine::Component>(); }

 protected:
  void Start() override;

 private:
  void Init();
  void RunStartPasses();

  static engine::Ref<MonoDI> _instance;
  std::vector<engine::Ref<engine::Object>> _toInject;
  GeneralInstaller _generalInstaller;
  std::vector<engine::Ref<InjectedMono>> _injectOnStart;
  bool _wasStart = false;
  bool _collected = false;
  std::unique_ptr<framework::SignalBus> _signal;
};

}  // namespace framework
