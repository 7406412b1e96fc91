#include "app/tools/rough_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "project/attachments/attach_point.h"
#include "project/katushka/head_handler.h"
#include "project/katushka/rope_handler.h"

namespace app {
namespace {

constexpr int kFps = 60;
constexpr float kStep = 1.0f / kFps;
constexpr int kKinds = 8;
constexpr float kPlaneDepthProbe = 1.0f;  // m along the plane, to measure its pixel scale

// SplitMix64: the same numbers from every standard library, unlike <random>'s distributions.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : _state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform(float lo, float hi) {
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * unit;
  }
  int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(n)) : 0; }
  float Sign() { return (Next() & 1) ? 1.0f : -1.0f; }
  int Frames(float lo, float hi) {
    return std::max(1, static_cast<int>(std::lround(Uniform(lo, hi) * kFps)));
  }

 private:
  std::uint64_t _state;
};

std::uint64_t Mix(std::uint64_t seed, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  Dice d(seed ^ (a * 0xD6E8FEB86659FD93ull) ^ (b * 0xA0761D6478BD642Full) ^
         (c * 0xE7037ED1A0B428DBull));
  return d.Next();
}

engine::Vector2 Clamp(const RoughLayout& layout, engine::Vector2 p) {
  return {std::clamp(p.x, 1.0f, layout.Width - 1.0f), std::clamp(p.y, 1.0f, layout.Height - 1.0f)};
}

