#pragma once
// Told when it enters and leaves a pool.
namespace framework {

class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual void OnEnterPool() = 0;
  virtual void OnExitPool() = 0;
};

}  // namespace framework
