#include "app/session/game_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/sdk/game_settings.h"
#include "platform/ui/button.h"
#include "project/configs/on_attach_rope.h"
#include "project/core/game_core.h"
#include "project/register_all_types.h"
#include "template/di/mono_di.h"
#include "template/signal/signal_bus.h"
#include "template/ui/finish_level_handler.h"

namespace app {

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Win:
      return "win";
    case Outcome::LoseShark:
      return "lose-shark";
    case Outcome::LoseTear:
      return "lose-tear";
    case Outcome::None:
      break;
  }
  return "none";
}

// Compares against OutcomeName(), so the spellings exist in one place. "none" and unknown words
// such as "lose" both give None, which Open() uses to reject a track.
Outcome OutcomeFromName(const std::string& name) {
  for (Outcome o : {Outcome::Win, Outcome::LoseShark, Outcome::LoseTear}) {
    if (name == OutcomeName(o)) {
      return o;
    }
  }
  return Outcome::None;
}

const char* ScreenName(Screen s) {
  switch (s) {
    case Screen::Win:
      return "win";
    case Screen::Lose:
      return "lose";
    case Screen::None:
      break;
  }
  return "none";
}

std::filesystem::path FindLevelsFolder(const std::string& overridePath) {
  std::error_code ec;
  // The error_code overload makes an unreadable path count as "no build here" instead of throwing.
  auto holdsBuild = [&](const std::filesystem::path& p) {
    return std::filesystem::exists(p / "build.json", ec);
  };
  // An explicit path and the environment variable are returned without looking for build.json. A
  // mistyped folder thus fails in Open() rather than quietly playing another build. A variable set
  // to an empty string counts as unset.
  if (!overridePath.empty()) {
    return overridePath;
  }
  if (const char* env = std::getenv("BUOYLINE_LEVELS_DIR"); env && *env) {
    return env;
  }
#ifdef BUOYLINE_SOURCE_LEVELS_DIR
  if (holdsBuild(BUOYLINE_SOURCE_LEVELS_DIR)) {
    return BUOYLINE_SOURCE_LEVELS_DIR;
  }
#endif
  // The empty path means nothing was found, and Open() tests for it.
  return holdsBuild("levels") ? std::filesystem::path("levels") : std::filesystem::path();
}

// _loader is built from the member _root, not from the parameter, which has been moved from by
// then. This relies on _root being declared before _loader in the class.
GameSession::GameSession(engine::Engine& engine, std::filesystem::path levelsRoot)
    : _engine(engine), _root(std::move(levelsRoot)), _loader(_root) {}

