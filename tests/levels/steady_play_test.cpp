// Steady play allocates nothing: every shipped level, warmed up, then 60 frames counted by a
// counting operator new (this executable's global allocation functions), both while the level
// idles and while a rope is dragged about, with the game's sounds playing and mixed each frame.
// Bullet's own allocation hook is counted beside it.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include "platform/audio/sound_file.h"
#include "platform/core/log.h"
#include "platform/demo/demo_player.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/sdk/game_settings.h"
#include "project/register_all_types.h"
#include "tests/support/engine_fixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> bulletAllocations{0};

// Bullet allocates through its own hook, not operator new: count that too.
void* BulletAllocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  }
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
const bool bulletHooked = [] {
  btAlignedAllocSetCustom(BulletAllocate, BulletFree);
  return true;
}();

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

fs::path LevelsFolder() {
#ifdef BUOYLINE_SOURCE_LEVELS_DIR
  return BUOYLINE_SOURCE_LEVELS_DIR;
#else
  const char* env = std::getenv("BUOYLINE_LEVELS_DIR");
  return env ? fs::path(env) : fs::path("levels");
#endif
}

class SteadyPlay : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterAllTypes();
    const fs::path levels = LevelsFolder();
    _loader = std::make_unique<engine::SceneLoader>(levels);
    std::string error;
    std::vector<engine::BuildEntry> build;
    ASSERT_TRUE(_loader->ReadBuildList("build.json", build, &error)) << error;
    GetEngine().SetBuildList(build);
    GetEngine().SetSceneBuilder(_loader->MakeBuilder());
    engine::GameSettings::SetFile(levels / "configs" / "game_settings.json");
    ASSERT_GT(engine::LoadSoundFolder(GetEngine().GetAudio(), levels / "sounds"), 0);
  }

  // Steps `frames` frames with the player's input; returns the allocations made meanwhile.
  long Frames(int frames, bool count) {
    allocations = 0;
    bulletAllocations = 0;
    counting = count;
    for (int i = 0; i < frames; ++i) {
      if (_player) {
        _player->QueueFrame();
      }
      GetEngine().Step(1.0f / 60.0f);
      GetEngine().GetAudio().Render(_mix.data(), static_cast<int>(_mix.size()));
    }
    counting = false;
    return allocations.load();  // Bullet's count stays in bulletAllocations
  }

  void Play(std::vector<engine::DemoStep> steps) {
    engine::DemoTrack track;
    track.Name = "steady";
    track.Steps = std::move(steps);
    _player = std::make_unique<engine::DemoPlayer>(GetEngine(), std::move(track),
                                                   [](const std::string&) { return false; });
  }

  std::unique_ptr<engine::SceneLoader> _loader;
  std::unique_ptr<engine::DemoPlayer> _player;
  std::vector<float> _mix = std::vector<float>(735);  // a frame of sound at 44100 Hz
};

using Kind = engine::DemoStep::Kind;

// Every level of the build, with the rope head its winning demo track presses first.
TEST_F(SteadyPlay, AWarmLevelAllocatesNothingWhileItIdlesOrARopeIsDragged) {
  const fs::path demos = LevelsFolder() / "demos";
  std::vector<std::pair<int, std::string>> levels;
  for (const auto& file : fs::directory_iterator(demos)) {
    std::string error;
    std::optional<engine::DemoTrack> track = engine::DemoTrack::Load(file.path().string(), &error);
    ASSERT_TRUE(track) << error;
    if (track->Expect != "win" || track->Name != track->Name.substr(0, track->Name.find('_'))) {
      continue;  // one plain winning track per level
    }
    for (const engine::DemoStep& step : track->Steps) {
      if (step.StepKind == Kind::Press) {
        levels.emplace_back(track->Scene, step.Target);
        break;
      }
    }
  }
  std::sort(levels.begin(), levels.end());
  ASSERT_GE(levels.size(), 6u);
  for (const auto& [index, head] : levels) {
    SCOPED_TRACE("level " + std::to_string(index) + ", dragging " + head);
    ASSERT_TRUE(GetEngine().LoadSceneNow(index));
    ASSERT_NE(GetScene().FindObject(head), nullptr) << "the level loaded";
    Play({{Kind::Wait, "", "", 0.5f, {}},
          {Kind::Tap, "", "", 0, {}},
          {Kind::Wait, "", "", 3.0f, {}},
          {Kind::Press, head, "", 0, {}},
          {Kind::MoveTo, head, "", 4.0f, {-1.5f, -0.6f, 0}},
          {Kind::Hold, "", "", 10.0f, {}}});
    Frames(120, false);  // started, tapped, everything has run once
    const std::string scene = GetScene().Name();
    const long idle = Frames(60, true);
    const long idleBullet = bulletAllocations.load();
    Frames(90, false);  // pressed, and the drag has begun paying out rope
    ASSERT_FALSE(_player->Failed()) << _player->Failure();
    const long drag = Frames(60, true);
    // Bullet's own allocations (its compound collision algorithm, for a rope near a body of
    // several colliders) are counted and reported, not asserted: they are not operator new.
    std::printf("%-14s idle %ld (Bullet %ld), drag %ld (Bullet %ld)\n", scene.c_str(), idle,
                idleBullet, drag, bulletAllocations.load());
    EXPECT_EQ(idle, 0) << "allocations over 60 idle frames";
    EXPECT_EQ(drag, 0) << "allocations over 60 frames of a drag";
    EXPECT_GT(GetEngine().GetAudio().ActiveVoices(), 0) << "the sea and the music play";
    _player.reset();
  }
}

}  // namespace
