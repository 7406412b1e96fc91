#pragma once
// Memory for routines: a coroutine frame and its shared state come and go with every routine a
// component starts, many times a second in play. Blocks are kept per size class and handed out
// again, per thread, so steady play allocates nothing once the routines it starts have run.
#include <cstddef>

namespace engine::detail {

void* AcquireBlock(std::size_t size);
void ReleaseBlock(void* block, std::size_t size) noexcept;

// For std::allocate_shared of what lives beside a routine.
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>& /*other*/) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AcquireBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ReleaseBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecycledAllocator<U>& /*other*/) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
