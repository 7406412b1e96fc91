#pragma once
// The coin balance as plain digits, filled once when the scene starts (coins earned on the win
// screen show in the next scene).
#include "platform/core/type_descriptor.h"
#include "platform/ui/text.h"
#include "template/di/injected_mono.h"
#include "template/ui/money_system.h"

namespace framework {

class MoneyText : public InjectedMono {
 public:
  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<MoneyText>& t);

 private:
  engine::Ref<MoneySystem> _money;  // In
  engine::Ref<engine::Text> _text;  // Get
};

}  // namespace framework
