/*
 * Cuts an outline into convex pieces in four stages: clean the points, reject crossings, clip ears
 * into triangles, then merge neighbours. Each stage relies on the one before: the ear test needs
 * the counter-clockwise order set after cleaning, and merging needs all triangles to wind the same
 * way. Triangles and merged pieces are lists of indices into the cleaned points until the end, so
 * shared corners compare exactly. A failure returns at once with Error set and Pieces empty.
 */
#include "engine/physics2d/internal/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::physics2d {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. For (0,0), (1,0), (0,1) it is 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Each segment's ends must lie strictly on opposite sides of the other. Segments that only touch
// or overlap along a line do not count as crossing.
bool SegmentsCross(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a vertex lying on a
// candidate ear's edge blocks that ear.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<Vector2>& v) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = v[size_t(poly[i])];
        const Vector2& b = v[size_t(poly[(i + 1) % n])];
        const Vector2& c = v[size_t(poly[(i + 2) % n])];
        // The small tolerance lets nearly straight corners pass despite rounding.
        if (Cross(a, b, c) < -1e-7f) return false;
    }
    return true;
}

} // namespace

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& w = p[(i + 1) % p.size()];
        a += u.x * w.y - w.x * u.y;
    }
    return 0.5f * a;
}

Decomposition DecomposeConvex(const std::vector<Vector2>& outline, int maxVertices) {
    Decomposition out;
    // Clean: finite, no repeated points, no collinear middles.
    std::vector<Vector2> v;
    for (const Vector2& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            out.Error = "a point is not finite";
            return out;
        }
        if (v.empty() || (p - v.back()).SqrMagnitude() > 1e-12f) v.push_back(p);
    }
    // An outline that repeats its first point at the end loses the duplicate here.
    while (v.size() > 1 && (v.front() - v.back()).SqrMagnitude() <= 1e-12f)
        v.pop_back();
    for (bool changed = true; changed && v.size() >= 3;) {
        changed = false;
        // After an erase the loop skips the vertex that moved into slot i, and removing one point
        // can straighten its neighbours, so passes repeat until one changes nothing.
        for (size_t i = 0; i < v.size() && v.size() >= 3; ++i) {
            const Vector2& a = v[(i + v.size() - 1) % v.size()];
            const Vector2& c = v[(i + 1) % v.size()];
            if (std::fabs(Cross(a, v[i], c)) <= 1e-9f * std::max(1.0f, (c - a).SqrMagnitude())) {
                v.erase(v.begin() + long(i));
                changed = true;
            }
        }
    }
    if (v.size() < 3) {
        out.Error = "fewer than 3 distinct, non-collinear points";
        return out;
    }
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner, as do the last edge and the first.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) {
                out.Error = "the outline crosses itself";
                return out;
            }
        }
    if (SignedArea(v) < 0) std::reverse(v.begin(), v.end());

    // Ear clipping.
    std::vector<int> idx(n);
    for (size_t i = 0; i < n; ++i)
        idx[i] = int(i);
    std::vector<std::vector<int>> polys;
    size_t guard = 0;
    // Each pass clips one corner or returns, so n vertices take n - 3 passes and leave n - 2
    // triangles.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const Vector2 &a = v[size_t(ia)], &b = v[size_t(ib)], &c = v[size_t(ic)];
            // A reflex or flat corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (int k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(v[size_t(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            out.Error = "the outline could not be triangulated";
            return out;
        }
    }
    polys.push_back(idx);

    // Merge neighbours across shared diagonals while convex and small enough.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t p = 0; p < polys.size() && !merged; ++p) {
            for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
                auto& A = polys[p];
                auto& B = polys[q];
                // The two shared corners are counted once: a quad and a triangle give 4 + 3 - 2 =
                // 5.
                if (int(A.size() + B.size()) - 2 > maxVertices) continue;
                for (size_t i = 0; i < A.size() && !merged; ++i) {
                    int a0 = A[i], a1 = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j) {
                        // Both pieces run counter-clockwise, so they pass along a shared edge in
                        // opposite directions.
                        if (B[j] != a1 || B[(j + 1) % B.size()] != a0) continue;
                        // A from a1 round to a0, then B from a0 round to a1 (exclusive).
                        std::vector<int> m;
                        // With A = {0,1,2} and B = {0,2,3} the shared edge is 2-0: A gives 0,1,2
                        // and B adds 3.
                        for (size_t k = 0; k < A.size(); ++k)
                            m.push_back(A[(i + 1 + k) % A.size()]);
                        for (size_t k = 2; k < B.size(); ++k)
                            m.push_back(B[(j + k) % B.size()]);
                        if (IsConvex(m, v)) {
                            // q is above p, so erasing it leaves A in place. The search then
                            // starts over, since the larger piece may merge again.
                            A = m;
                            polys.erase(polys.begin() + long(q));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    for (auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int k : poly)
            piece.push_back(v[size_t(k)]);
        out.Pieces.push_back(std::move(piece));
    }
    return out;
}

} // namespace engine::physics2d
