// The window's input mapping: which SDL events press, move and release the engine's one pointer.
#include "app/desktop/event_mapper.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, bool fromTouch = false) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the fields are written through the member that matches the type.
  // `button` is ignored for motion events.
  if (type == SDL_MOUSEMOTION) {
    // SDL_TOUCH_MOUSEID is the id SDL puts on mouse events it makes up from touches; 0 stands for
    // a real mouse here.
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // SDL gives touch positions as fractions of the window, not pixels: 0.5, 0.5 in a 540x960 window
  // is the same point as the mouse at 270, 480.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// What the game sees in one frame: d = pressed, h = held, u = released, '-' = nothing.
std::string Seen(const engine::Input& input) {
  std::string s;
  s += input.GetPointerDown() ? 'd' : '-';
  s += input.GetPointer() ? 'h' : '-';
  s += input.GetPointerUp() ? 'u' : '-';
  return s;
}

// One row of the table: the outer list of Frames holds frames, the inner one the events that
// arrive before that frame begins, in order.
struct MappingCase {
  const char* Name;
  std::vector<std::vector<SDL_Event>> Frames;
  std::vector<std::string> Expected;  // one per frame
};

class EventMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(EventMapping, DrivesTheOnePrimaryPointer) {
  const MappingCase& c = GetParam();
  app::EventMapper mapper;
  // The window is half the layout in both directions, so the scale is 2 and no bars are left at
  // the sides.
  mapper.Fit().LayoutWidth = 1080;
  mapper.Fit().LayoutHeight = 1920;
  mapper.Fit().WindowWidth = 540;
  mapper.Fit().WindowHeight = 960;
  engine::Input input;
  // The loop indexes Expected by frame, so a row with lists of different lengths must stop here.
  ASSERT_EQ(c.Frames.size(), c.Expected.size());
  for (std::size_t f = 0; f < c.Frames.size(); ++f) {
    for (const SDL_Event& e : c.Frames[f]) {
      EXPECT_TRUE(mapper.Map(e, input));
    }
    // Events are mapped first and the frame begun after, so a press mapped now shows as "dh-" in
    // this frame and as "-h-" in the next if nothing releases it.
    input.BeginFrame();
    EXPECT_EQ(Seen(input), c.Expected[f]) << "frame " << f;
  }
}

// In the rows with two fingers or two devices, whichever pressed first owns the pointer: the
// other's press must not give a second 'd', and its release must leave "-h-". The row of made-up
// mouse events ends with such a press after the finger has lifted, so "---" there cannot come from
// the finger still holding the pointer. The row of later touches changes finger ids from 1 to 2
// and back, so a press must not depend on the first id seen.
const MappingCase kCases[] = {
    {"MousePressHoldRelease",
     {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)},
      {Mouse(SDL_MOUSEMOTION, 120, 100)},
      {Mouse(SDL_MOUSEBUTTONUP, 120, 100)}},
     {"dh-", "-h-", "--u"}},
    {"OtherMouseButtonsDoNothing",
     {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT)},
      {Mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_RIGHT)}},
     {"---", "---"}},
    {"MouseEventsMadeUpFromTouchesAreDropped",
     {{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, 1, true)},
      {Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 270, 480, 1, true)},
      {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, 1, true)}},
     {"dh-", "--u", "---"}},
    {"EveryLaterTouchPressesAgain",
     {{Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f)},
      {Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
      {Finger(SDL_FINGERDOWN, 2, 0.6f, 0.6f)},
      {Finger(SDL_FINGERUP, 2, 0.6f, 0.6f)},
      {Finger(SDL_FINGERDOWN, 1, 0.3f, 0.3f)}},
     {"dh-", "--u", "dh-", "--u", "dh-"}},
    {"ASecondFingerWhileTheFirstIsDownIsIgnored",
     {{Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f)},
      {Finger(SDL_FINGERDOWN, 2, 0.8f, 0.8f)},
      {Finger(SDL_FINGERUP, 2, 0.8f, 0.8f)},
      {Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)}},
     {"dh-", "-h-", "-h-", "--u"}},
    {"ATouchWhileTheMouseIsHeldIsIgnored",
     {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)},
      {Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f)},
      {Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
      {Mouse(SDL_MOUSEBUTTONUP, 100, 100)}},
     {"dh-", "-h-", "-h-", "--u"}},
    {"TheMouseWhileAFingerIsDownIsIgnored",
     {{Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f)},
      {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)},
      {Mouse(SDL_MOUSEBUTTONUP, 100, 100)},
      {Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)}},
     {"dh-", "-h-", "-h-", "--u"}},
};

