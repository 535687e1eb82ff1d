#pragma once

#include <string>
#include <string_view>

// GLSL 3.30 core sources of the renderer's programs, each without its version line: `source` puts
// that and a variant's defines in front. Positions arrive in the engine's left-handed axes; the
// projections are left-handed too, so nothing flips Z.
namespace engine::shaders {

std::string source(const char* body, std::string_view defines = {});

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;   // Standard (lit) and Unlit surfaces, ambient and fog
extern const char* const kSkyDomeVertex;  // a plain sky in perspective, coloured per vertex
extern const char* const kSkyDomeFragment;
extern const char* const kSkyBelowFragment;
extern const char* const kSkyVertex;  // a sky worked out per pixel over the whole screen
extern const char* const kSkyFragment;
extern const char* const kRainVertex;     // drops made from gl_VertexID, no vertex buffer
extern const char* const kColorFragment;  // a flat colour with fog (rain, skid marks)
extern const char* const kSkidVertex;
extern const char* const kWaterVertex;  // the sea: waves in its normals, the sky reflected
extern const char* const kWaterFragment;
extern const char* const kShadowVertex;  // casters into the sun's depth map
extern const char* const kShadowFragment;
extern const char* const kScreenVertex;       // one triangle over the whole screen
extern const char* const kEdgeBlendFragment;  // edges smoothed after the picture is drawn

}  // namespace engine::shaders
