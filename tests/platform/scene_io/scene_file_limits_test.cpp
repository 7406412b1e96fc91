// Scene files as a designer's folder or a player's device really holds them: folders, FIFOs and
// devices in a file's place, symlink loops, files past their size limit, documents far larger
// than a level, and prefab instances whose mistakes belong to the scene that holds them.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/core.h"
#include "platform/core/file_reading.h"
#include "platform/core/json_document.h"
#include "platform/core/register_core_types.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sanitized_build.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneLoader;

class SceneFileLimits : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterCoreTypes();
    Write("prefabs/box.json", R"({"object": {"name": "Box", "children": [{"name": "Lid"}]}})");
  }
  void Write(const std::string& rel, const std::string& text) {
    const fs::path p = DataDir() / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Loads `rel`; the error, or "" when it loaded.
  std::string Load(const std::string& rel) {
    SceneLoader loader(DataDir());
    std::string error;
    return loader.Load(GetScene(), rel, &error) ? "" : error;
  }
  std::string LoadText(const std::string& text) {
    SceneLoader loader(DataDir());
    std::string error;
    return loader.LoadFromText(GetScene(), text, "big.json", &error) ? "" : error;
  }
};

// Each as a scene, and as a prefab an instance names: the error says what stands there.
TEST_F(SceneFileLimits, WhatIsNotALevelFileIsNamedForWhatItIs) {
  struct Case {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    const char* Says;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder, not a file"},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "is a FIFO, not a file"},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "is a device, not a file"},
      {"loop", [](const fs::path& p) { fs::create_symlink(p, p); },
       "Too many levels of symbolic links"},
      {"huge",
       [](const fs::path& p) {
         std::ofstream(p) << "{}";
         fs::resize_file(p, engine::kMaxSceneFileBytes + 1);  // sparse: costs no disk
       },
       "larger than the limit of 32 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string scene = std::string("scenes/") + c.Name + ".json";
    fs::create_directories(DataDir() / "scenes");
    c.Make(DataDir() / scene);
    EXPECT_EQ(Load(scene).rfind(scene + ": ", 0), 0u) << Load(scene);
    EXPECT_NE(Load(scene).find(c.Says), std::string::npos) << Load(scene);

    const std::string prefab = std::string("prefabs/") + c.Name + ".json";
    fs::create_directories(DataDir() / "prefabs");
    c.Make(DataDir() / prefab);
    Write("scenes/uses.json", R"({"objects": [{"name": "P", "prefab": ")" + prefab + R"("}]})");
    EXPECT_NE(Load("scenes/uses.json").find(c.Says), std::string::npos) << Load("scenes/uses.json");
    EXPECT_TRUE(GetScene().Roots().empty());
  }
  EXPECT_NE(Load("scenes/absent.json").find("scenes/absent.json: cannot be read: no such file"),
            std::string::npos);
  fs::create_directories(DataDir() / "deep");
  const std::string longName = "deep/" + std::string(300, 'n') + ".json";
  EXPECT_NE(Load(longName).find("File name too long"), std::string::npos) << Load(longName);
}

// A mistake in what an instance adds is the scene's, not the prefab's: the instance's own
// component list, child list and keys.
TEST_F(SceneFileLimits, AnInstancesMistakesAreBlamedOnTheSceneThatHoldsIt) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": "B", "prefab": "prefabs/box.json", "components": [5]})",
       "scenes/s.json: B: a component needs a \"type\""},
      {R"({"prefab": "prefabs/box.json", "components": ["x"]})",
       "scenes/s.json: Box: a component needs a \"type\""},
      {R"({"name": "B", "prefab": "prefabs/box.json", "children": [{"name": "Lid", "components": [7]}]})",
       "scenes/s.json: B/Lid: a component needs a \"type\""},
      {R"({"name": "B", "prefab": "prefabs/box.json", "components": 5})",
       "scenes/s.json: B: components: expected an array"},
      {R"({"name": "B", "prefab": "prefabs/box.json", "components": [{"enabled": true}]})",
       "scenes/s.json: B: a component needs a \"type\""},
  };
  for (const auto& [object, expected] : cases) {
    SCOPED_TRACE(object);
    Write("scenes/s.json", std::string(R"({"objects": [)") + object + "]}");
    const std::string error = Load("scenes/s.json");
    EXPECT_EQ(error.rfind(expected, 0), 0u) << "got: " << error;
  }
}

// Far more objects than a level holds: refused by the object limit once the text is read, in
// time linear in its size (a parse callback made this quadratic: 256k objects took 48 s). A
// sanitized build reads 24k, past the limit still.
TEST_F(SceneFileLimits, AQuarterMillionObjectsAreRefusedByTheLimit) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < (testing_support::kSanitizedBuild ? 24 : 256) * 1024; ++i) {
    text += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) + "\"}";
  }
  text += "]}";
  const std::string error = LoadText(text);
  EXPECT_NE(error.find("big.json: (scene): the scene holds more than 20000 objects"),
            std::string::npos)
      << "got: " << error.substr(0, 300);
  EXPECT_TRUE(GetScene().Roots().empty());
}

// The limits of one document, as any reader may set them: each stops the parse where it is
// crossed and names the place.
TEST(JsonDocumentLimits, EachLimitNamesWhereItWasCrossed) {
  engine::JsonLimits limits;
  limits.MaxContainers = 4;
  limits.MaxStringLength = 8;
  const std::pair<const char*, const char*> cases[] = {
      {R"({"a": [{}, {}, {"b": 1}]})",
       "f.json: line 1, column 16: a[2]: more than 4 objects and arrays"},
      {R"({"a": ["12345678", "123456789"]})",
       "f.json: line 1, column 20: a[1]: a text longer than 8 bytes"},
      {R"({"a": {"123456789": 1}})", "f.json: line 1, column 8: a: a key longer than 8 bytes"},
  };
  for (const auto& [text, says] : cases) {
    try {
      engine::ParseJsonDocument(text, "f.json", limits);
      ADD_FAILURE() << text << " was read";
    } catch (const engine::JsonError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(says, 0), 0u) << e.what();
    }
  }
  EXPECT_NO_THROW(engine::ParseJsonDocument(R"({"a": [{}, {"b": "12345678"}]})", "f.json", limits));
}

TEST_F(SceneFileLimits, DocumentsPastTheParsersLimitsStopWhereTheyCrossThem) {
  struct Case {
    std::string Text;
    const char* Says;
  };
  std::vector<Case> cases = {
      {R"({"objects": [{"name": ")" + std::string(300, 'n') + R"("}]})",
       "big.json: (scene): name: a name is at most 256 bytes, this one 300"},
      {R"({"objects": [{"name": ")" + std::string(2u << 20, 'n') + R"("}]})",
       "line 1, column 23: objects[0].name: a text longer than 65536 bytes"},
      {R"({"objects": [{")" + std::string(70000, 'k') + R"(": 1}]})",
       "objects[0]: a key longer than 65536 bytes"},
  };
  if (!testing_support::kSanitizedBuild) {  // a million values take minutes unoptimised
    std::string containers = R"({"objects": [)";
    for (int i = 0; i <= (1 << 20); ++i) {
      containers += i ? ",[]" : "[]";
    }
    cases.push_back({containers + "]}", "objects[1048574]: more than 1048576 objects and arrays"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Says);
    const std::string error = LoadText(c.Text);
    EXPECT_NE(error.find(c.Says), std::string::npos) << "got: " << error.substr(0, 300);
  }
}

}  // namespace
