/*
 * Fits one curve per coordinate, keyed by point index, then walks the input and samples the curves
 * between points that lie far enough apart. Empty input gives an empty result.
 */
#include "game/LineSmoother.h"

#include "engine/math/AnimationCurve.h"

#include <cmath>

std::vector<engine::Vector3> LineSmoother::SmoothLine(const std::vector<engine::Vector3>& inputPoints,
                                                      float segmentSize) {
    std::vector<engine::Vector3> out;
    if (inputPoints.empty()) return out;
    engine::AnimationCurve cx, cy, cz;
    for (size_t i = 0; i < inputPoints.size(); ++i) {
        float t = float(i);
        cx.AddKey(t, inputPoints[i].x);
        cy.AddKey(t, inputPoints[i].y);
        cz.AddKey(t, inputPoints[i].z);
    }
    // A separate pass, because a key's smoothed tangent depends on its neighbours, which must
    // already be present.
    for (int i = 0; i < int(inputPoints.size()); ++i) {
        cx.SmoothTangents(i, 0.0f);
        cy.SmoothTangents(i, 0.0f);
        cz.SmoothTangents(i, 0.0f);
    }
    // A segment size of 0, negative or NaN would ask for endless points: keep the input.
    bool densify = segmentSize > 0.0f && std::isfinite(segmentSize);
    for (size_t i = 0; i < inputPoints.size(); ++i) {
        out.push_back(inputPoints[i]);
        if (!densify || i + 1 >= inputPoints.size()) continue;
        float d = engine::Vector3::Distance(inputPoints[i], inputPoints[i + 1]) / segmentSize;
        // Written as a negated comparison so that NaN is skipped too.
        if (!(d >= 2.0f) || !std::isfinite(d)) continue;
        // Bounded so a tiny segment cannot make millions of points.
        int k = d > 100000.0f ? 100000 : int(d);
        // Both ends are left out because the input points are pushed themselves: d = 4.5 gives k =
        // 4 and samples at i + 0.25, 0.5 and 0.75.
        for (int j = 1; j < k; ++j) {
            float t = float(i) + float(j) / float(k);
            out.emplace_back(cx.Evaluate(t), cy.Evaluate(t), cz.Evaluate(t));
        }
    }
    return out;
}
