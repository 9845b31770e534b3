/*
 * Thins an outline within a tolerance, then walks the kept points as a closed ring and breaks it
 * wherever two neighbours share a bound. Marking sets flags alone, so the chains are built from
 * the very points that are returned. The caller sets tolerance and bounds before Execute, which
 * changes neither.
 */
#include "minigames/terrain/BlockSimplification.h"

#include <utility>

namespace MiniGame::TerrainCore {

std::optional<Polygon> BlockSimplification::Execute(const Polygon& inPolygon,
                                                    std::vector<EdgeChain>& outEdges) const {
    if (inPolygon.size() < 2) return std::nullopt;
    std::vector<bool> removed(inPolygon.size(), false);
    if (epsilon > 0) MarkRemovable(inPolygon, 0, inPolygon.size() - 1, removed);

    Polygon kept;
    kept.reserve(inPolygon.size());
    std::vector<int> masks;
    masks.reserve(inPolygon.size());
    for (size_t i = 0; i < inPolygon.size(); ++i) {
        if (removed[i]) continue;
        kept.push_back(inPolygon[i]);
        masks.push_back(SideMask(inPolygon[i]));
    }

    // A chain that runs through point 0 is one chain: the walk starts there,
    // so its two halves are joined at the end.
    size_t m = kept.size();
    size_t first = outEdges.size();
    bool firstStartsAtZero = false;
    size_t chainStart = 0;
    EdgeChain chain;
    for (size_t i = 0; i < m; ++i) {
        size_t prev = (i + m - 1) % m;
        // Two neighbours on one bound make a seam edge, which ends the chain. An uncut inner
        // square has masks 9, 5, 6, 10; all its neighbours share a bit, so it yields no chain.
        if (i > 0 && (masks[prev] & masks[i])) {
            if (chain.size() >= 2) {
                if (chainStart == 0) firstStartsAtZero = true;
                outEdges.push_back(std::move(chain));
            }
            chain.clear();
            chainStart = i;
        }
        chain.push_back(VectorEx::ToVector2f(kept[i]));
    }
    // The closing edge back to point 0 is judged here, as the loop skips it. Both indexes exist:
    // the first and last input points are never marked, so m is at least 2.
    if (masks[0] & masks[m - 1]) {
        if (chain.size() >= 2) outEdges.push_back(std::move(chain));
        return kept;
    }
    chain.push_back(VectorEx::ToVector2f(kept[0]));
    // With five points and one seam between 2 and 3, the loop stored 0-1-2 and left 3-4; the join
    // gives 3-4-0-1-2. Without any seam the chain is the whole ring, with point 0 repeated at its
    // end.
    if (firstStartsAtZero) {
        EdgeChain& head = outEdges[first];
        chain.insert(chain.end(), head.begin() + 1, head.end());
        head = std::move(chain);
    } else if (chain.size() >= 2) {
        outEdges.push_back(std::move(chain));
    }
    return kept;
}

int BlockSimplification::SideMask(const IntPoint& p) const {
    int mask = 0;
    if (p.X == lowerBound.X) mask |= 1;
    if (p.X == upperBound.X) mask |= 2;
    if (p.Y == lowerBound.Y) mask |= 4;
    if (p.Y == upperBound.Y) mask |= 8;
    return mask;
}

bool BlockSimplification::WellInside(const IntPoint& p) const {
    // With epsilon 50 and a lower bound of 0, X = 50 must stay while X = 51 may go.
    return p.X - lowerBound.X - epsilon >= 1 && p.Y - lowerBound.Y - epsilon >= 1 &&
           upperBound.X - p.X - epsilon >= 1 && upperBound.Y - p.Y - epsilon >= 1;
}

// Ramer-Douglas-Peucker on the open run a..b, with an explicit stack: a long
// outline must not run the call stack out.
void BlockSimplification::MarkRemovable(const Polygon& points, size_t a, size_t b,
                                        std::vector<bool>& removed) const {
    std::vector<std::pair<size_t, size_t>> pending{{a, b}};
    while (!pending.empty()) {
        auto [first, last] = pending.back();
        pending.pop_back();
        if (last - first <= 1) continue;
        VectorEx::Line line(points[first], points[last]);
        float farthestDistance = 0.0f;
        size_t farthest = first + 1;
        for (size_t i = first + 1; i < last; ++i) {
            float d = line.GetDistance(points[i]);
            if (d > farthestDistance) {
                farthestDistance = d;
                farthest = i;
            }
        }
        // A split point lies strictly between first and last, so both halves are shorter and the
        // loop ends.
        if (farthestDistance <= float(epsilon)) {
            for (size_t i = first + 1; i < last; ++i)
                if (WellInside(points[i])) removed[i] = true;
        } else {
            // Pushed in reverse so the first half is handled first, as a recursion would.
            pending.emplace_back(farthest, last);
            pending.emplace_back(first, farthest);
        }
    }
}

} // namespace MiniGame::TerrainCore
