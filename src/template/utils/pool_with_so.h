#pragma once
// A process-wide pool per element type, split by key object (compared by identity): objects of
// different kinds, described by different keys, wait apart. Main thread only.
#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "template/utils/i_pool_object.h"
#include "template/utils/pool_entry.h"

namespace framework {

template <class Q, class T>
class PoolWithSO {
  static_assert(std::is_base_of_v<IPoolObject, T>, "pooled types implement IPoolObject");

 public:
  struct PoolObj {
    const Q* Id = nullptr;
    std::vector<detail::PoolEntry<T>> List;
  };

  // The oldest waiting object of key `id`, told OnExitPool. With none waiting, `onMissing` is
  // asked first to put one in (through SetInPool). If it puts none, the result is nullptr and an
  // error is logged.
  static T* GetFromPool(const Q* id, const std::function<void()>& onMissing) {
    if (!FindRecord(id) && onMissing) {
      onMissing();
    }
    PoolObj* record = FindRecord(id);
    if (record && !detail::DropGoneHead<T>(record->List) && onMissing) {
      onMissing();
      record = FindRecord(id);  // onMissing may have added records
    }
    if (!record || !detail::DropGoneHead<T>(record->List)) {
      engine::Log::Error(
          "PoolWithSO: nothing in the pool of the requested key, even after onMissing");
      return nullptr;
    }
    T* obj = record->List.front().Object;
    record->List.erase(record->List.begin());
    obj->OnExitPool();
    return obj;
  }

  // Tells `obj` OnEnterPool in every case; keeps one entry per object and key.
  static void SetInPool(const Q* id, T* obj) {
    if (!obj) {
      engine::Log::Error("PoolWithSO: refused to pool an absent object");
      return;
    }
    obj->OnEnterPool();
    PoolObj* record = FindRecord(id);
    if (!record) {
      Records().push_back(PoolObj{id, {detail::PoolEntry<T>::Of(obj)}});
      return;
    }
    if (!detail::Holds<T>(record->List, obj)) {
      record->List.push_back(detail::PoolEntry<T>::Of(obj));
    }
  }

  // Forgets every key and waiting object without telling or destroying them.
  static void ForceClearAll() { Records().clear(); }

 private:
  static PoolObj* FindRecord(const Q* id) {
    for (PoolObj& r : Records()) {
      if (r.Id == id) {
        return &r;
      }
    }
    return nullptr;
  }
  static std::vector<PoolObj>& Records() {
    static std::vector<PoolObj> pool;
    return pool;
  }
};

}  // namespace framework
