#pragma once
// Whether the tests run in a sanitized (unoptimised) build, where a document of a million values
// takes minutes instead of a second: the size tests then use a fraction of their size. Their
// outcome is the same; the time a size costs is measured in bench/, in the optimised build.
namespace testing_support {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

// `size` in an optimised build, a sixteenth of it in a sanitized one.
constexpr int SizeForThisBuild(int size) { return kSanitizedBuild ? size / 16 : size; }

}  // namespace testing_support
