/*
 * Builds small scenes and checks which component each injected field receives. In takes from the
 * offers that the system root collected, GetChild searches descendants, Get stays on the
 * component's own object and Find searches the active objects of the scene. Fields are filled when
 * the awake batch closes, so the tests can read them right after Build, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "di_fixture.h"
#include "platform/ui/canvas.h"
#include "template/di/camera_handler.h"
#include "template/di/inject_camera_in_canvas.h"
#include "template/di/scene_object_utils.h"

namespace di_test {
namespace {

class FieldFilling : public DiTest {
 protected:
  // Builds with the system root first; `fill` adds the rest before the batch closes.
  template <class F>
  void Build(F&& fill) {
    // Without the batch, an object could wake before fill had added its children or switched it
    // off.
    GetScene().BeginAwakeBatch();
    engine::SceneObject& system = BuildSystemRoot();
    fill(system);
    GetScene().EndAwakeBatch();
  }
};

// Two offers fit _a and the first in hierarchy order wins, so reordering objects in a scene can
// change which service is injected. For _base only a ServiceDerived is on offer, and the field
// stays empty.
TEST_F(FieldFilling, InTakesTheFirstExactTypeOfferInHierarchyOrder) {
  ServiceA* first = nullptr;
  Consumer* consumer = nullptr;
  Build([&](engine::SceneObject& system) {
    engine::SceneObject& services = system.CreateChild("Services");
    first = &services.CreateChild("One").AddComponent<ServiceA>();
    services.CreateChild("Two").AddComponent<ServiceA>();
    system.AddComponent<ServiceDerived>();  // offered, but not of the exact type ServiceBase
    consumer = &GetScene().CreateObject("User").AddComponent<Consumer>();
  });
  EXPECT_EQ(consumer->_a.Get(), first);
  EXPECT_EQ(consumer->_base.Get(), nullptr)
      << "a derived offer does not match a base-typed In field";
}

TEST_F(FieldFilling, AServiceOnAnInactiveObjectIsNotOffered) {
  Consumer* consumer = nullptr;
  Build([&](engine::SceneObject& system) {
    engine::SceneObject& off = system.CreateChild("Off");
    off.AddComponent<ServiceA>();
    // Switched off while the batch is still open, so the object is already inactive when the root
    // collects its offers.
    off.SetActive(false);
    consumer = &GetScene().CreateObject("User").AddComponent<Consumer>();
  });
  EXPECT_EQ(consumer->_a.Get(), nullptr);
}

TEST_F(FieldFilling, OffersAreFixedAtCollection) {
  Consumer* early = nullptr;
  Build([&](engine::SceneObject&) {
    early = &GetScene().CreateObject("Early").AddComponent<Consumer>();
  });
  StepFrames(1);
  // Late is injected during its creation, from the list collected when the batch closed. A list
  // gathered anew for it would contain this service and fill _a.
  GetScene().FindObject("System")->AddComponent<ServiceA>();
  Consumer& late = GetScene().CreateObject("Late").AddComponent<Consumer>();
  EXPECT_EQ(late._a.Get(), nullptr) << "a service added after collection is not offered";
  EXPECT_EQ(early->_a.Get(), nullptr);
}

TEST_F(FieldFilling, GetChildSingleFindsAnInactiveDescendantTheArrayDoesNot) {
  Consumer* consumer = nullptr;
  ConcretePart* hidden = nullptr;
  ConcretePart* shown = nullptr;
  Build([&](engine::SceneObject&) {
    engine::SceneObject& user = GetScene().CreateObject("User");
    // Off is created before On, so the single field meets the inactive part first and takes it,
    // while the array passes over it and holds only the part on On. The two fields of one
    // component can thus disagree.
    engine::SceneObject& off = user.CreateChild("Off");
    hidden = &off.AddComponent<ConcretePart>();
    off.SetActive(false);
    shown = &user.CreateChild("On").AddComponent<ConcretePart>();
    consumer = &user.AddComponent<Consumer>();
  });
  EXPECT_EQ(consumer->_part.Get(), hidden)
      << "abstract-typed GetChild receives the derived part, inactive included";
  ASSERT_EQ(consumer->_parts.size(), 1u);
  EXPECT_EQ(consumer->_parts[0].Get(), shown);
}

TEST_F(FieldFilling, GetLooksOnTheOwnObjectAndFindOnActiveObjectsAnywhere) {
  Consumer* consumer = nullptr;
  ServiceA* active = nullptr;
  std::vector<ServiceA*> own;
  Build([&](engine::SceneObject&) {
    // The inactive service comes first in the scene, so Find has to pass over it to reach the one
    // on Far.
    engine::SceneObject& off = GetScene().CreateObject("Off");
    off.AddComponent<ServiceA>();
    off.SetActive(false);
    active = &GetScene().CreateObject("Far").AddComponent<ServiceA>();
    engine::SceneObject& user = GetScene().CreateObject("User");
    // The camera sits on the child alone, so a search that went below the own object would fill
    // _ownCamera.
    user.CreateChild("Child").AddComponent<engine::Camera>();
    own.push_back(&user.AddComponent<ServiceA>());
    own.push_back(&user.AddComponent<ServiceA>());
    consumer = &user.AddComponent<Consumer>();
  });
  EXPECT_EQ(consumer->_ownCamera.Get(), nullptr) << "Get does not look at children";
  ASSERT_EQ(consumer->_ownAs.size(), 2u);
  EXPECT_EQ(consumer->_ownAs[0].Get(), own[0]);
  EXPECT_EQ(consumer->_ownAs[1].Get(), own[1]);
  EXPECT_EQ(consumer->_findA.Get(), active);
  // Far has one service and User has two, which makes 3; Far comes first because it was created
  // before User.
  ASSERT_EQ(consumer->_findAll.size(), 3u) << "the inactive object's service is not found";
  EXPECT_EQ(consumer->_findAll[0].Get(), active);
}

TEST_F(FieldFilling, ASingleMonoUnderTheSystemRootIsLoggedAndStillOffered) {
  Consumer* consumer = nullptr;
  TheSingle* single = nullptr;
  Build([&](engine::SceneObject& system) {
    // The wrong place is reported as an error but does not withhold the component, so the consumer
    // still gets its reference.
    single = &system.CreateChild("Wrong").AddComponent<TheSingle>();
    consumer = &GetScene().CreateObject("User").AddComponent<Consumer>();
  });
  EXPECT_TRUE(
      engine::Log::Contains(engine::LogLevel::Error, "must not be placed in the system root"));
  EXPECT_EQ(consumer->_single.Get(), single);
}

TEST_F(FieldFilling, ASingleMonoElsewhereIsOfferedUnlessItsObjectIsInactive) {
  Consumer* consumer = nullptr;
  TheSingle* single = nullptr;
  Build([&](engine::SceneObject&) {
    engine::SceneObject& off = GetScene().CreateObject("Off");
    // This inactive one precedes the active one in the scene, so taking the first without a look
    // at its state would give the wrong object.
    off.AddComponent<TheSingle>();
    off.SetActive(false);
    single = &GetScene().CreateObject("Level").CreateChild("Unique").AddComponent<TheSingle>();
    consumer = &GetScene().CreateObject("User").AddComponent<Consumer>();
  });
  EXPECT_EQ(ErrorCount(), 0u);
  EXPECT_EQ(consumer->_single.Get(), single);
}

TEST_F(FieldFilling, TheOfferListEndsWithTheBus) {
  Build([&](engine::SceneObject&) { GetScene().CreateObject("User").AddComponent<Probe>(); });
  const auto& offers = Root()->Offers();
  // The probe sits on a root object of its own and adds no offer.
  ASSERT_EQ(offers.size(), 5u);  // MonoDI, WaitSystem, GameCore, SystemConfigs, bus
  EXPECT_EQ(offers.front().Get(), Root());
  EXPECT_EQ(offers.back().Get(), &Root()->Signal());
}

TEST_F(FieldFilling, SceneObjectUtilsFindWalksRootsInOrderAndSkipsInactiveObjects) {
  engine::SceneObject& a = GetScene().CreateObject("A");
  engine::SceneObject& off = GetScene().CreateObject("Off");
  engine::SceneObject& b = GetScene().CreateObject("B");
  ServiceA* a1 = &a.AddComponent<ServiceA>();
  ServiceA* a2 = &a.CreateChild("Child").AddComponent<ServiceA>();
  // Five services are added in all. The two inactive ones, on a child of A and on the root Off,
  // drop out, which leaves a1, a2 and b1, with the parent before its child.
  a.CreateChild("OffChild").AddComponent<ServiceA>().GetSceneObject().SetActive(false);
  off.AddComponent<ServiceA>();
  off.SetActive(false);
  ServiceA* b1 = &b.AddComponent<ServiceA>();
  EXPECT_EQ(framework::SceneObjectUtils::Find<ServiceA>(), (std::vector<ServiceA*>{a1, a2, b1}));
}

TEST_F(FieldFilling, TheCanvasIsPointedAtTheSceneCamera) {
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  Build([&](engine::SceneObject&) {
    engine::SceneObject& cam = GetScene().CreateObject("Camera");
    camera = &cam.AddComponent<engine::Camera>();
    cam.AddComponent<framework::CameraHandler>();
    engine::SceneObject& ui = GetScene().CreateObject("Canvas");
    canvas = &ui.AddComponent<engine::Canvas>();
    ui.AddComponent<framework::InjectCameraInCanvas>();
  });
  // The canvas gets its camera during the first frame and not when the batch closes, so nothing
  // that runs earlier can count on it.
  EXPECT_EQ(canvas->WorldCamera(), nullptr);
  StepFrames(1);
  EXPECT_EQ(canvas->WorldCamera(), camera);
}

// RegisterTypes does not list this type, so injecting it must end in a logged error that names it.
class Unregistered : public framework::InjectedMono {};

TEST_F(FieldFilling, AnUnregisteredTypeIsLoggedByName) {
  Build([&](engine::SceneObject&) { GetScene().CreateObject("X").AddComponent<Unregistered>(); });
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Unregistered is not registered"));
}

}  // namespace
}  // namespace di_test
