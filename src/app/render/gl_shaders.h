#pragma once
// Shader bodies (without the version line, see gl_program.cpp).
namespace app::shaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kMeshLitVertex;
extern const char* const kMeshLitFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kWaterLitVertex;
extern const char* const kWaterLitFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kTextVertex;
extern const char* const kTextFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;
}  // namespace app::shaders