engine::Vector2 Screen(const engine::Camera& camera, engine::Vector3 world) {
  const engine::Vector3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Builds a drag's moves in the layout's pixels.
class Gesture {
 public:
  Gesture(const RoughLayout& layout, RoughDrag& drag) : _layout(layout), _drag(drag) {}

  void Press(int rope) {
    Add(RoughMove::Act::Press, 1, _layout.Ropes[static_cast<std::size_t>(rope)].Path, _at);
  }
  void MoveTo(engine::Vector2 target, int frames) {
    _at = Clamp(_layout, target);
    Add(RoughMove::Act::Move, frames, {}, _at);
  }
  void Hold(int frames) { Add(RoughMove::Act::Move, frames, {}, _at); }
  void Release() { Add(RoughMove::Act::Release, 1, {}, _at); }
  // Where the finger is after pressing `rope`'s head (its place at the start of play).
  void StartAt(int rope) { _at = _layout.Ropes[static_cast<std::size_t>(rope)].Head; }
  engine::Vector2 At() const { return _at; }

 private:
  void Add(RoughMove::Act act, int frames, std::string onHead, engine::Vector2 target) {
    _drag.Moves.push_back({act, frames, std::move(onHead), target});
  }
  const RoughLayout& _layout;
  RoughDrag& _drag;
  engine::Vector2 _at;
};

// The nearest attach point of the rope's kind, if any.
const RoughLayout::PointSpot* NearestPoint(const RoughLayout& layout, int rope) {
  const RoughLayout::RopeSpot& r = layout.Ropes[static_cast<std::size_t>(rope)];
  const RoughLayout::PointSpot* best = nullptr;
  for (const RoughLayout::PointSpot& p : layout.Points) {
    if (p.Type == r.Type && (!best || engine::Vector2::Distance(p.Where, r.Head) <
                                          engine::Vector2::Distance(best->Where, r.Head))) {
      best = &p;
    }
  }
  return best;
}

// A drag somewhere a player might pull it: deep, to a side or up, at a hand's speed.
void WanderingDrag(Gesture& g, const RoughLayout& layout, const RoughLayout::RopeSpot& r,
                   Dice& dice) {
  const float m = layout.PixelsPerMetre;
  engine::Vector2 to{r.Head.x + dice.Uniform(-4, 4) * m, r.Root.y - dice.Uniform(1, 9) * m};
  g.MoveTo(to, dice.Frames(0.3f, 1.0f));
}

void Draw(const RoughLayout& layout, RoughDrag& drag, Dice& dice) {
  const RoughLayout::RopeSpot& r = layout.Ropes[static_cast<std::size_t>(drag.Rope)];
  const float m = layout.PixelsPerMetre;
  Gesture g(layout, drag);
  g.StartAt(drag.Rope);
  g.Press(drag.Rope);
  switch (drag.Kind) {
    case RoughKind::DeepPull: {
      const engine::Vector2 to{r.Head.x + dice.Uniform(-1.5f, 1.5f) * m,
                               r.Root.y - dice.Uniform(8, 9) * m};
      g.MoveTo(to, dice.Frames(0.3f, 1.2f));
      g.Hold(dice.Frames(0, 0.6f));
      g.Release();
      break;
    }
    case RoughKind::SideDrag: {
      const engine::Vector2 to{
          layout.Width * 0.5f + dice.Sign() * layout.Width * dice.Uniform(0.3f, 0.5f),
          r.Head.y + dice.Uniform(-3, 2) * m};
      g.MoveTo(to, dice.Frames(0.4f, 1.2f));
      g.Hold(dice.Frames(0, 0.4f));
      g.Release();
      break;
    }
    case RoughKind::Flick: {
      const float angle = dice.Uniform(0, 6.2831853f);
      const float reach = dice.Uniform(2, 6) * m;
      g.MoveTo({r.Head.x + std::cos(angle) * reach, r.Head.y + std::sin(angle) * reach},
               dice.Frames(0.05f, 0.2f));
      g.Release();
      break;
    }
    case RoughKind::LetGoAtOnce:
      g.Release();
      break;
    case RoughKind::AboveCrane: {
      g.MoveTo({r.Root.x + dice.Uniform(-2, 2) * m, r.Root.y + dice.Uniform(1, 3) * m},
               dice.Frames(0.4f, 1.0f));
      g.Hold(dice.Frames(1.0f, 2.0f));
      g.Release();
      break;
    }
    case RoughKind::PressDuringReel: {
      const RoughLayout::PointSpot* p = NearestPoint(layout, drag.Rope);
      const engine::Vector2 to = p ? p->Where : g.At();
      g.MoveTo({to.x, to.y + 0.2f * m}, dice.Frames(0.8f, 1.4f));
      g.Hold(dice.Frames(0.2f, 0.5f));
      g.Release();
      g.Hold(dice.Frames(0.2f, 1.2f));
      g.Press(drag.Rope);
      WanderingDrag(g, layout, r, dice);
      g.Release();
      break;
    }
    case RoughKind::NearMiss: {
      const RoughLayout::PointSpot* p = NearestPoint(layout, drag.Rope);
      const float angle = dice.Uniform(0, 6.2831853f);
      const float miss = dice.Uniform(1.1f, 1.6f) * m;
      const engine::Vector2 at = p ? p->Where : r.Head;
      g.MoveTo({at.x + std::cos(angle) * miss, at.y + std::sin(angle) * miss},
               dice.Frames(0.6f, 1.4f));
      g.Hold(dice.Frames(0.1f, 0.5f));
      g.Release();
      break;
    }
    case RoughKind::TwoRopes: {
      WanderingDrag(g, layout, r, dice);
      g.Release();
      g.Hold(dice.Frames(0, 0.3f));
      const int ropes = static_cast<int>(layout.Ropes.size());
      const int other = ropes > 1 ? (drag.Rope + 1 + dice.Below(ropes - 1)) % ropes : drag.Rope;
      g.StartAt(other);
      g.Press(other);
      WanderingDrag(g, layout, layout.Ropes[static_cast<std::size_t>(other)], dice);
      g.Release();
      break;
    }
  }
  // Long enough for a reel-in and a carry to the boat, or a wind-back to settle.
  drag.TailFrames = 4 * kFps;
}

engine::SceneObject* RopeHead(engine::Scene& scene, const std::string& ropePath) {
  engine::SceneObject* rope = scene.FindObject(ropePath);
  const auto* handler = rope ? rope->GetComponent<game::RopeHandler>() : nullptr;
  game::HeadHandler* head = handler ? handler->Head() : nullptr;
  return head ? &head->GetSceneObject() : nullptr;
}

}  // namespace

