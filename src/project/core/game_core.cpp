#include "project/core/game_core.h"

namespace game {

void GameCore::Describe(engine::TypeBuilder<GameCore>& t) { t.Base<framework::InjectedMono>(); }

}  // namespace game
