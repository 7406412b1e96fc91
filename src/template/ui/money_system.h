#pragma once
// The coin balance, on the system root of every scene. It lives in the stored preference
// "PlayerMoney" (default 0): read once when the component is created, written at once on every
// change. A write below 0 stores 0; a sum past the 32-bit maximum stops at the maximum.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"

namespace framework {

class MoneySystem : public engine::Component {
 public:
  static constexpr const char* PlayerMoneyPrefsId = "PlayerMoney";

  // The balance; a stored negative value is read as it is (never clamped on read).
  std::int32_t PlayerMoney() const { return _playerMoney; }

  // Adds `money` when it is 1 or more; false (nothing changes) otherwise.
  bool Add(std::int32_t money);
  // Takes `money` off when the balance covers it; false (nothing changes) otherwise.
  bool Decrement(std::int32_t money);
  bool IsPurchasable(std::int32_t price) const { return _playerMoney >= price; }

  static void Describe(engine::TypeBuilder<MoneySystem>& t);

 protected:
  void Awake() override;

 private:
  // Widened so that no sum or difference overflows before it is brought into range.
  void SetPlayerMoney(std::int64_t value);

  std::int32_t _playerMoney = 0;
};

}  // namespace framework
