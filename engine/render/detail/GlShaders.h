#pragma once
// GLSL 3.30 core sources of the fixed shaders. The scene shader takes
// #defines: LIT (Lambert plus ambient), INSTANCED (model matrix per
// instance), SHADOWS (the sun's PCF shadow map), TEXTURED (samples _MainTex;
// without it the texture is white).
namespace engine::detail::shaders {

extern const char* const SceneVertex;
extern const char* const SceneFragment;
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;

} // namespace engine::detail::shaders
