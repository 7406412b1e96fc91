/*
 * Hands out memory blocks in 64-byte size classes and keeps released ones in per-thread free lists
 * for the next request of the same class. A free block stores the list link in its own first
 * bytes, so the lists need no extra memory. Sizes above the largest class, and blocks beyond the
 * limit per class, go straight to the global operators.
 */
#include "platform/core/recycled_blocks.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BUOY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUOY_ASAN 1
#endif
#endif
#ifdef BUOY_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;            // blocks up to 2 KiB are kept
constexpr std::size_t kMostKeptPerClass = 256;  // what a burst of routines leaves stays bounded

struct FreeBlock {
  FreeBlock* Next;
};

// Rounds up to whole grains, counted from zero: 1 to 64 bytes give class 0, 65 gives 1, 2048 gives
// 31. Size 0 would wrap around, so callers pass 1 instead.
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// Kept blocks are poisoned under the address sanitizer (but for their link), so a use after a
// routine's end is still reported.
void Poison(void* block, std::size_t bytes) {
#ifdef BUOY_ASAN
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock),
                            bytes - sizeof(FreeBlock));
#else
  (void)block;
  (void)bytes;
#endif
}

void Unpoison(void* block, std::size_t bytes) {
#ifdef BUOY_ASAN
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

struct Pools {
  std::array<FreeBlock*, kClasses> Heads{};
  std::array<std::size_t, kClasses> Counts{};
  ~Pools() {
    // Runs at thread exit. The link must be read before its block is deleted.
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* b = Heads[c]) {
        Unpoison(b, (c + 1) * kGrain);
        Heads[c] = b->Next;
        ::operator delete(b);
      }
    }
  }
};

Pools& ThreadPools() {
  thread_local Pools pools;
  return pools;
}

}  // namespace

void* AcquireBlock(std::size_t size) {
  const std::size_t c = ClassOf(size == 0 ? 1 : size);
  if (c >= kClasses) {
    return ::operator new(size);
  }
  Pools& pools = ThreadPools();
  if (FreeBlock* b = pools.Heads[c]) {
    pools.Heads[c] = b->Next;
    --pools.Counts[c];
    Unpoison(b, (c + 1) * kGrain);
    return b;
  }
  return ::operator new((c + 1) * kGrain);
}

// The size must be the one passed to AcquireBlock, because the class is worked out from it again
// and not stored in the block.
void ReleaseBlock(void* block, std::size_t size) noexcept {
  if (!block) {
    return;
  }
  const std::size_t c = ClassOf(size == 0 ? 1 : size);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Pools& pools = ThreadPools();
  if (pools.Counts[c] >= kMostKeptPerClass) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->Next = pools.Heads[c];
  pools.Heads[c] = b;
  ++pools.Counts[c];
  Poison(b, (c + 1) * kGrain);
}

}  // namespace engine::detail