bool GameSession::Open(std::string& error) {
  std::error_code ec;
  if (_root.empty() || !std::filesystem::exists(_root / "build.json", ec)) {
    error = _root.empty() ? "no levels folder with a build.json (set BUOYLINE_LEVELS_DIR or pass "
                            "--levels DIR)"
                          : "the levels folder " + _root.string() +
                                (ec ? " cannot be read: " + ec.message() : " holds no build.json");
    return false;
  }
  game::RegisterAllTypes();
  engine::GameSettings::SetFile(_root / "configs" / "game_settings.json");
  _settingsProblems = engine::GameSettings::CurrentProblems();  // read once, logged once
  if (!_loader.ReadBuildList("build.json", _build, &error)) {
    return false;
  }
  _engine.SetBuildList(_build);
  _engine.SetSceneBuilder([this](engine::Scene& scene, const engine::BuildEntry& entry) {
    _loadError.clear();
    if (!_loader.Load(scene, entry.Path, &_loadError)) {
      return false;
    }
    if (_everyLevelPrefab.empty() || scene.BuildIndex() < 1) {
      return true;
    }
    return _loader.LoadFromText(scene,
                                "{\"objects\": [{\"prefab\": \"" + _everyLevelPrefab + "\"}]}",
                                _everyLevelPrefab, &_loadError);
  });
  std::vector<std::filesystem::path> files;
  // Stepped with the error code: a folder that cannot be listed gives what was listed, no abort.
  for (std::filesystem::directory_iterator it(_root / "demos", ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() == ".json") {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  // A broken track is a problem of its own file: the others still load, the checker lists it
  // and the runner refuses to start.
  for (const auto& full : files) {
    const std::filesystem::path f = std::filesystem::path("demos") / full.filename();  // as shown
    std::string trackError;
    std::optional<engine::DemoTrack> track = engine::DemoTrack::Load(full.string(), &trackError);
    if (!track) {
      if (auto at = trackError.find(full.string()); at != std::string::npos) {
        trackError.replace(at, full.string().size(), f.string());
      }
    }
    if (!track) {
      _trackProblems.push_back(trackError);
      continue;
    }
    if (track->Scene < 1 || track->Scene >= static_cast<int>(_build.size())) {
      _trackProblems.push_back(f.string() + ": \"scene\": " + std::to_string(track->Scene) +
                               " is not a level of the build (1 to " +
                               std::to_string(_build.size() - 1) + ")");
      continue;
    }
    if (OutcomeFromName(track->Expect) == Outcome::None) {
      _trackProblems.push_back(f.string() + ": \"expect\" must be win, lose-shark or lose-tear");
      continue;
    }
    _tracks.push_back(std::move(*track));
    _trackFiles.push_back(f.string());
  }
  return true;
}

const engine::DemoTrack* GameSession::WinningTrack(int buildIndex) const {
  // A level may have more than one winning track (a tutorial's demonstration, say): the one
  // named "...-win" is the level's own.
  const engine::DemoTrack* any = nullptr;
  for (const auto& t : _tracks) {
    if (t.Scene == buildIndex && t.Expect == "win") {
      // The length is tested first because size() - 4 would wrap around for a shorter name.
      // "level-3-win" has 11 characters and is compared from position 7.
      const bool named = t.Name.size() >= 4 && t.Name.compare(t.Name.size() - 4, 4, "-win") == 0;
      if (named) {
        return &t;
      }
      // Keeps the first unnamed winner in file order as the fallback, while the loop goes on
      // looking for a "-win" track.
      any = any ? any : &t;
    }
  }
  return any;
}

const engine::DemoTrack* GameSession::FindTrack(const std::string& name) const {
  for (const auto& t : _tracks) {
    if (t.Name == name) {
      return &t;
    }
  }
  return nullptr;
}

// Replaces any track still playing. The player asks this session about its "waitFor" names through
// the callback, so it must not outlive the session.
void GameSession::Play(const engine::DemoTrack& track) {
  _player = std::make_unique<engine::DemoPlayer>(
      _engine, track, [this](const std::string& name) { return Condition(name); });
}

void GameSession::BeforeStep() {
  if (_player && !_player->Done()) {
    _player->QueueFrame();
  }
}

float GameSession::SceneTime() const {
  return static_cast<float>(_engine.GetTime().Now() - _sceneStart);
}

// The time is padded to six characters with two decimals, so lines stay aligned: 3.5 s gives "[
// 3.50 s]".
void GameSession::Course(const std::string& text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "  [%6.2f s] ", SceneTime());
  if (OnCourse) {
    OnCourse(stamp + text);
  }
}

// The scene check comes first: the rescue and screen polls compare with stored values, and those
// of the previous scene would hide or invent changes. The load counter is used because a replayed
// level has the same build index as before.
void GameSession::AfterStep() {
  if (_engine.ScenesLoaded() != _observedLoads) {
    _observedLoads = _engine.ScenesLoaded();
    OnSceneStarted();
  }
  CountRescues();
  WatchScreens();
}

void GameSession::OnSceneStarted() {
  engine::Scene& scene = _engine.ActiveScene();
  _sceneStart = _engine.GetTime().Now();
  _outcome = Outcome::None;
  _coins = _catches = _rescues = 0;
  _screen = Screen::None;
  _player.reset();  // a track belongs to the scene it was started in
  if (OnCourse) {
    // The level number comes from stored progress and need not equal the build index.
    int level = _engine.GetPreferences().GetInt("TotalFinishedScenes", 1);
    OnCourse(scene.BuildIndex() >= 1
                 ? "scene " + std::to_string(scene.BuildIndex()) + " \"" + scene.Name() +
                       "\": level " + std::to_string(level) + " starts"
                 : "scene " + std::to_string(scene.BuildIndex()) + " \"" + scene.Name() + "\"");
  }
  // Buttons are hooked before the lookup of the dependency root, so a scene without one still
  // reports its presses.
  for (const auto& object : scene.Roots()) {
    WatchButtons(*object);
  }
  // Without a root there is no signal bus: catches stay at 0 and the outcome stays None for this
  // scene.
  framework::MonoDI* root = framework::MonoDI::InstanceIn(scene);
  if (!root) {
    return;
  }
  framework::SignalBus& bus = root->Signal();
  bus.Sub<game::OnAttachRope>(
      framework::Callback<game::OnAttachRope>::Closure([this](game::OnAttachRope s) {
        ++_catches;
        Course(std::string("catch: ") +
               (s.Type == game::Data::AttachPointType::Lifebuoy ? "lifebuoy" : "hook"));
      }));
  bus.Sub<framework::FinishLevelHandler::FinishSignal>(
      framework::Callback<framework::FinishLevelHandler::FinishSignal>::Closure(
          [this](framework::FinishLevelHandler::FinishSignal s) {
            CountRescues();  // the last patient on the boat comes before the win it brings
            // A lost level carries no explicit cause: ShowPoints set means a shark, unset means a
            // torn rope.
            Outcome o =
                s.IsWin ? Outcome::Win : (s.ShowPoints ? Outcome::LoseShark : Outcome::LoseTear);
            if (o == Outcome::LoseShark) {
              Course("kill: a shark took a patient");
            } else if (o == Outcome::LoseTear) {
              Course("tear: a rope tore under strain");
            }
            // A repeated finish is still reported here, though it no longer changes the outcome or
            // the coins.
            Course(std::string("finish: ") + OutcomeName(o) + ", " +
                   std::to_string(s.AmountOfPoints) + " coins");
            if (_outcome == Outcome::None) {  // the first finish of a scene is the one that counts
              _outcome = o;
              _coins = s.AmountOfPoints;
            }
          }));
}

// Every button of the scene, active or not, reports its clicks to the course.
void GameSession::WatchButtons(engine::SceneObject& object) {
  if (auto* button = object.GetComponent<engine::Button>()) {
    // The path is copied when the listener is added, so a button moved later keeps reporting its
    // original path. Objects created after the scene start are not hooked.
    button->OnClick.AddListener([this, path = object.Path()] { Course("press: " + path); });
  }
  for (const auto& child : object.Children()) {
    WatchButtons(*child);
  }
}

// Reports only changes, so a screen that stays open gives one line. Closing it resets _screen
// without a line. If both views were shown, the win view would take precedence.
void GameSession::WatchScreens() {
  auto* handler = _engine.ActiveScene().FindObjectOfType<framework::FinishLevelHandler>();
  auto shown = [](const framework::FinishView* view) { return view && view->IsShown(); };
  Screen now = !handler                    ? Screen::None
               : shown(handler->Success()) ? Screen::Win
               : shown(handler->Fail())    ? Screen::Lose
                                           : Screen::None;
  if (now != _screen) {
    _screen = now;
    if (now != Screen::None) {
      Course(std::string("screen: ") + ScreenName(now));
    }
  }
}

// Relies on _screen as the last WatchScreens() left it, so it is meant to be asked after
// AfterStep(). Returns the first button that is both enabled and interactable.
std::string GameSession::ScreenControlPath() const {
  auto* handler = _engine.ActiveScene().FindObjectOfType<framework::FinishLevelHandler>();
  framework::FinishView* view = !handler                  ? nullptr
                                : _screen == Screen::Win  ? handler->Success()
                                : _screen == Screen::Lose ? handler->Fail()
                                                          : nullptr;
  if (!view || !view->View()) {
    return {};
  }
  for (engine::Button* button : view->View()->GetComponentsInChildren<engine::Button>(false)) {
    if (button->IsActiveAndEnabled() && button->Interactable) {
      return button->GetSceneObject().Path();
    }
  }
  return {};
}

// Patients the game core has counted on the boat; a killed patient never is.
void GameSession::CountRescues() {
  auto* core = _engine.ActiveScene().FindObjectOfType<game::GameCore>();
  // The count is a running total, so going from 1 to 3 in one step gives a single line with "(3)".
  // Calling this again in the same frame, as happens after a finish signal, adds nothing. Without
  // a game core the count is 0 and nothing is reported.
  const int finished = core ? static_cast<int>(core->FinishedPacientCount()) : 0;
  if (finished > _rescues) {
    _rescues = finished;
    Course("rescue: a patient is on the boat (" + std::to_string(finished) + ")");
  }
}

// rfind(p, 0) == 0 is a prefix test. "shown:UI/Panel" gives "UI/Panel"; a bare "shown:" gives an
// empty path, the same as no match, so KnownCondition() refuses it.
std::string GameSession::ConditionPath(const std::string& name) {
  for (const char* prefix : {"shown:", "hidden:"}) {
    const std::string p(prefix);
    if (name.rfind(p, 0) == 0) {
      return name.substr(p.size());
    }
  }
  return "";
}

bool GameSession::KnownCondition(const std::string& name) {
  if (name == "finish" || name == "screen" || name == "screen:win" || name == "screen:lose") {
    return true;
  }
  if (!ConditionPath(name).empty()) {
    return true;
  }
  for (const char* prefix : {"catch", "rescue"}) {
    const std::string p = prefix;
    if (name == p) {
      return true;
    }
    // A count needs at least one digit and nothing else: "catch:3" passes, "catch:" and "catch:x"
    // do not. "catch:0" passes too and holds from the start of the scene.
    if (name.rfind(p + ":", 0) == 0 && name.size() > p.size() + 1 &&
        name.find_first_not_of("0123456789", p.size() + 1) == std::string::npos) {
      return true;
    }
  }
  return false;
}

bool GameSession::Condition(const std::string& name) const {
  // A bare name means at least one. "catch" ends at position 5, so 1 is wanted; for "catch:3" the
  // colon is skipped and 3 is read from position 6. Further catches keep the condition true.
  auto atLeast = [&](const std::string& prefix, int count) {
    if (name.rfind(prefix, 0) != 0) {
      return false;
    }
    std::size_t at =
        prefix.size() + (name.size() > prefix.size() && name[prefix.size()] == ':' ? 1 : 0);
    int wanted = name.size() > at ? std::atoi(name.c_str() + at) : 1;
    return count >= wanted;
  };
  if (name == "finish") {
    return _outcome != Outcome::None;
  }
  if (name == "screen" || name == "screen:win" || name == "screen:lose") {
    // Position 7 is just past "screen:", so "screen:win" compares "win" with the name of the shown
    // screen.
    return name == "screen" ? _screen != Screen::None : name.substr(7) == ScreenName(_screen);
  }
  // "shown:PATH" / "hidden:PATH": the scene object at PATH is (not) active in the hierarchy;
  // an object that does not exist counts as hidden.
  for (const char* prefix : {"shown:", "hidden:"}) {
    const std::string p(prefix);
    if (name.rfind(p, 0) == 0) {
      const engine::SceneObject* object = _engine.ActiveScene().FindObject(name.substr(p.size()));
      const bool shown = object && object->ActiveInHierarchy();
      return p == "shown:" ? shown : !shown;
    }
  }
  return atLeast("catch", _catches) || atLeast("rescue", _rescues);
}

}  // namespace app