const char* RoughKindName(RoughKind kind) {
  switch (kind) {
    case RoughKind::DeepPull:
      return "deep pull";
    case RoughKind::SideDrag:
      return "side drag";
    case RoughKind::Flick:
      return "flick";
    case RoughKind::LetGoAtOnce:
      return "let go at once";
    case RoughKind::AboveCrane:
      return "held above the crane";
    case RoughKind::PressDuringReel:
      return "pressed during a reel";
    case RoughKind::NearMiss:
      return "near miss";
    case RoughKind::TwoRopes:
      return "two ropes";
  }
  return "drag";
}

std::string RoughDrag::Label() const {
  return RopePath + " " + RoughKindName(Kind) + " " + std::to_string(Number);
}

RoughLayout ReadRoughLayout(engine::Engine& engine) {
  RoughLayout layout;
  if (!engine.HasActiveScene()) {
    return layout;
  }
  engine::Scene& scene = engine.ActiveScene();
  layout.Level = scene.BuildIndex();
  layout.Name = scene.Name();
  layout.Width = static_cast<float>(engine.GetScreen().Width);
  layout.Height = static_cast<float>(engine.GetScreen().Height);
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    return layout;
  }
  layout.PixelsPerMetre = engine::Vector2::Distance(Screen(*camera, {0, 0, 0}),
                                                    Screen(*camera, {kPlaneDepthProbe, 0, 0}));
  layout.WaterY = Screen(*camera, {0, 0, 0}).y;
  for (const game::RopeHandler* rope : scene.ComponentsOfType<game::RopeHandler>()) {
    if (!rope->Head() || !rope->Root() || !rope->IsActiveAndEnabled()) {
      continue;
    }
    layout.Ropes.push_back({rope->GetSceneObject().Path(),
                            Screen(*camera, rope->Head()->GetTransform().Position()),
                            Screen(*camera, rope->Root()->GetTransform().Position()),
                            static_cast<int>(rope->Head()->Type())});
  }
  for (const game::AttachPoint* point : scene.ComponentsOfType<game::AttachPoint>()) {
    if (point->IsActiveAndEnabled()) {
      layout.Points.push_back(
          {Screen(*camera, point->GetTransform().Position()), static_cast<int>(point->Type())});
    }
  }
  return layout;
}

std::vector<RoughDrag> MakeRoughDrags(const RoughLayout& layout, std::uint64_t seed, int count) {
  std::vector<RoughDrag> drags;
  for (std::size_t rope = 0; rope < layout.Ropes.size(); ++rope) {
    // Each rope starts the round of kinds somewhere of its own, so eight drags try all eight.
    const auto first =
        static_cast<int>(Mix(seed, static_cast<std::uint64_t>(layout.Level), rope, 0) % kKinds);
    for (int k = 1; k <= count; ++k) {
      RoughDrag drag;
      drag.Kind = static_cast<RoughKind>((first + k - 1) % kKinds);
      drag.Level = layout.Level;
      drag.Rope = static_cast<int>(rope);
      drag.Number = k;
      drag.RopePath = layout.Ropes[rope].Path;
      Dice dice(
          Mix(seed, static_cast<std::uint64_t>(layout.Level), rope, static_cast<std::uint64_t>(k)));
      Draw(layout, drag, dice);
      drags.push_back(std::move(drag));
    }
  }
  return drags;
}

