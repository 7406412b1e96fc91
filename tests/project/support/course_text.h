#pragma once
// Short texts for the game's course signals, so journals of different fixtures read alike.
#include <string>

#include "project/configs/course_signals.h"

namespace course_text {

// "finished(win,22)", "finished(shark,0)", "finished(tear,0)".
inline std::string Finished(const game::OnLevelFinished& s) {
  static const char* const kCauses[] = {"win", "shark", "tear"};
  return std::string("finished(") + kCauses[static_cast<int>(s.Cause)] + "," +
         std::to_string(s.Coins) + ")";
}

}  // namespace course_text
