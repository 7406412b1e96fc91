/*
 * Writes the balance to a text in the start hook and subscribes to nothing, so later calls of Add
 * or Decrement do not reach it. A missing reference is logged and the text left alone.
 */
#include "template/ui/money_text.h"

#include <string>

#include "platform/core/log.h"

namespace framework {

void MoneyText::OnSyncStart() {
  if (!_money || !_text) {
    engine::Log::Error(
        "MoneyText on " + GetSceneObject().Path() +
        (!_money ? ": the system root has no MoneySystem" : ": no Text on the same object"));
    return;
  }
  _text->SetText(std::to_string(_money->PlayerMoney()));
}

void MoneyText::Describe(engine::TypeBuilder<MoneyText>& t) {
  t.Base<InjectedMono>();
  t.Field("_money", &MoneyText::_money, engine::Marker::In);
  t.Field("_text", &MoneyText::_text, engine::Marker::Get);
}

}  // namespace framework
