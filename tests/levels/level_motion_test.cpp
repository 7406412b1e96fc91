// How the shipped levels look in motion, measured on the running simulation while each demo track
// plays (and 2.5 s past its end): what a player would see as wrong, in figures.
// - after a kill the swimmer and the shark are back in the water within a second;
// - a swimmer being reeled or carried stays within 60 degrees of upright;
// - a load (a stone, a log) never shows through the crane's post, and stays in view;
// - a lifted stone hangs below its hook with rope showing, and never pushes into a lifebuoy;
// - a gate's rope or board does not sweep a lifebuoy head along;
// - a shark never swims faster than the eye follows (12 m/s).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/ragdoll_controller.h"
#include "platform/core/camera.h"
#include "platform/demo/demo_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/sdk/game_settings.h"
#include "project/attachments/gate_attach.h"
#include "project/attachments/object_attach.h"
#include "project/configs/on_attach_rope.h"
#include "project/core/game_core.h"
#include "project/katushka/rope_handler.h"
#include "project/pacient/pacient.h"
#include "project/register_all_types.h"
#include "project/sharks/shark.h"
#include "template/di/mono_di.h"
#include "template/signal/signal_bus.h"
#include "template/ui/finish_level_handler.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using State = game::Data::KatushkaState;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSurface = 0.0f;  // every level's water

fs::path LevelsFolder() { return BUOYLINE_SOURCE_LEVELS_DIR; }

