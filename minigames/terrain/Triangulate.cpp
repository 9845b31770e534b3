#include "minigames/terrain/Triangulate.h"

#include <algorithm>
#include <numeric>

namespace MiniGame::TerrainCore {

namespace {

float Cross(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Strictly inside triangle a b c of either turning; a point on an edge is outside.
bool StrictlyInside(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                    const engine::Vector3& p) {
    float d1 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    float d2 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float d3 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

class EarClipper {
public:
    EarClipper(const std::vector<engine::Vector3>& vertices, const std::vector<int>& ring,
               std::vector<int>& triangles)
        : _v(vertices), _ring(ring), _out(triangles), _n(int(ring.size())), _removed(ring.size(), false),
          _remaining(_n) {}

    bool Run() {
        if (_n < 3) return _n == 0;
        if (_n == 3) {
            Add(0, 1, 2);
            return true;
        }
        int a = 0, b = 1, c = 2;
        bool ear = false;
        // The plain clipper: 3n + 1 steps at most.
        int budget = 3 * _n;
        do {
            if (Step(a, b, c, ear)) return true;
        } while (budget-- > 0);
        // Clipped on: a full round of the remaining corners with no ear means
        // no step will ever find one, so the likeliest corner is taken.
        int misses = 0;
        for (;;) {
            if (Step(a, b, c, ear)) return true;
            misses = ear ? 0 : misses + 1;
            if (misses <= _remaining) continue;
            if (!ForceCorner()) return false;
            if (_remaining < 3) return true;
            a = First();
            b = Next(a);
            c = Next(b);
            misses = 0;
        }
    }

private:
    const engine::Vector3& P(int i) const { return _v[size_t(_ring[size_t(i)])]; }

    void Add(int a, int b, int c) {
        _out.push_back(_ring[size_t(a)]);
        _out.push_back(_ring[size_t(b)]);
        _out.push_back(_ring[size_t(c)]);
    }

    // The next corner that is still there, looking at most the corner count ahead.
    int Next(int i) const {
        for (int k = 0; k < _n; ++k) {
            i = i + 1 == _n ? 0 : i + 1;
            if (!_removed[size_t(i)]) return i;
        }
        return i;
    }
    int First() const {
        for (int i = 0; i < _n; ++i)
            if (!_removed[size_t(i)]) return i;
        return 0;
    }

    bool IsEar(int a, int b, int c) const {
        const auto &A = P(a), &B = P(b), &C = P(c);
        if (Cross(A, B, C) > 0) return false;
        for (int i = 0; i < _n; ++i) {
            if (_removed[size_t(i)] || i == a || i == b || i == c) continue;
            if (StrictlyInside(A, B, C, P(i))) return false;
        }
        return true;
    }

    // One step of the window a b c; true once the last triangle is in.
    bool Step(int& a, int& b, int& c, bool& ear) {
        ear = IsEar(a, b, c);
        if (ear) {
            Add(a, b, c);
            if (_remaining == 3) return true;
            _removed[size_t(b)] = true;
            --_remaining;
        } else {
            a = b;
        }
        b = c;
        c = Next(c);
        return false;
    }

    // Takes the clockwise corner with the fewest corners inside it (the
    // sharpest of those on a tie); false when every corner turns the wrong way.
    bool ForceCorner() {
        int best = -1, bestInside = 0;
        float bestCross = 0;
        for (int b = 0; b < _n; ++b) {
            if (_removed[size_t(b)]) continue;
            int a = Prev(b), c = Next(b);
            float cross = Cross(P(a), P(b), P(c));
            if (cross > 0) continue;
            int inside = 0;
            for (int i = 0; i < _n; ++i)
                if (!_removed[size_t(i)] && i != a && i != b && i != c &&
                    StrictlyInside(P(a), P(b), P(c), P(i)))
                    ++inside;
            if (best < 0 || inside < bestInside || (inside == bestInside && cross < bestCross)) {
                best = b;
                bestInside = inside;
                bestCross = cross;
            }
        }
        if (best < 0) return false;
        Add(Prev(best), best, Next(best));
        _removed[size_t(best)] = true;
        --_remaining;
        if (_remaining == 3) {
            int a = First(), b = Next(a), c = Next(b);
            if (Cross(P(a), P(b), P(c)) <= 0) Add(a, b, c);
            _remaining = 2;
        }
        return true;
    }
    int Prev(int i) const {
        for (int k = 0; k < _n; ++k) {
            i = i == 0 ? _n - 1 : i - 1;
            if (!_removed[size_t(i)]) return i;
        }
        return i;
    }

    const std::vector<engine::Vector3>& _v;
    const std::vector<int>& _ring;
    std::vector<int>& _out;
    int _n;
    std::vector<bool> _removed;
    int _remaining;
};

int64_t Cross(const IntPoint& o, const IntPoint& a, const IntPoint& b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

bool OnSegment(const IntPoint& p, const IntPoint& a, const IntPoint& b) {
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

// Whether segment p q meets segment a b anywhere but at a shared end point.
bool Blocks(const IntPoint& p, const IntPoint& q, const IntPoint& a, const IntPoint& b) {
    auto same = [](const IntPoint& u, const IntPoint& v) { return u.X == v.X && u.Y == v.Y; };
    int shared = int(same(p, a) || same(p, b)) + int(same(q, a) || same(q, b));
    if (shared == 2) return false; // the same edge, or its duplicate along an earlier bridge
    int64_t d1 = Cross(p, q, a), d2 = Cross(p, q, b), d3 = Cross(a, b, p), d4 = Cross(a, b, q);
    if (shared == 1) {
        // Touching at the shared end only, unless the two run along each other.
        return (d1 == 0 && !same(a, p) && !same(a, q) && OnSegment(a, p, q)) ||
               (d2 == 0 && !same(b, p) && !same(b, q) && OnSegment(b, p, q));
    }
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(a, p, q)) || (d2 == 0 && OnSegment(b, p, q)) ||
           (d3 == 0 && OnSegment(p, a, b)) || (d4 == 0 && OnSegment(q, a, b));
}

bool SeesThrough(const IntPoint& from, const IntPoint& to, const std::vector<Triangulate::RingVertex>& ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
        const IntPoint& a = ring[i].point;
        const IntPoint& b = ring[(i + 1) % ring.size()].point;
        if (Blocks(from, to, a, b)) return false;
    }
    return true;
}

// Whether direction from v to target leaves v into the ring's inside (ring
// turning clockwise, the front face's way): between the outgoing and the
// incoming edge, measured clockwise.
bool InsideCorner(const IntPoint& prev, const IntPoint& v, const IntPoint& next, const IntPoint& target) {
    // Clockwise ring: the inside lies on the right of prev->v and of v->next.
    int64_t turn = Cross(prev, v, next);
    int64_t rightOfIncoming = Cross(prev, v, target);
    int64_t rightOfOutgoing = Cross(v, next, target);
    if (turn <= 0) return rightOfIncoming < 0 && rightOfOutgoing < 0; // convex corner
    return rightOfIncoming < 0 || rightOfOutgoing < 0;                // reflex corner
}

} // namespace

bool Triangulate::Execute(const std::vector<engine::Vector3>& vertices, int begin, int end,
                          std::vector<int>& triangles) {
    if (end - begin < 3) return end <= begin;
    std::vector<int> ring(size_t(end - begin));
    std::iota(ring.begin(), ring.end(), begin);
    return Execute(vertices, ring, triangles);
}

bool Triangulate::Execute(const std::vector<engine::Vector3>& vertices, const std::vector<int>& ring,
                          std::vector<int>& triangles) {
    return EarClipper(vertices, ring, triangles).Run();
}

std::vector<int> Triangulate::BridgeHoles(const std::vector<RingVertex>& outer,
                                          const std::vector<std::vector<RingVertex>>& holes) {
    std::vector<RingVertex> merged = outer;
    std::vector<const std::vector<RingVertex>*> pending;
    for (const auto& h : holes)
        if (h.size() >= 3) pending.push_back(&h);
    auto rightmost = [](const std::vector<RingVertex>& h) {
        size_t best = 0;
        for (size_t i = 1; i < h.size(); ++i)
            if (h[i].point.X > h[best].point.X ||
                (h[i].point.X == h[best].point.X && h[i].point.Y < h[best].point.Y))
                best = i;
        return best;
    };
    std::sort(pending.begin(), pending.end(),
              [&](auto* l, auto* r) { return (*l)[rightmost(*l)].point.X > (*r)[rightmost(*r)].point.X; });

    for (size_t h = 0; h < pending.size(); ++h) {
        const auto& hole = *pending[h];
        size_t mi = rightmost(hole);
        const IntPoint& m = hole[mi].point;
        // Candidates nearest first; the first one the hole vertex sees takes the bridge.
        std::vector<size_t> order(merged.size());
        std::iota(order.begin(), order.end(), size_t(0));
        auto dist2 = [&](size_t i) {
            double dx = double(merged[i].point.X - m.X), dy = double(merged[i].point.Y - m.Y);
            return dx * dx + dy * dy;
        };
        std::sort(order.begin(), order.end(), [&](size_t l, size_t r) { return dist2(l) < dist2(r); });
        size_t chosen = merged.size();
        for (size_t i : order) {
            const IntPoint& v = merged[i].point;
            if (v.X == m.X && v.Y == m.Y) continue;
            const IntPoint& prev = merged[(i + merged.size() - 1) % merged.size()].point;
            const IntPoint& next = merged[(i + 1) % merged.size()].point;
            if (!InsideCorner(prev, v, next, m)) continue;
            if (!SeesThrough(m, v, merged)) continue;
            bool clear = true;
            for (size_t k = h; k < pending.size() && clear; ++k)
                clear = SeesThrough(m, v, *pending[k]);
            if (!clear) continue;
            chosen = i;
            break;
        }
        if (chosen == merged.size()) continue; // no bridge: this hole stays filled rather than torn
        std::vector<RingVertex> next;
        next.reserve(merged.size() + hole.size() + 2);
        next.insert(next.end(), merged.begin(), merged.begin() + long(chosen) + 1);
        for (size_t k = 0; k <= hole.size(); ++k)
            next.push_back(hole[(mi + k) % hole.size()]);
        next.insert(next.end(), merged.begin() + long(chosen), merged.end());
        merged = std::move(next);
    }

    std::vector<int> ring;
    ring.reserve(merged.size());
    for (const auto& v : merged)
        ring.push_back(v.index);
    return ring;
}

} // namespace MiniGame::TerrainCore
