/*
 * Builds the mesh of a sprite or plain colour, whole or partly filled. PopulateMesh fits the rect
 * to the sprite's aspect if asked, then emits one quad for simple or full images, a cropped quad
 * for linear fills, or a triangle fan for radial ones. The fan is worked out in a small box around
 * the fill's centre, set up by MakePie and cut by Exit, and then stretched onto both the rect and
 * the UVs.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// The pie of a radial fill, in a box around its centre (the origin) where
// the fill's quadrants are unit squares.
struct Pie {
    float X0, X1, Y0, Y1; // the box, containing the origin
    float StartDeg;
    float SweepDeg; // signed: negative is clockwise
};

// Follows a ray from the origin to the nearest box wall it faces. In a box from -1 to 1, 30
// degrees gives t = min(1.155, 2) and the point (1, 0.577).
Vector2 Exit(const Pie& pie, float deg) {
    float a = deg * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // The float cosine of 90 degrees is a tiny nonzero number. Where a wall lies at 0, that would
    // make t zero and pull the point into the centre.
    if (std::fabs(dx) < 1e-7f) dx = 0;
    if (std::fabs(dy) < 1e-7f) dy = 0;
    float t = 1e30f;
    if (dx > 0) t = std::min(t, pie.X1 / dx);
    if (dx < 0) t = std::min(t, pie.X0 / dx);
    if (dy > 0) t = std::min(t, pie.Y1 / dy);
    if (dy < 0) t = std::min(t, pie.Y0 / dy);
    return {dx * t, dy * t};
}

Pie MakePie(FillMethod method, int origin, bool clockwise, float amount) {
    float dir = clockwise ? -1.0f : 1.0f;
    // Wraps any origin into 0..3, negatives included: -1 becomes 3 and 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    Pie p{-1, 1, -1, 1, 0, 0};
    if (method == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180};
        p.StartDeg = starts[origin];
        p.SweepDeg = dir * 360.0f * amount;
    } else if (method == FillMethod::Radial180) {
        // Inward normal of the origin edge: bottom up, left right, top down, right left.
        static const float inward[4] = {90, 0, -90, 180};
        float n = inward[origin];
        if (origin == 0) p.Y0 = 0;
        if (origin == 1) p.X0 = 0;
        if (origin == 2) p.Y1 = 0;
        if (origin == 3) p.X1 = 0;
        // The sweep starts along the origin edge, to one side of the inward normal. Bottom,
        // clockwise, at 0.5 runs from 180 to 90 degrees.
        p.StartDeg = clockwise ? n + 90 : n - 90;
        p.SweepDeg = dir * 180.0f * amount;
    } else {
        // Corner: bottom-left, top-left, top-right, bottom-right.
        static const float inward[4] = {45, -45, -135, 135};
        float n = inward[origin];
        p.X0 = (origin == 2 || origin == 3) ? -1.0f : 0.0f;
        p.X1 = (origin == 2 || origin == 3) ? 0.0f : 1.0f;
        p.Y0 = (origin == 1 || origin == 2) ? -1.0f : 0.0f;
        p.Y1 = (origin == 1 || origin == 2) ? 0.0f : 1.0f;
        p.StartDeg = clockwise ? n + 45 : n - 45;
        p.SweepDeg = dir * 90.0f * amount;
    }
    return p;
}

} // namespace

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp unchanged, so a non-finite amount leaves the old value in
    // place.
    if (!std::isfinite(amount)) return;
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->Rect();
    Rect uv = Sprite ? Sprite->UVRect() : Rect(0, 0, 1, 1);
    std::shared_ptr<engine::Texture> tex =
        Sprite ? std::shared_ptr<engine::Texture>(Sprite->Texture()) : nullptr;

    if (PreserveAspect && Sprite && Sprite->Rect().height > 0 && r.height != 0) {
        float spriteAspect = Sprite->Rect().width / Sprite->Rect().height;
        float rectAspect = r.width / r.height;
        Vector2 pivot = rt->Pivot();
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            // The spare space is shared out by the pivot: a 2:1 sprite in a 100x100 rect is 50
            // high and, with pivot 0.5, moves up by 25.
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }

    if (Type == ImageType::Simple || _fillAmount >= 1.0f) {
        mesh.AddQuad(r, uv, Color, tex);
        return;
    }
    if (_fillAmount <= 0.0f) return;

    if (FillMethod == ui::FillMethod::Horizontal || FillMethod == ui::FillMethod::Vertical) {
        bool horizontal = FillMethod == ui::FillMethod::Horizontal;
        bool fromMax = FillOrigin == 1;
        Rect p = r, u = uv;
        if (horizontal) {
            float w = r.width * _fillAmount, uw = uv.width * _fillAmount;
            if (fromMax) {
                // Rect and UVs are cropped by the same share, so the sprite is cut and not
                // squeezed: 0.25 from the right of a 200 wide rect shows its last 50 units.
                p.x = r.xMax() - w;
                u.x = uv.xMax() - uw;
            }
            p.width = w;
            u.width = uw;
        } else {
            float h = r.height * _fillAmount, uh = uv.height * _fillAmount;
            if (fromMax) {
                p.y = r.yMax() - h;
                u.y = uv.yMax() - uh;
            }
            p.height = h;
            u.height = uh;
        }
        mesh.AddQuad(p, u, Color, tex);
        return;
    }

    Pie pie = MakePie(FillMethod, FillOrigin, FillClockwise, _fillAmount);
    // Box space to the rect (and the sprite's UVs) linearly.
    auto map = [&](Vector2 b) {
        float fx = (b.x - pie.X0) / (pie.X1 - pie.X0), fy = (b.y - pie.Y0) / (pie.Y1 - pie.Y0);
        UIVertex v;
        v.Position = {r.x + fx * r.width, r.y + fy * r.height};
        v.UV = {uv.x + fx * uv.width, uv.y + fy * uv.height};
        v.Color = Color;
        return v;
    };
    // Corners of the box by angle from the centre, so the sweep can pass them.
    Vector2 corners[4] = {{pie.X1, pie.Y1}, {pie.X0, pie.Y1}, {pie.X0, pie.Y0}, {pie.X1, pie.Y0}};
    std::vector<UIVertex> fan;
    fan.push_back(map({0, 0}));
    fan.push_back(map(Exit(pie, pie.StartDeg)));
    float lo = std::min(pie.StartDeg, pie.StartDeg + pie.SweepDeg);
    float hi = std::max(pie.StartDeg, pie.StartDeg + pie.SweepDeg);
    struct At {
        float Deg;
        Vector2 P;
    };
    std::vector<At> passed;
    for (const Vector2& c : corners) {
        // A Radial90 box has a corner at the origin, which has no direction and is already the
        // fan's centre.
        if (c.x == 0 && c.y == 0) continue;
        float deg = std::atan2(c.y, c.x) * Mathf::Rad2Deg;
        // atan2 stays within -180..180 but a sweep may leave that range. From -90 to -270, the
        // corner at 135 is met as -225.
        for (float k = -720; k <= 720; k += 360) {
            float d = deg + k;
            // The margin drops corners at the ends of the sweep, where Exit already gives that
            // point, as with Radial90 at 0.5 ending at 45 degrees.
            if (d > lo + 1e-4f && d < hi - 1e-4f) passed.push_back({d, c});
        }
    }
    std::sort(passed.begin(), passed.end(),
              [&](const At& a, const At& b) { return pie.SweepDeg >= 0 ? a.Deg < b.Deg : a.Deg > b.Deg; });
    for (auto& a : passed)
        fan.push_back(map(a.P));
    fan.push_back(map(Exit(pie, pie.StartDeg + pie.SweepDeg)));
    // A full turn leaves the centre inside the polygon: a fan from the centre still covers it.
    if (fan.size() >= 3) {
        UIMeshPart& part = mesh.PartFor(tex);
        // Taken before the insert, since the part may already hold other vertices and the indices
        // must start after them.
        auto base = uint32_t(part.Vertices.size());
        part.Vertices.insert(part.Vertices.end(), fan.begin(), fan.end());
        for (uint32_t i = 1; i + 1 < fan.size(); ++i) {
            part.Indices.push_back(base);
            part.Indices.push_back(base + i);
            part.Indices.push_back(base + i + 1);
        }
    }
}

} // namespace engine::ui