std::vector<std::string> TrackNames() {
  std::vector<std::string> names;
  for (const auto& file : fs::directory_iterator(LevelsFolder() / "demos")) {
    names.push_back(file.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A box collider's corners in the play plane's x-y, the object's rotation and scale applied.
std::vector<Vector3> BoxOutline(const engine::BoxCollider& box, int perSide) {
  const engine::SceneObject& o = box.GetSceneObject();
  const Vector3 half = box.Size() * 0.5f;
  std::vector<Vector3> points;
  for (int i = 0; i <= perSide; ++i) {
    for (int j = 0; j <= perSide; ++j) {
      const float u = -1 + 2.0f * static_cast<float>(i) / static_cast<float>(perSide);
      const float v = -1 + 2.0f * static_cast<float>(j) / static_cast<float>(perSide);
      const Vector3 local = box.Center() + Vector3{u * half.x, v * half.y, 0};
      points.push_back(o.Position() + o.Rotation() * Vector3::Scale(local, o.LossyScale()));
    }
  }
  return points;
}

// How deep a sphere reaches into a (rotated) box collider; 0 when apart.
float SphereIntoBox(Vector3 center, float radius, const engine::BoxCollider& box) {
  const engine::SceneObject& o = box.GetSceneObject();
  const Vector3 local = engine::Quaternion::Inverse(o.Rotation()) * (center - o.Position());
  const Vector3 scale = o.LossyScale();
  const Vector3 half = Vector3::Scale(box.Size() * 0.5f, scale);
  const Vector3 c = Vector3::Scale(box.Center(), scale);
  const Vector3 nearest{std::clamp(local.x, c.x - half.x, c.x + half.x),
                        std::clamp(local.y, c.y - half.y, c.y + half.y),
                        std::clamp(local.z, c.z - half.z, c.z + half.z)};
  return std::max(0.0f, radius - Vector3::Distance(local, nearest));
}

float TiltDegrees(const engine::SceneObject& o) {
  const float cosine = std::clamp(Vector3::Dot(o.Up(), Vector3::Up()), -1.0f, 1.0f);
  return std::acos(cosine) * 57.2957795f;
}

// What a track looked like, worst case over its frames.
struct Figures {
  int Frames = 0;
  std::string Outcome;                 // "win", "lose-shark", "lose-tear", "" while none
  float SharkPeak = 0;                 // m/s
  float SharkAboveWaterAfterKill = 0;  // s: longest stretch from 1 s after the kill on
  float BodyAboveWaterAfterKill = 0;   // s: the killed swimmer's, likewise
  float Tilt = 0;                      // deg, a swimmer reeled or carried
  int LoadThroughPost = 0;             // frames a load showed through the crane's post
  int LoadOutOfView = 0;               // frames a load's corner left the view
  bool HeadOverPostAtStart = false;    // a rope head drawn over the post on the first frame
  float StoneIntoLifebuoy = 0;         // m, deepest a hook's load reached into a lifebuoy head
  // m, how far a held stone's middle hangs below its hook (a second after the reel, when it has
  // stopped swinging); infinity when none was held
  float HeldStoneBelowHook = std::numeric_limits<float>::infinity();
  float HeldRopeShowing = std::numeric_limits<float>::infinity();  // m, root to hook, held
  float GateSweep = 0;  // m, farthest a resting lifebuoy head was pushed
};

class LevelPlay : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterAllTypes();
    _loader = std::make_unique<engine::SceneLoader>(LevelsFolder());
    std::string error;
    std::vector<engine::BuildEntry> build;
    ASSERT_TRUE(_loader->ReadBuildList("build.json", build, &error)) << error;
    GetEngine().SetBuildList(build);
    GetEngine().SetSceneBuilder(_loader->MakeBuilder());
    engine::GameSettings::SetFile(LevelsFolder() / "configs" / "game_settings.json");
  }
  void TearDown() override {
    engine::GameSettings::SetFile({});
    EngineTest::TearDown();
  }

  // Plays the shipped track to its end and 2.5 s on, sampling every frame.
  Figures Play(const std::string& name) {
    std::string error;
    std::optional<engine::DemoTrack> track =
        engine::DemoTrack::Load((LevelsFolder() / "demos" / (name + ".json")).string(), &error);
    EXPECT_TRUE(track) << error;
    if (!track) {
      return {};
    }
    return Play(&*track);
  }

  Figures Play(const engine::DemoTrack* track) {
    EXPECT_TRUE(GetEngine().LoadSceneNow(track->Scene));
    framework::MonoDI* root = framework::MonoDI::InstanceIn(GetScene());
    EXPECT_NE(root, nullptr);
    if (!root) {
      return {};
    }
    root->Signal().Sub<game::OnAttachRope>(framework::Callback<game::OnAttachRope>::Closure(
        [this](game::OnAttachRope) { ++_catches; }));
    root->Signal().Sub<framework::FinishLevelHandler::FinishSignal>(
        framework::Callback<framework::FinishLevelHandler::FinishSignal>::Closure(
            [this](framework::FinishLevelHandler::FinishSignal s) {
              if (_f.Outcome.empty()) {
                _f.Outcome = s.IsWin ? "win" : (s.ShowPoints ? "lose-shark" : "lose-tear");
                _finishFrame = _f.Frames;
              }
            }));
    engine::DemoPlayer player(GetEngine(), *track, [this](const std::string& c) {
      if (c == "finish") {
        return !_f.Outcome.empty();
      }
      auto count = [&c](const std::string& prefix) {
        return c.size() > prefix.size() + 1 ? std::stoi(c.substr(prefix.size() + 1)) : 1;
      };
      if (c.rfind("catch", 0) == 0) {
        return _catches >= count("catch");
      }
      if (c.rfind("rescue", 0) == 0) {
        auto* core = GetScene().FindObjectOfType<game::GameCore>();
        return core && static_cast<int>(core->FinishedPacientCount()) >= count("rescue");
      }
      for (const std::string prefix : {"shown:", "hidden:"}) {
        if (c.rfind(prefix, 0) == 0) {
          const engine::SceneObject* o = GetScene().FindObject(c.substr(prefix.size()));
          return (o && o->ActiveInHierarchy()) == (prefix == "shown:");
        }
      }
      ADD_FAILURE() << "a condition this test does not know: " << c;
      return false;
    });
    Start();
    int after = 150;
    while (_f.Frames < 5400 && after > 0) {
      player.QueueFrame();
      GetEngine().Step(kDt);
      ++_f.Frames;
      Sample();
      if (player.Done()) {
        --after;
      }
    }
    EXPECT_FALSE(player.Failed()) << player.Failure();
    if (track->Expect != "any") {
      EXPECT_EQ(_f.Outcome, track->Expect);
    }
    return _f;
  }

 private:
  struct Tracked {
    engine::Ref<engine::SceneObject> Object;
    Vector3 Last;
  };
  struct Swimmer {
    engine::Ref<game::Pacient> Pacient;
    engine::Ref<engine::SceneObject> Body;
    engine::Ref<game::AttachPoint> Point;
    engine::Ref<engine::RagdollController> Ragdoll;
  };

  void Start() {
    engine::Scene& scene = GetScene();
    _post = scene.FindObject("Crane/Post");
    // Found now: a kill takes the lifebuoy, and the body with it, off the patient's object.
    for (game::Pacient* pacient : scene.FindObjectsOfType<game::Pacient>()) {
      auto* animator = pacient->GetSceneObject().GetComponentInChildren<engine::Animator>();
      if (animator && pacient->GetAttachPoint()) {
        _swimmers.push_back(
            {pacient, &animator->GetSceneObject(), pacient->GetAttachPoint(),
             pacient->GetSceneObject().GetComponentInChildren<engine::RagdollController>()});
      }
    }
    for (game::Shark* shark : scene.FindObjectsOfType<game::Shark>()) {
      _sharks.push_back({&shark->GetSceneObject(), shark->GetSceneObject().Position()});
    }
    for (game::RopeHandler* rope : scene.FindObjectsOfType<game::RopeHandler>()) {
      engine::SceneObject& head = rope->Head()->GetSceneObject();
      _heads.push_back({&head, head.Position()});
      if (_post && Overlaps(head.Position(), HeadRadius(head), PostRect())) {
        _f.HeadOverPostAtStart = true;
      }
    }
  }

  static float HeadRadius(const engine::SceneObject& head) {
    const auto* sphere = head.GetComponent<engine::SphereCollider>();
    return sphere ? sphere->Radius() : 0.25f;
  }
  // The post's drawn box in x-y: min and max.
  std::pair<Vector3, Vector3> PostRect() const {
    const Vector3 half = _post->LocalScale() * 0.5f;
    return {_post->Position() - half, _post->Position() + half};
  }
  static bool Inside(Vector3 p, std::pair<Vector3, Vector3> rect, float margin) {
    return p.x > rect.first.x + margin && p.x < rect.second.x - margin &&
           p.y > rect.first.y + margin && p.y < rect.second.y - margin;
  }
  static bool Overlaps(Vector3 center, float radius, std::pair<Vector3, Vector3> rect) {
    return center.x + radius > rect.first.x && center.x - radius < rect.second.x &&
           center.y + radius > rect.first.y && center.y - radius < rect.second.y;
  }

  void Sample() {
    engine::Scene& scene = GetScene();
    const bool killed = _f.Outcome == "lose-shark";
    const bool settling = killed && _f.Frames > _finishFrame + 60;

    bool sharkAbove = false;
    for (Tracked& t : _sharks) {
      if (!t.Object) {
        continue;
      }
      const Vector3 now = t.Object->Position();
      _f.SharkPeak = std::max(_f.SharkPeak, Vector3::Distance(now, t.Last) / kDt);
      t.Last = now;
      sharkAbove = sharkAbove || now.y > kSurface;
    }
    _sharkAbove = settling && sharkAbove ? _sharkAbove + kDt : 0;
    _f.SharkAboveWaterAfterKill = std::max(_f.SharkAboveWaterAfterKill, _sharkAbove);

    bool bodyAbove = false;
    for (const Swimmer& swimmer : _swimmers) {
      if (!swimmer.Pacient || !swimmer.Body || !swimmer.Point) {
        continue;
      }
      const bool dead = swimmer.Ragdoll && swimmer.Ragdoll->State() == engine::RagdollState::Dead;
      if (dead) {
        // Floating as a swimmer floats: the body's middle at the surface, not above it.
        bodyAbove = bodyAbove || swimmer.Body->Position().y > kSurface + 0.15f;
      } else if (!swimmer.Point->IsFree() || swimmer.Pacient->IsFinished) {
        _f.Tilt = std::max(_f.Tilt, TiltDegrees(*swimmer.Body));
      }
    }
    _bodyAbove = settling && bodyAbove ? _bodyAbove + kDt : 0;
    _f.BodyAboveWaterAfterKill = std::max(_f.BodyAboveWaterAfterKill, _bodyAbove);

    const engine::Camera* camera = engine::Camera::Main();
    bool through = false;
    bool outside = false;
    for (game::ObjectAttach* load : scene.FindObjectsOfType<game::ObjectAttach>()) {
      const auto* box = load->GetSceneObject().GetComponent<engine::BoxCollider>();
      if (!box) {
        continue;
      }
      for (const Vector3& p : BoxOutline(*box, 8)) {
        through = through || (_post && Inside(p, PostRect(), 0.02f));
      }
      for (const Vector3& p : BoxOutline(*box, 1)) {
        const Vector3 v = camera ? camera->WorldToViewportPoint(p) : Vector3{0.5f, 0.5f, 1};
        outside = outside || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
      }
    }
    _f.LoadThroughPost += through ? 1 : 0;
    _f.LoadOutOfView += outside ? 1 : 0;

    for (game::RopeHandler* rope : scene.FindObjectsOfType<game::RopeHandler>()) {
      engine::SceneObject& head = rope->Head()->GetSceneObject();
      if (rope->Head()->Type() == game::Data::AttachPointType::Lifebuoy) {
        // A lifebuoy head nobody has touched yet hangs where it was.
        if (rope->State() == State::Idle) {
          for (const Tracked& t : _heads) {
            if (t.Object.Get() == &head && !_touched(head)) {
              _f.GateSweep = std::max(_f.GateSweep, Vector3::Distance(head.Position(), t.Last));
            }
          }
        } else {
          _touchedHeads.push_back(&head);
        }
        for (game::RopeHandler* other : scene.FindObjectsOfType<game::RopeHandler>()) {
          auto* stone = dynamic_cast<game::ObjectAttach*>(other->ActiveAttach());
          const auto* box =
              stone ? stone->GetSceneObject().GetComponent<engine::BoxCollider>() : nullptr;
          if (box && !stone->IsFree()) {
            _f.StoneIntoLifebuoy = std::max(_f.StoneIntoLifebuoy,
                                            SphereIntoBox(head.Position(), HeadRadius(head), *box));
          }
        }
        continue;
      }
      auto* stone = dynamic_cast<game::ObjectAttach*>(rope->ActiveAttach());
      const auto* box =
          stone ? stone->GetSceneObject().GetComponent<engine::BoxCollider>() : nullptr;
      float& held = _heldFor[rope];
      held = box && !stone->IsFree() && rope->State() == State::Attached && !rope->IsReeling()
                 ? held + kDt
                 : 0;
      if (held < 1.0f) {
        continue;  // a load just reeled in may still swing
      }
      const Vector3 centre = stone->GetSceneObject().TransformPoint(box->Center());
      _f.HeldStoneBelowHook = std::min(_f.HeldStoneBelowHook, head.Position().y - centre.y);
      _f.HeldRopeShowing = std::min(
          _f.HeldRopeShowing, rope->Root()->GetSceneObject().Position().y - head.Position().y);
    }
  }

  bool _touched(const engine::SceneObject& head) const {
    return std::find(_touchedHeads.begin(), _touchedHeads.end(), &head) != _touchedHeads.end();
  }

  std::unique_ptr<engine::SceneLoader> _loader;
  Figures _f;
  int _catches = 0;
  int _finishFrame = 0;
  float _sharkAbove = 0;
  float _bodyAbove = 0;
  engine::SceneObject* _post = nullptr;
  std::vector<Swimmer> _swimmers;
  std::map<const game::RopeHandler*, float> _heldFor;
  std::vector<Tracked> _sharks;
  std::vector<Tracked> _heads;
  std::vector<const engine::SceneObject*> _touchedHeads;
};

class LevelMotion : public LevelPlay, public testing::WithParamInterface<std::string> {};

TEST_P(LevelMotion, LooksRightToAPlayer) {
  const Figures f = Play(GetParam());
  std::printf(
      "%-24s shark %.1f m/s, above water after kill %.2f s (body %.2f s), tilt %.0f deg, "
      "through post %d, out of view %d, head over post %d, stone into lifebuoy %.2f m, stone "
      "below hook %.2f m, rope showing %.2f m, gate sweep %.2f m\n",
      GetParam().c_str(), f.SharkPeak, f.SharkAboveWaterAfterKill, f.BodyAboveWaterAfterKill,
      f.Tilt, f.LoadThroughPost, f.LoadOutOfView, f.HeadOverPostAtStart ? 1 : 0,
      f.StoneIntoLifebuoy, f.HeldStoneBelowHook, f.HeldRopeShowing, f.GateSweep);
  EXPECT_LE(f.SharkPeak, 12.0f) << "a shark faster than the eye follows";
  EXPECT_LE(f.SharkAboveWaterAfterKill, 0.0f) << "the shark hangs above the water after its kill";
  EXPECT_LE(f.BodyAboveWaterAfterKill, 0.0f) << "the killed swimmer stays above the water";
  EXPECT_LE(f.Tilt, 60.0f) << "a swimmer reeled or carried far from upright";
  EXPECT_EQ(f.LoadThroughPost, 0) << "a load shows through the crane's post";
  EXPECT_EQ(f.LoadOutOfView, 0) << "a load leaves the view";
  EXPECT_FALSE(f.HeadOverPostAtStart) << "a rope head is drawn over the crane's post";
  EXPECT_LE(f.StoneIntoLifebuoy, 0.05f) << "a hook's load pushes into a lifebuoy";
  EXPECT_GE(f.HeldStoneBelowHook, 0.15f) << "a held stone does not hang below its hook";
  EXPECT_GE(f.HeldRopeShowing, 0.5f) << "a held stone hangs with no rope showing";
  EXPECT_LE(f.GateSweep, 0.2f) << "a resting lifebuoy head was swept along";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelMotion, testing::ValuesIn(TrackNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// A player who drags the gate's hook the long way round, under the lifebuoy hanging beside it,
// then opens the gate: the hook's rope crosses that lifebuoy and must not sweep it along.
TEST_F(LevelPlay, AGateRopeDraggedAcrossALifebuoyLeavesItHanging) {
  using Kind = engine::DemoStep::Kind;
  engine::DemoTrack track;
  track.Name = "gate-rope-across-a-lifebuoy";
  track.Scene = 3;  // the gate's level
  track.Steps = {{Kind::Wait, "", "", 0.5f, {}},
                 {Kind::Tap, "", "", 0, {}},
                 {Kind::Wait, "", "", 0.5f, {}},
                 {Kind::Press, "HookRope/Head", "", 0, {}},
                 {Kind::MoveTo, "LifebuoyRope/Head", "", 1.2f, {0.5f, -0.8f, 0}},
                 {Kind::MoveTo, "LifebuoyRope/Head", "", 0.8f, {-0.5f, 0.9f, 0}},
                 {Kind::MoveTo, "Gate", "", 1.0f, {0, 0.45f, 0}},
                 {Kind::Hold, "", "", 0.6f, {}},
                 {Kind::Release, "", "", 0, {}},
                 {Kind::WaitFor, "", "catch", 3, {}},
                 {Kind::Wait, "", "", 4.0f, {}}};
  const Figures f = Play(&track);
  EXPECT_EQ(f.Outcome, "");
  EXPECT_LE(f.GateSweep, 0.2f) << "m the lifebuoy head was dragged from where it hung";
}

// A hook caught on a gate hangs at the gate's grip: there its head (0.25 m) keeps out of the
// walls the gate rests on, on every level with a gate.
TEST_F(LevelPlay, AHookCaughtOnAGateKeepsOutOfTheWalls) {
  for (const int scene : {3, 11, 14}) {
    ASSERT_TRUE(GetEngine().LoadSceneNow(scene));
    StepFrames(2, 1.0f / 60);
    int gates = 0;
    for (game::GateAttach* gate : GetScene().FindObjectsOfType<game::GateAttach>()) {
      ++gates;
      std::vector<engine::ContactPoint> contacts;
      engine::Physics::ContactSphere(gate->GripPosition(), 0.25f, engine::LayerMask::Everything(),
                                     contacts);
      for (const engine::ContactPoint& c : contacts) {
        const engine::Collider* other = c.OtherCollider.Get();
        if (other && !other->AttachedRigidbody()) {
          EXPECT_GE(c.Separation, -0.05f)
              << "scene " << scene << ": into " << other->GetSceneObject().Path();
        }
      }
    }
    EXPECT_GT(gates, 0) << "scene " << scene;
  }
}

// A stone or log a level lays on rocks rests on them, not in them: once a hook lifts it, it would
// be pushed out of the rock at once.
TEST_F(LevelPlay, EveryLoadStartsOnTheRocksNotInThem) {
  for (int scene = 1; scene <= 15; ++scene) {
    ASSERT_TRUE(GetEngine().LoadSceneNow(scene));
    StepFrames(2, 1.0f / 60);
    for (game::ObjectAttach* load : GetScene().FindObjectsOfType<game::ObjectAttach>()) {
      auto* body = load->GetSceneObject().GetComponent<engine::Rigidbody>();
      if (!body) {
        continue;
      }
      std::vector<engine::ContactPoint> contacts;
      engine::Physics::ContactBody(*body, contacts, 0.0f, true);
      for (const engine::ContactPoint& c : contacts) {
        EXPECT_GE(c.Separation, -0.05f)
            << "scene " << scene << ": " << load->GetSceneObject().Path() << " into "
            << c.OtherCollider->GetSceneObject().Path();
      }
    }
  }
}

// Drags as a new player makes them, not as the demo tracks do: the lifebuoy yanked deep under
// the water and across before it is let go on the swimmer, or flicked onto it at once. Whatever
// the level then does (a rescue, a kill, a miss that winds back), what it shows stays believable.
struct RoughDrag {
  const char* Name;
  int Scene;
  float Seconds;  // of the flick onto the swimmer
  Vector3 Deep;   // where the yank goes first, from the swimmer
};

class RoughPlay : public LevelPlay, public testing::WithParamInterface<RoughDrag> {};

TEST_P(RoughPlay, KeepsKillsInTheWaterAndSwimmersUpright) {
  using Kind = engine::DemoStep::Kind;
  const RoughDrag& drag = GetParam();
  engine::DemoTrack track;
  track.Name = drag.Name;
  track.Scene = drag.Scene;
  track.Expect = "any";
  track.Steps = {{Kind::Wait, "", "", 0.5f, {}},
                 {Kind::Tap, "", "", 0, {}},
                 {Kind::Wait, "", "", 0.2f, {}},
                 {Kind::Press, "LifebuoyRope/Head", "", 0, {}},
                 {Kind::MoveTo, "Pacient/Lifebuoy", "", 0.4f, drag.Deep},
                 {Kind::MoveTo, "Pacient/Lifebuoy", "", drag.Seconds, {0, 0.2f, 0}},
                 {Kind::Release, "", "", 0, {}},
                 {Kind::Wait, "", "", 8.0f, {}}};
  const Figures f = Play(&track);
  EXPECT_LE(f.SharkPeak, 12.0f);
  EXPECT_LE(f.SharkAboveWaterAfterKill, 0.0f);
  EXPECT_LE(f.BodyAboveWaterAfterKill, 0.0f);
  EXPECT_LE(f.Tilt, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, RoughPlay,
    testing::Values(RoughDrag{"shark_deep_and_across", 4, 0.3f, {-2.5f, -2.5f, 0}},
                    RoughDrag{"reef_flick", 5, 0.1f, {1.5f, -1.0f, 0}},
                    RoughDrag{"timing_deep", 9, 0.3f, {2.0f, -3.0f, 0}},
                    RoughDrag{"first_catch_across", 1, 0.2f, {-3.0f, 0.5f, 0}}),
    [](const testing::TestParamInfo<RoughDrag>& param) { return std::string(param.param.Name); });

}  // namespace
