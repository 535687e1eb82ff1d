#pragma once

// GLSL 3.30 core sources of the renderer's programs. Positions arrive in the engine's left-handed
// axes; the projections are left-handed too, so nothing flips Z.
namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;  // Standard (lit) and Unlit surfaces, ambient and fog
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kRainVertex;     // drops made from gl_VertexID, no vertex buffer
extern const char* const kColorFragment;  // a flat colour with fog (rain, skid marks)
extern const char* const kSkidVertex;

}  // namespace engine::shaders
