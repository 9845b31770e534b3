/*
 * GLSL source text for three program pairs: lit or unlit scene surfaces, a depth-only pass and a
 * sky background. The strings carry no #version line, so that and the INSTANCED, LIT, TEXTURED and
 * SHADOWS defines have to be put ahead of them before compiling. Both scene stages need the same
 * SHADOWS setting, since it decides whether vShadow exists on each side.
 */
#include "engine/render/detail/GlShaders.h"

namespace engine::detail::shaders {

// aModel is a mat4, so it fills attribute locations 4 to 7. The sign() factor undoes the flip that
// a mirrored model puts into the cofactors: scale (-1,1,1) gives diag(1,-1,-1), and times -1 that
// is diag(-1,1,1). vDepth keeps the sign of view-space z, and the fog expects it to grow with
// distance, so uView must have +z pointing forward.
const char* const SceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;
#endif
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec4 uMainTexST;
#ifdef SHADOWS
uniform mat4 uShadowViewProj;
out vec4 vShadow;
#endif
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDepth;
void main() {
#ifdef INSTANCED
    mat4 model = aModel;
#else
    mat4 model = uModel;
#endif
    vec4 world = model * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
#ifdef LIT
    // The cofactor matrix is the inverse transpose times the determinant:
    // right for non-uniform scale, and the fragment stage normalises anyway.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vNormal = cof * aNormal * sign(dot(c0, cross(c1, c2)));
#else
    vNormal = aNormal;
#endif
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    vDepth = (uView * world).z;
#ifdef SHADOWS
    vShadow = uShadowViewProj * world;
#endif
}
)";

// Only light 0 is shadowed, and points outside the shadow map count as lit. uLightDir is the
// direction the light travels, hence the negation, and must be unit length; uLightCount may not
// exceed 4. In the fog, f is the share of surface colour kept: in mode 1 with uFogParams.xy = (10,
// 50), depth 20 gives 30/40 = 0.75. Alpha is left unfogged.
const char* const SceneFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vDepth;
#ifdef SHADOWS
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uReceiveShadows;
#endif
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;

#ifdef SHADOWS
float ShadowTerm() {
    if (uReceiveShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    // Four bilinear comparisons a texel apart: a 4x4 texel PCF footprint.
    float z = p.z - 0.0015;
    vec2 o = vec2(0.5 * uShadowTexel);
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), z));
    lit *= 0.25;
    return mix(1.0, lit, uShadowStrength);
}
#endif

void main() {
#ifdef TEXTURED
    vec4 c = texture(uMainTex, vUV) * uColor * vColor;
#else
    vec4 c = uColor * vColor;
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        float ndl = max(dot(n, -uLightDir[i]), 0.0);
        float sh = 1.0;
#ifdef SHADOWS
        if (i == 0 && ndl > 0.0) sh = ShadowTerm();
#endif
        light += uLightColor[i] * ndl * sh;
    }
    c.rgb = c.rgb * light + uEmission;
#endif
    if (uFogMode > 0) {
        float d = vDepth;
        float f;
        if (uFogMode == 1) f = (uFogParams.y - d) / (uFogParams.y - uFogParams.x);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else { float x = uFogParams.z * d; f = exp(-x * x); }
        c.rgb = mix(uFogColor, c.rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = c;
}
)";

// Has no uModel fallback, so even a single object must supply its matrix through locations 4 to 7.
const char* const DepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

// Writes no colour; the depth value comes from rasterisation alone.
const char* const DepthFragment = R"(
void main() {}
)";

// Needs no vertex attributes, just a draw of three vertices: IDs 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3). With z equal to w the depth is 1.0, so against a buffer cleared to 1.0 the depth
// test must accept equality.
const char* const SkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole viewport, at the far plane.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects each pixel at the near and far planes; their difference is the view ray, whatever the
// camera position. Negating dir.y below the horizon keeps the pow base non-negative, and uExponent
// must be above zero because the base reaches 0 at the horizon.
const char* const SkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform int uCube;
uniform samplerCube uSkyCube;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c;
    if (uCube == 1) {
        c = texture(uSkyCube, dir).rgb;
    } else if (dir.y >= 0.0) {
        c = mix(uHorizon, uTop, pow(dir.y, uExponent));
    } else {
        c = mix(uHorizon, uBottom, pow(-dir.y, uExponent));
    }
    fragColor = vec4(c, 1.0);
}
)";

} // namespace engine::detail::shaders