// GoogleTest builds the test's name from this, so each Name must be unique and free of spaces and
// punctuation: "Window/EventMapping.DrivesTheOnePrimaryPointer/MousePressHoldRelease".
std::string CaseName(const testing::TestParamInfo<MappingCase>& row) { return row.param.Name; }

INSTANTIATE_TEST_SUITE_P(Window, EventMapping, testing::ValuesIn(kCases), CaseName);

TEST(EventMapper, PositionsGoThroughTheLetterboxIntoLayoutPixels) {
  app::EventMapper mapper;
  mapper.Fit().LayoutWidth = 1080;
  mapper.Fit().LayoutHeight = 1920;
  mapper.Fit().WindowWidth = 540;
  mapper.Fit().WindowHeight = 960;
  engine::Input input;
  // Scaled by 2, this is 540, 480 from the top; counted from the bottom of the 1920 layout, y
  // becomes 1920 - 480 = 1440.
  mapper.Map(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240), input);
  input.BeginFrame();
  EXPECT_NEAR(input.PointerPosition().x, 540, 1);
  EXPECT_NEAR(input.PointerPosition().y, 1440, 1) << "screen y runs up from the bottom";
  mapper.Map(Finger(SDL_FINGERMOTION, 0, 0.25f, 0.75f), input);  // not the pointer's finger
  // The window's bottom right corner: x = 540 * 2 = 1080, and y = 1920 - 960 * 2 = 0.
  mapper.Map(Mouse(SDL_MOUSEMOTION, 540, 960), input);
  input.BeginFrame();
  EXPECT_NEAR(input.PointerPosition().x, 1080, 1);
  EXPECT_NEAR(input.PointerPosition().y, 0, 1);
}

TEST(EventMapper, KeysWithoutRepeatsAndQuit) {
  app::EventMapper mapper;
  engine::Input input;
  mapper.Map(Key(SDL_KEYDOWN, SDLK_SPACE), input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Space));
  // The key was not released in between, so this stands for the auto-repeat of a held key:
  // GetKeyDown must drop while GetKey stays true.
  mapper.Map(Key(SDL_KEYDOWN, SDLK_SPACE, true), input);
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::Space)) << "a repeat is not a new press";
  EXPECT_TRUE(input.GetKey(engine::KeyCode::Space));
  mapper.Map(Key(SDL_KEYUP, SDLK_SPACE), input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::Space));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Map's result tells whether to go on: false for a quit, true for the events in the table above.
  EXPECT_FALSE(mapper.Map(quit, input));
}

// Esc and a phone's Back are the same key to the game: the one that closes the settings panel.
TEST(EventMapper, EscapeAndBackAreTheSameKey) {
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    app::EventMapper mapper;
    engine::Input input;
    EXPECT_TRUE(mapper.Map(Key(SDL_KEYDOWN, sym), input)) << "Back does not quit the game";
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Escape)) << sym;
  }
}

// After a new scene the pointer held so far is let go: its release is not mapped, and the next
// press (a finger, or the mouse) is the pointer again.
TEST(EventMapper, LetGoForgetsTheHeldPointer) {
  for (bool touch : {false, true}) {
    app::EventMapper mapper;
    engine::Input input;
    if (touch) {
      mapper.Map(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), input);
    } else {
      mapper.Map(Mouse(SDL_MOUSEBUTTONDOWN, 540, 960), input);
    }
    input.BeginFrame();
    input.OnSceneChanged();
    mapper.LetGo();
    if (touch) {
      mapper.Map(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f), input);
    } else {
      mapper.Map(Mouse(SDL_MOUSEBUTTONUP, 540, 960), input);
    }
    input.BeginFrame();
    EXPECT_FALSE(input.GetPointerUp()) << (touch ? "touch" : "mouse");
    mapper.Map(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown()) << "a new finger is the pointer; " << touch;
  }
}

}  // namespace
