#pragma once
// Shared setup for the terrain tests: a terrain on a clean engine, a clip of
// any polygon, and the measures the tests compare (areas, front triangles,
// the edges a block outline should have walls on).
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
#include "minigames/terrain/DestructibleTerrain.h"
#include "minigames/terrain/LaserCutterClippers.h"
#include "minigames/terrain/SafeExplodeClippers.h"
#include "tests/support/EngineTest.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace heist::testing {

namespace TC = MiniGame::TerrainCore;

// Any outline, its box as bounds and the box-against-square overlap test.
class PolygonClip : public TC::IClip {
public:
    explicit PolygonClip(std::vector<engine::Vector2> points) {
        for (const auto& p : points)
            _outline.push_back(TC::VectorEx::ToVector2i(p));
        _box.lowerPoint = _box.upperPoint = points.empty() ? engine::Vector2() : points[0];
        for (const auto& p : points) {
            _box.lowerPoint =
                engine::Vector2(std::min(_box.lowerPoint.x, p.x), std::min(_box.lowerPoint.y, p.y));
            _box.upperPoint =
                engine::Vector2(std::max(_box.upperPoint.x, p.x), std::max(_box.upperPoint.y, p.y));
        }
    }
    static PolygonClip Rect(float x0, float y0, float x1, float y1) {
        return PolygonClip({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
    static PolygonClip Circle(engine::Vector2 centre, float radius, int segments = 10) {
        std::vector<engine::Vector2> points;
        for (const auto& p : TC::CircleOutline(centre, radius, segments))
            points.push_back(TC::VectorEx::ToVector2f(p));
        return PolygonClip(points);
    }
    TC::ClipBounds GetBounds() const override { return _box; }
    std::vector<TC::IntPoint> GetVertices() const override { return _outline; }
    bool CheckBlockOverlapping(const engine::Vector2& p, float size) const override {
        float h = size * 0.5f;
        return _box.lowerPoint.x < p.x + h && _box.upperPoint.x > p.x - h && _box.lowerPoint.y < p.y + h &&
               _box.upperPoint.y > p.y - h;
    }
    const TC::Polygon& Outline() const { return _outline; }

private:
    TC::Polygon _outline;
    TC::ClipBounds _box;
};

// Net area in square units: outers count, holes subtract.
inline double PolygonArea(const std::vector<TC::Polygon>& polygons) {
    double a = 0;
    for (const auto& p : polygons)
        a += ClipperLib::Area(p);
    return a / (double(TC::VectorEx::float2int64) * double(TC::VectorEx::float2int64));
}

// Front triangles: every corner on the front plane (walls reach back to depth).
inline std::vector<std::array<engine::Vector3, 3>> FrontTriangles(const engine::Mesh& mesh) {
    std::vector<std::array<engine::Vector3, 3>> out;
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        std::array<engine::Vector3, 3> tri{v[size_t(t[i])], v[size_t(t[i + 1])], v[size_t(t[i + 2])]};
        if (tri[0].z == 0 && tri[1].z == 0 && tri[2].z == 0) out.push_back(tri);
    }
    return out;
}

// Signed: clockwise (the front's turning) is negative.
inline double SignedArea(const std::array<engine::Vector3, 3>& t) {
    return 0.5 * (double(t[1].x - t[0].x) * double(t[2].y - t[0].y) -
                  double(t[1].y - t[0].y) * double(t[2].x - t[0].x));
}

class TerrainTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics2D::Install();
        engine::Physics2D::ResetSettings();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Physics2D::ResetSettings();
    }

    // A LaserCutter terrain (built on demand) of resX x resY blocks.
    TC::DestructibleTerrain* MakeTerrain(int resX = 10, int resY = 10, float blockSize = 1.0f,
                                         float epsilonPercent = 0.0f, engine::Vector3 position = {}) {
        auto* go = engine::GameObject::Create("Terrain");
        go->GetTransform()->SetPosition(position);
        namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh;
        auto* terrain = go->AddComponent<LC::DestructibleTerrain>();
        terrain->resolutionX = resX;
        terrain->resolutionY = resY;
        terrain->blockSize = blockSize;
        terrain->simplifyEpsilonPercent = epsilonPercent;
        terrain->Initialize();
        return terrain;
    }

    static double TerrainArea(const TC::DestructibleTerrain& t) {
        double a = 0;
        for (const auto& b : t.blocks)
            if (b) a += PolygonArea(b->polygons);
        return a;
    }
};

} // namespace heist::testing
