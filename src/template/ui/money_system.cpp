/*
 * Holds the coin balance in memory and mirrors it to a preference. Add and Decrement both go
 * through SetPlayerMoney, which clamps and then stores the clamped value, so memory and preference
 * change together.
 */
#include "template/ui/money_system.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"

namespace framework {

void MoneySystem::Awake() {
  _playerMoney = GetScene().GetEngine().GetPreferences().GetInt(PlayerMoneyPrefsId, 0);
}

void MoneySystem::SetPlayerMoney(std::int64_t value) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // For example, 2147483640 plus 22 is stored as 2147483647 instead of wrapping to a negative
  // balance.
  _playerMoney = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMax));
  GetScene().GetEngine().GetPreferences().SetInt(PlayerMoneyPrefsId, _playerMoney);
}

bool MoneySystem::Add(std::int32_t money) {
  if (money < 1) {
    return false;
  }
  SetPlayerMoney(static_cast<std::int64_t>(_playerMoney) + money);
  return true;
}

bool MoneySystem::Decrement(std::int32_t money) {
  // The exact balance can be spent, which leaves 0.
  if (_playerMoney < money) {
    return false;
  }
  SetPlayerMoney(static_cast<std::int64_t>(_playerMoney) - money);
  return true;
}

void MoneySystem::Describe(engine::TypeBuilder<MoneySystem>& t) { t.Base<engine::Component>(); }

}  // namespace framework
