/*
 * Checks texture painting from the disc and blend arithmetic up to painters that act through the
 * physics world. A shared fixture builds a white board whose UVs map world positions to texels
 * linearly, so expected texels can be worked out by hand. Tests either write texels directly or
 * place a brush, a sphere or a particle emitter and then advance frames, because the painters act
 * as frames run. Results are read from the working texture, which Clear sets back to the source.
 */
#include "engine/extras/Painting.h"
#include "engine/core/GameObject.h"
#include "engine/extras/BrushPainter.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/extras/PaintableSurface.h"
#include "engine/extras/ParticleHitPainter.h"
#include "engine/extras/PhysicsQueries.h"
#include "engine/extras/SpherePainter.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using heist::testing::EngineTest;

namespace {

const Color32 White(255, 255, 255, 255);
const Color32 Red(255, 0, 0, 255);

class Paint : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics::Install();
        // Physics settings are static, so they are reset here and again in TearDown to keep one
        // test from affecting the next.
        Physics::ResetSettings();
        Painting::Install();
    }
    void TearDown() override {
        Physics::ResetSettings();
        EngineTest::TearDown();
    }
    // A white w x h paintable on a 2 x 2 quad at z = 5 facing -z; uv = ((x + 1) / 2, (y + 1) / 2).
    PaintableTexture* MakeSurface(int w, int h, const char* name = "Board") {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({0, 0, 5});
        std::vector<Vector3> v = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        std::vector<Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        std::vector<int> tris = {0, 1, 2, 0, 2, 3};
        auto mesh = std::make_shared<Mesh>("quad");
        mesh->SetVertices(v);
        mesh->SetUVs(uv);
        mesh->SetTriangles(tris);
        go->AddComponent<MeshFilter>()->SharedMesh = mesh;
        go->AddComponent<MeshRenderer>();
        // The collider gets the same vertices, triangles and UVs as the visible mesh, so a hit at
        // (0.5, 0.5, 5) maps to UV (0.75, 0.75), or texel coordinate 12 on a 16-wide texture.
        auto pm = std::make_shared<PhysicsMesh>();
        pm->Vertices = v;
        pm->Triangles = tris;
        pm->UV = uv;
        go->AddComponent<MeshCollider>()->SetMesh(pm);
        auto* p = go->AddComponent<PaintableTexture>();
        p->SetSourceTexture(std::make_shared<Texture2D>(w, h, White));
        go->AddComponent<PaintableSurface>();
        return p;
    }
    // Counts exact matches, so a texel blended only partway towards c is not included.
    static int CountColor(PaintableTexture& p, Color32 c) {
        int n = 0;
        for (auto& px : p.Working()->GetPixels())
            n += px == c;
        return n;
    }
};

TEST_F(Paint, ADiscCoversTheTexelsWhoseCentresLieWithinTheRadius) {
    // Radius is in texels, and texel i has its centre at i + 0.5. Around (4, 4) the nearest
    // centres lie 0.71 away and the next 1.58, giving 4 texels for r 1 and 4 + 8 = 12 for r 2.
    // From a texel centre the four neighbours are exactly 1 away, so the edge counts as inside. At
    // the corner, r 1.6 reaches (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5) but not (1.5, 1.5) at 2.12.
    struct Case {
        const char* Name;
        Vector2 UV;
        float Radius;
        int Covered;
    } cases[] = {
        {"between four texels, r 1", {0.5f, 0.5f}, 1.0f, 4},
        {"between four texels, r 2", {0.5f, 0.5f}, 2.0f, 12},
        {"on a texel centre, r 1 reaches the four neighbours", {4.5f / 8, 4.5f / 8}, 1.0f, 5},
        {"on a texel centre, r 0.4", {4.5f / 8, 4.5f / 8}, 0.4f, 1},
        {"at a corner, clipped", {0, 0}, 1.6f, 3},
        {"outside", {2, 2}, 1.0f, 0},
    };
    auto* p = MakeSurface(8, 8);
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // PaintDisc returns the number of texels it changed, so red left over from the previous
        // case would lower the count.
        p->Clear();
        EXPECT_EQ(p->PaintDisc(c.UV, c.Radius, Red), c.Covered);
        EXPECT_EQ(CountColor(*p, Red), c.Covered);
        EXPECT_EQ(p->PaintDisc(c.UV, c.Radius, Red), 0) << "painting the same again changes nothing";
    }
    // The half-texel offset gives (0 + 0.5) / 8 = 0.0625 and (7 + 0.5) / 8 = 0.9375.
    EXPECT_EQ(PaintableTexture::TexelToUV(0, 7, 8, 8), Vector2(0.0625f, 0.9375f));
}

