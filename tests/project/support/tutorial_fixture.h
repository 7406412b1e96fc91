#pragma once
// A level with the tutorial overlay: the level's Tutorial with four world points, and the
// TutorialUi with its view, the hand (Cursor) and the hand's animator on the canvas.
#include "project/tutorial/cursor.h"
#include "project/tutorial/tutorial.h"
#include "project/tutorial/tutorial_ui.h"
#include "tests/project/support/ui_level.h"

namespace tutorial_test {

using engine::Vector3;
using Index = game::TutorialUi::TutorialIndex;

constexpr float kFrame = 1.0f / 60.0f;

class TutorialTest : public ui_level::UiLevelTest {
 protected:
  // `index` None with `withTutorial` false: a level without a Tutorial component.
  void Build(Index index, bool withTutorial = true) {
    BeginLevel();
    for (int i = 0; i < 4; ++i) {
      static const Vector3 kPoints[4] = {{-2, 1, 0}, {0, 3, 0}, {2, 1, 0}, {1, -1, 0}};
      _points[i] = &GetScene().CreateObject("Point" + std::to_string(i + 1));
      _points[i]->SetPosition(kPoints[i]);
    }
    if (withTutorial) {
      _tutorial = &GetScene().CreateObject("LevelTutorial").AddComponent<game::Tutorial>();
      _tutorial->Index = index;
      _tutorial->T1Point1 = _points[0];
      _tutorial->T1Point2 = _points[2];
      _tutorial->T2Point1 = _points[0];
      _tutorial->T2Point2 = _points[1];
      _tutorial->T2Point3 = _points[2];
      _tutorial->T2Point4 = _points[3];
    }
    engine::SceneObject& ui = Canvas().CreateChild("Tutorial");
    _view = &ui.CreateChild("View");
    _view->SetActive(false);
    engine::SceneObject& cursor = AddUi(*_view, "Cursor", {0, 0}, {10, 10});
    _cursor = &cursor.AddComponent<game::Cursor>();
    engine::SceneObject& hand = AddUi(cursor, "Hand", {0, 0}, {120, 150});
    hand.SetActive(false);
    _hand = &hand.AddComponent<engine::Animator>();
    hand.AddComponent<engine::Image>().Sprite = "hand";
    Set(*_cursor, "_animator", _hand);
    _ui = &ui.AddComponent<game::TutorialUi>();
    Set(*_ui, "_cursor", _cursor);
    Set(*_ui, "_view", _view);
    EndLevel();
  }

  Vector3 ScreenOf(int point) const {  // 1-based, as the Tutorial names them
    return _camera()->WorldToScreenPoint(_points[point - 1]->Position());
  }
  Vector3 HandAt() const { return _cursor->GetTransform().Position(); }
  float HandDistanceTo(int point) const { return Vector3::Distance(HandAt(), ScreenOf(point)); }
  bool HandShown() const { return _hand->GetSceneObject().ActiveInHierarchy(); }
  float Click() const { return _hand->GetFloat("Click"); }
  bool Stored(std::string_view key) { return Prefs().GetInt(key, 0) == 1; }
  // Steps until the hand is within `distance` of the screen point; the frames it took, or -1.
  int FramesUntilHandNear(int point, float distance, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (HandDistanceTo(point) <= distance) {
        return i;
      }
      StepFrames(1);
    }
    return -1;
  }

  engine::SceneObject* _points[4] = {};
  game::Tutorial* _tutorial = nullptr;
  engine::SceneObject* _view = nullptr;
  game::Cursor* _cursor = nullptr;
  engine::Animator* _hand = nullptr;
  game::TutorialUi* _ui = nullptr;

 private:
  engine::Camera* _camera() const { return engine::Camera::Main(); }
};

}  // namespace tutorial_test
