#pragma once
// Invariant checks. BUOY_CHECK stays on in every build, optimised ones included: a broken
// invariant means the scene tree, the rope or the save file is already wrong, and going on would
// spread the damage, so it prints where and why and aborts. BUOY_VALIDATE is for checks too
// costly for play (walks over whole structures); it runs only in builds configured with
// -DBUOYLINE_VALIDATE=ON, and otherwise still compiles its condition so it cannot rot.
namespace engine::detail {
[[noreturn]] void CheckFailed(const char* condition, const char* message, const char* file,
                              int line);
}  // namespace engine::detail

#define BUOY_CHECK(cond, message) \
  ((cond) ? (void)0 : ::engine::detail::CheckFailed(#cond, message, __FILE__, __LINE__))

#ifdef BUOYLINE_VALIDATE
#define BUOY_VALIDATE(cond, message) BUOY_CHECK(cond, message)
#else
#define BUOY_VALIDATE(cond, message) ((void)sizeof(!(cond)))
#endif
