#pragma once
// The fixed end of a rope: it only tells which rope it belongs to. Its scene object carries a
// collider on the layer "Root".
#include "platform/core/type_descriptor.h"
#include "project/katushka/i_pullable.h"
#include "template/di/injected_mono.h"

namespace game {

class RootHandler : public framework::InjectedMono {
 public:
  // The rope this root belongs to; empty before the rope's start hook.
  IPullable* Pullable() const { return _pullable.Get(); }
  void Init(IPullable& pullable) { _pullable = &pullable; }

  static void Describe(engine::TypeBuilder<RootHandler>& t) { t.Base<framework::InjectedMono>(); }

 private:
  engine::Ref<IPullable> _pullable;
};

}  // namespace game