TEST_F(Paint, BlendsRoundToTheNearestByte) {
    // White at alpha 127 over black gives 255 * 127 / 255 = 127 per channel, while the opaque
    // target keeps its alpha of 255.
    EXPECT_EQ(PaintableTexture::Blend(Color32(0, 0, 0, 255), Color32(255, 255, 255, 127)),
              Color32(127, 127, 127, 255));
    EXPECT_EQ(PaintableTexture::Blend(Color32(0, 0, 0, 255), Color32(255, 255, 255, 128)),
              Color32(128, 128, 128, 255));
    // A fully opaque source replaces the target, alpha included, even where the target was
    // transparent.
    EXPECT_EQ(PaintableTexture::Blend(Color32(10, 20, 30, 0), Color32(200, 100, 0, 255)),
              Color32(200, 100, 0, 255));
    // A source with alpha 0 leaves all four channels of the target alone.
    EXPECT_EQ(PaintableTexture::Blend(Color32(10, 20, 30, 40), Color32(200, 100, 0, 0)),
              Color32(10, 20, 30, 40));
}

TEST_F(Paint, TheCounterMeasuresMaskedTexelsOnlyAndFromItsFirstFrame) {
    auto* p = MakeSurface(8, 8);
    auto mask = std::make_shared<Texture2D>(8, 8, Color32(0, 0, 0, 0));
    // Only alpha differs from the empty mask, so alpha alone selects what is measured: 4 columns
    // of 8 rows make 32 texels.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            mask->SetPixel(x, y, Color32(0, 0, 0, 200)); // the left half counts
    auto* counter = p->GetGameObject()->AddComponent<ChangeCounter>();
    counter->Paintable = p;
    counter->Mask = mask;
    EXPECT_EQ(counter->ChangedCount(), 0);
    EXPECT_EQ(counter->Ratio(), 0.0f);
    // Columns 0 to 3 fall under the mask, while 5 and 6 and the texel at (6, 6) do not, so 4 of 32
    // count. The paint goes on before the first frame and must still be seen as a change.
    for (int x : {0, 1, 2, 3, 5, 6})
        p->PaintTexel(x, 2, Red);
    p->PaintTexel(6, 6, Red);
    Frame();
    EXPECT_EQ(counter->MaskCount(), 32);
    EXPECT_EQ(counter->ChangedCount(), 4);
    EXPECT_FLOAT_EQ(counter->Ratio(), 4.0f / 32.0f);

    counter->SetEnabled(false);
    p->PaintTexel(0, 0, Red);
    Frame();
    EXPECT_EQ(counter->ChangedCount(), 4) << "switched off, it keeps the last figures";
    // The texel painted while the counter was off is picked up now, taking the count from 4 to 5.
    counter->SetEnabled(true);
    Frame();
    EXPECT_EQ(counter->ChangedCount(), 5);

    p->Clear();
    Frame();
    EXPECT_EQ(counter->ChangedCount(), 0);
}

TEST_F(Paint, TheThresholdIsStrictPerChannel) {
    auto* p = MakeSurface(8, 8);
    auto* counter = p->GetGameObject()->AddComponent<ChangeCounter>();
    counter->Paintable = p;
    p->PaintTexel(0, 0, Color32(247, 255, 255, 255)); // 8 off: not changed
    p->PaintTexel(1, 0, Color32(255, 246, 255, 255)); // 9 off: changed
    // One channel over the limit is enough, whichever it is: here only blue is 9 off.
    p->PaintTexel(2, 0, Color32(255, 255, 246, 255));
    Frame();
    EXPECT_EQ(counter->MaskCount(), 64);
    EXPECT_EQ(counter->ChangedCount(), 2);
    auto empty = std::make_shared<Texture2D>(8, 8, Color32(0, 0, 0, 0));
    counter->Mask = empty;
    // Measuring directly applies the new mask without waiting for a frame.
    counter->Measure();
    EXPECT_EQ(counter->MaskCount(), 0);
    EXPECT_EQ(counter->Ratio(), 0.0f) << "an empty mask gives 0, not a division by zero";
}

TEST_F(Paint, AFastBrushStrokeLeavesNoGaps) {
    auto* p = MakeSurface(64, 64);
    auto* brushGo = GameObject::Create("Brush");
    brushGo->GetTransform()->SetPosition({-0.8f, 0, 0});
    auto* brush = brushGo->AddComponent<BrushPainter>();
    brush->Direction = Vector3::Forward();
    brush->Radius = 2;
    brush->Color = Red;
    // This frame gives the stroke its starting point at the left end; the next one has to fill the
    // whole way from there.
    Frame();
    brushGo->GetTransform()->SetPosition({0.8f, 0, 0}); // 51 texels in one frame
    Frame();
    // Every texel of the row through the middle from x = 7 to 56 is painted.
    for (int x = 7; x <= 56; ++x)
        EXPECT_EQ(p->Working()->GetPixel(x, 32), Red) << "x " << x;
    // The stroke runs from x = 0.1 * 64 = 6.4 to 0.9 * 64 = 57.6. The centres at 2.5 and 61.5 lie
    // 3.9 beyond those ends, outside the radius of 2.
    EXPECT_EQ(p->Working()->GetPixel(2, 32), White);
    EXPECT_EQ(p->Working()->GetPixel(61, 32), White);
}

