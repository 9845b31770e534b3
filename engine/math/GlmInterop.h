#pragma once
// Conversions to and from GLM for the math sources; not part of the module's
// interface (GLM stays out of the public headers).
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstring>

namespace engine::glm_interop {

inline glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// GLM's constructor takes w first.
inline glm::quat ToGlm(const Quaternion& q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}

inline Quaternion FromGlm(const glm::quat& g) {
    return {g.x, g.y, g.z, g.w};
}

// Same layout (column-major floats) on both sides.
inline glm::mat4 ToGlm(const Matrix4x4& a) {
    glm::mat4 g;
    std::memcpy(&g[0][0], a.m, sizeof a.m);
    return g;
}

inline Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 a;
    std::memcpy(a.m, &g[0][0], sizeof a.m);
    return a;
}

} // namespace engine::glm_interop
