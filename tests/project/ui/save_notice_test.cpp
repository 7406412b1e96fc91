// The notice a player sees while progress cannot be saved: on while the preferences' write
// fails (or a watched store's), in a player's words, and off once saving works again.
#include "project/ui/save_notice.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& root = GetScene().CreateObject("Notice");
    engine::SceneObject& panel = root.CreateChild("Panel");
    _text = &panel.AddComponent<engine::Text>();
    panel.SetActive(false);
    _notice = &root.AddComponent<game::SaveNotice>();
    if (!engine::TypeRegistry::Global().Find("SaveNotice")) {
      engine::TypeRegistry::Global().Register<game::SaveNotice>("SaveNotice");
    }
    // The editor's fields, as a scene file sets them.
    const engine::TypeDescriptor* d = engine::TypeRegistry::Global().FindByType(typeid(*_notice));
    ASSERT_NE(d, nullptr);
    for (const engine::FieldInfo* f : d->AllFields()) {
      if (f->Name == "_view") {
        f->SetReferenceAt(d->FromObject(*_notice), &panel);
      } else if (f->Name == "_text") {
        f->SetReferenceAt(d->FromObject(*_notice), _text);
      }
    }
  }
  bool Shown() { return _text->GetSceneObject().ActiveSelf(); }
  game::SaveNotice* _notice = nullptr;
  engine::Text* _text = nullptr;
};

TEST_F(SaveNoticeTest, ShowsWhileThePreferencesCannotBeSavedAndGoesAfter) {
  StepFrames(2);
  EXPECT_FALSE(Shown());
  const fs::path file = GetEngine().GetPreferences().File();
  fs::create_directories(file);  // a folder in the file's place: every write fails
  GetEngine().GetPreferences().SetInt("PlayerMoney", 22);
  StepFrames(2);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(_text->GetText(), "Progress cannot be saved: the preferences file is a folder");
  fs::remove(file);
  EXPECT_TRUE(GetEngine().GetPreferences().Flush());
  StepFrames(1);
  EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, AWatchedStoresProblemShowsToo) {
  std::string problem;
  _notice->Watch([&problem] { return problem; });
  StepFrames(1);
  EXPECT_FALSE(Shown());
  problem = "Cannot write save file \"save.bin\": No space left on device";
  StepFrames(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(_text->GetText(), "Progress cannot be saved: disk full");
  problem.clear();
  StepFrames(1);
  EXPECT_FALSE(Shown());
}

TEST(SaveNoticeWords, KnownReasonsInAPlayersWords) {
  EXPECT_EQ(game::SaveNotice::PlayerWords("No space left on device"), "disk full");
  EXPECT_EQ(game::SaveNotice::PlayerWords("Read-only file system"), "the storage is read-only");
  EXPECT_EQ(game::SaveNotice::PlayerWords("Permission denied"), "no permission to write");
  EXPECT_EQ(game::SaveNotice::PlayerWords("something new"), "something new");
}

}  // namespace