bool PlayRoughDrag(engine::Engine& engine, const RoughDrag& drag,
                   const std::function<void()>& afterFrame) {
  engine.GetPreferences().DeleteAll();
  if (!engine.LoadSceneNow(drag.Level)) {
    return false;
  }
  engine::Input& input = engine.GetInput();
  const engine::Vector2 centre{engine.GetScreen().Width * 0.5f, engine.GetScreen().Height * 0.5f};
  auto frames = [&](int n, bool watched) {
    for (int i = 0; i < n; ++i) {
      engine.Step(kStep);
      if (watched && afterFrame) {
        afterFrame();
      }
    }
  };
  // The start menu wants a tap; then a moment of play before the finger comes down.
  frames(30, false);
  input.QueuePointerDown(centre);
  frames(1, false);
  input.QueuePointerUp(centre);
  frames(30, false);

  const float width = static_cast<float>(engine.GetScreen().Width);
  const float height = static_cast<float>(engine.GetScreen().Height);
  auto inside = [&](engine::Vector2 p) {
    return engine::Vector2{std::clamp(p.x, 1.0f, width - 1.0f),
                           std::clamp(p.y, 1.0f, height - 1.0f)};
  };
  engine::Vector2 finger = centre;
  for (const RoughMove& move : drag.Moves) {
    engine::Vector2 target = move.Target;
    if (move.Action == RoughMove::Act::Press && !move.OnHead.empty() && engine.HasActiveScene()) {
      const engine::Camera* camera = engine::Camera::Main();
      if (const engine::SceneObject* head = RopeHead(engine.ActiveScene(), move.OnHead);
          head && camera) {
        target = Screen(*camera, head->Position());
      }
    }
    target = inside(target);
    switch (move.Action) {
      case RoughMove::Act::Press:
        finger = target;
        input.QueuePointerDown(finger);
        frames(1, true);
        break;
      case RoughMove::Act::Release:
        input.QueuePointerUp(finger);
        frames(1, true);
        break;
      case RoughMove::Act::Move: {
        const engine::Vector2 from = finger;
        for (int f = 1; f <= move.Frames; ++f) {
          finger = engine::Vector2::Lerp(from, target, static_cast<float>(f) / move.Frames);
          input.QueuePointerMove(finger);
          frames(1, true);
        }
        break;
      }
    }
  }
  frames(drag.TailFrames, true);
  return true;
}

int RunRoughPlay(engine::Engine& engine, int scenes, const RoughOptions& options) {
  int inside = 0, total = 0;
  float worstHead = -1;
  std::string worstWhere = "none";
  MotionProbe probe;
  const int first = options.Level >= 0 ? options.Level : 1;  // 0, the loader, has no rope
  const int last = options.Level >= 0 ? options.Level : scenes - 1;
  for (int level = first; level <= last; ++level) {
    engine.GetPreferences().DeleteAll();
    if (!engine.LoadSceneNow(level)) {
      std::printf("rough: level %d does not load\n", level);
      ++total;
      continue;
    }
    engine.Step(kStep);
    const RoughLayout layout = ReadRoughLayout(engine);
    for (const RoughDrag& drag : MakeRoughDrags(layout, options.Seed, options.Drags)) {
      const std::string where =
          "level " + std::to_string(level) + " \"" + layout.Name + "\", " + drag.Label();
      std::printf("rough: %s\n", where.c_str());
      probe.Reset();
      ++total;
      if (!PlayRoughDrag(engine, drag, [&] { probe.Sample(engine); })) {
        std::printf("  result: FAILED: the level did not start\n");
        continue;
      }
      const MotionFigures& f = probe.Figures();
      std::printf("  %s\n", MotionLine(f).c_str());
      const std::string broken = LimitsBroken(f, options.Limits);
      if (broken.empty()) {
        ++inside;
      } else {
        std::printf("  outside the limits: %s\n", broken.c_str());
      }
      if (f.HeadPeak > worstHead) {
        worstHead = f.HeadPeak;
        worstWhere = where;
      }
    }
  }
  std::printf("rough play: %d of %d drags inside the limits; worst head %.2f m/s (%s)\n", inside,
              total, std::max(worstHead, 0.0f), worstWhere.c_str());
  return inside == total ? 0 : 1;
}

}  // namespace app
