#pragma once
namespace framework {

// A plain object ticked every frame by a TimeService.
class IUpdater {
 public:
  virtual ~IUpdater() = default;
  virtual void OnUpdate(float deltaTime) = 0;
};

}  // namespace framework
