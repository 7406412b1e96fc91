#pragma once
// A process-wide pool per element type: objects wait in the order they were put in and leave
// oldest first. The pool does not own them (see pool_entry.h). Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "template/utils/i_pool_object.h"
#include "template/utils/pool_entry.h"

namespace framework {

template <class T>
class Pool {
  static_assert(std::is_base_of_v<IPoolObject, T>, "pooled types implement IPoolObject");

 public:
  // The oldest waiting object (told OnExitPool), or, with none waiting, what `onMissing` makes
  // (not told OnExitPool).
  static T* GetFromPool(const std::function<T*()>& onMissing) {
    auto& pool = List();
    if (!detail::DropGoneHead<T>(pool)) {
      if (!onMissing) {
        engine::Log::Error("Pool: empty, and no factory to make a new object");
        return nullptr;
      }
      return onMissing();
    }
    T* obj = pool.front().Object;
    pool.erase(pool.begin());
    obj->OnExitPool();
    return obj;
  }

  // Tells `obj` OnEnterPool in every case; keeps one entry per object.
  static void SetInPool(T* obj) {
    if (!obj) {
      engine::Log::Error("Pool: refused to pool an absent object");
      return;
    }
    obj->OnEnterPool();
    auto& pool = List();
    if (!detail::Holds<T>(pool, obj)) {
      pool.push_back(detail::PoolEntry<T>::Of(obj));
    }
  }

  // Forgets every waiting object without telling or destroying it.
  static void ForceClearAll() { List().clear(); }

  static std::size_t Count() { return List().size(); }

 private:
  static std::vector<detail::PoolEntry<T>>& List() {
    static std::vector<detail::PoolEntry<T>> pool;
    return pool;
  }
};

}  // namespace framework