TEST_F(Paint, ADisabledSurfaceTakesNoPaint) {
    auto* p = MakeSurface(16, 16);
    // Only the surface component is switched off; the collider stays enabled in the brush's path.
    p->GetComponent<PaintableSurface>()->SetEnabled(false);
    auto* brush = GameObject::Create("Brush")->AddComponent<BrushPainter>();
    brush->Direction = Vector3::Forward();
    brush->Color = Red;
    Frames(3);
    EXPECT_EQ(CountColor(*p, Red), 0);
    p->GetComponent<PaintableSurface>()->SetEnabled(true);
    // The brush has not moved since the surface came back, so a resting brush must paint too.
    Frame();
    EXPECT_GT(CountColor(*p, Red), 0);
    // The brush is switched off before the board is cleared, so no frame can paint in between.
    brush->GetGameObject()->SetActive(false);
    p->Clear();
    Frames(2);
    EXPECT_EQ(CountColor(*p, Red), 0) << "an inactive brush paints nothing";
}

TEST_F(Paint, TheSpherePaintsTheSurfaceInsideIt) {
    auto* p = MakeSurface(16, 16);
    auto* sphere = GameObject::Create("Sphere")->AddComponent<SpherePainter>();
    sphere->GetTransform()->SetPosition({0.5f, 0.5f, 5});
    sphere->Radius = 0.25f; // two texels of the 2-unit board
    sphere->Color = Red;
    Frame();
    int n = CountColor(*p, Red);
    // The board has 16 / 2 = 8 texels per unit, so the sphere covers a disc of radius 2 around
    // texel coordinate (12, 12). That is about 12 texels, and the bounds leave room for rounding
    // at the edge.
    EXPECT_GT(n, 8);
    EXPECT_LT(n, 20);
    EXPECT_EQ(p->Working()->GetPixel(12, 12), Red);
    EXPECT_EQ(p->Working()->GetPixel(4, 4), White);
    sphere->GetTransform()->SetPosition({0.5f, 0.5f, 6}); // a unit away from the board
    p->Clear();
    Frame();
    EXPECT_EQ(CountColor(*p, Red), 0);
}

TEST_F(Paint, ClearRestoresTheSourceAndTheMaterialShowsTheWorkingCopy) {
    auto* p = MakeSurface(8, 8);
    p->PaintDisc({0.5f, 0.5f}, 3, Red);
    // Read after the disc is painted, so the later rise can only come from Clear.
    uint32_t v = p->ChangeVersion();
    p->Clear();
    EXPECT_GT(p->ChangeVersion(), v);
    EXPECT_EQ(CountColor(*p, White), 64);
    auto* r = p->GetComponent<MeshRenderer>();
    // The material holds the working texture itself, not a copy.
    EXPECT_EQ(r->Material()->GetTexture("_MainTex"), p->Working());
}

} // namespace

TEST_F(Paint, ParticleHitsPaintInTheColourEachParticleHadWhenItHit) {
    Render::Install();
    PhysicsQueries::Install();
    auto* p = MakeSurface(16, 16);
    auto* go = GameObject::Create("Spray");
    // The object stays inactive while it is configured, so that the emitter and the painter start
    // with all their settings in place.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Shape.Enabled = false; // straight along +z, at the board
    ps->Main.StartSpeed = 8;
    ps->Main.StartLifetime = 10.0f;
    ps->Main.StartColor = ParticleMinMaxGradient(Color::White());
    ps->ColorOverLifetime.Enabled = true;
    // The start colour is white and this turns the particle green. Painting with the start colour
    // would leave the white board unchanged and fail the test.
    ps->ColorOverLifetime.Start = {0, 1, 0, 1};
    ps->ColorOverLifetime.End = {0, 1, 0, 1};
    ps->Emission.RateOverTime = 0;
    ps->Emission.Bursts.push_back({0.0f, 1});
    ps->Collision.Enabled = true;
    // Losing the whole lifetime on the first hit removes the particle, which is why the count
    // below is 0.
    ps->Collision.LifetimeLoss = 1;
    ps->Collision.SendCollisionMessages = true;
    go->AddComponent<ParticleHitPainter>()->Radius = 2;
    go->SetActive(true);
    Frames(48); // 5 units at 8 per second: the 40th step ends exactly on the board
    PhysicsQueries::Uninstall();
    EXPECT_EQ(ps->ParticleCount(), 0) << "the particle hit the board";
    const Color32 Green(0, 255, 0, 255);
    EXPECT_EQ(p->Working()->GetPixel(8, 8), Green);
    EXPECT_GT(CountColor(*p, Green), 4);
    // Each texel is either untouched or fully green, so no other colour or partial blend got in.
    EXPECT_EQ(CountColor(*p, White) + CountColor(*p, Green), 16 * 16);
}
