// Materials: properties by name, defaults, and the per-renderer instance
// made at the first access.
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace heist::testing {
namespace {

// Covers a material on its own and then as a renderer holds it. Alone, it stores values under
// property names, counts its changes, takes its transparency from its kind or an explicit queue,
// and copies by value. On a renderer, SharedMaterial returns whatever is assigned, until the first
// call to Material replaces that with a private copy. The renderer tests therefore depend on the
// order of these calls, and on a frame being run before a destroyed object is freed.
TEST(MaterialProperties, SetAndGetByNameIncludingUnknownNames) {
    Material m(MaterialKind::Lit);
    EXPECT_EQ(m.Color(), Color::White()) << "an unset _Color is white";
    EXPECT_EQ(m.MainTexture(), nullptr);
    m.SetColor("_Color", Color::Red());
    m.SetFloat("_Glossiness", 0.7f);
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", tex);
    m.SetColor("_NoSuchColor", Color::Blue());
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    EXPECT_EQ(m.Color(), Color::Red());
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(m.MainTexture(), tex);
    EXPECT_EQ(m.GetColor("_NoSuchColor"), Color::Blue()) << "unknown names are stored";
    EXPECT_TRUE(m.HasProperty("_NoSuchColor"));
    EXPECT_FALSE(m.HasProperty("_Never"));
    // A missing float reads as 0 without an error, so only HasProperty tells an unset value from a
    // stored 0.
    EXPECT_FLOAT_EQ(m.GetFloat("_Never"), 0.0f);
}

TEST(MaterialProperties, EveryChangeBumpsTheVersion) {
    Material m;
    uint32_t v = m.Version();
    m.SetFloat("_X", 1);
    EXPECT_GT(m.Version(), v);
    // Read again so that the next check measures the texture scale change alone. The tests ask for
    // a larger number, not for steps of exactly 1.
    v = m.Version();
    m.SetMainTextureScale({2, 3});
    EXPECT_GT(m.Version(), v);
    EXPECT_EQ(m.MainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m.MainTextureOffset(), Vector2(0, 0));
}

TEST(MaterialProperties, QueueFollowsTheKind) {
    struct Case {
        MaterialKind Kind;
        bool Transparent;
    } cases[] = {{MaterialKind::Unlit, false},      {MaterialKind::Lit, false},
                 {MaterialKind::Transparent, true}, {MaterialKind::Additive, true},
                 {MaterialKind::Sprite, true},      {MaterialKind::UI, true},
                 {MaterialKind::Particle, true},    {MaterialKind::Skybox, false}};
    for (auto& c : cases) {
        Material m(c.Kind);
        EXPECT_EQ(m.IsTransparent(), c.Transparent) << m.Name;
    }
    Material forced(MaterialKind::Lit);
    // Lit is opaque in the table above, so the transparent result here comes from the queue alone:
    // an explicit queue wins over the kind.
    forced.SetRenderQueue(3000);
    EXPECT_TRUE(forced.IsTransparent());
}

TEST(MaterialProperties, ACopyIsANewMaterialWithTheSameValues) {
    Material a(MaterialKind::Additive, "Glow");
    a.SetColor(Color::Green());
    Material b(a);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(b.Kind(), MaterialKind::Additive);
    EXPECT_EQ(b.Color(), Color::Green());
    // Changing the copy afterwards shows that the two hold separate values; equal colours right
    // after copying would not prove it.
    b.SetColor(Color::Red());
    EXPECT_EQ(a.Color(), Color::Green());
}

using RendererMaterials = NullRenderTest;

TEST_F(RendererMaterials, MaterialCopiesTheSharedOneAtFirstAccess) {
    auto shared = MakeMaterial(MaterialKind::Lit, Color::Red());
    auto* a = MakeMesh("A", PrimitiveType::Cube, {}, shared);
    auto* b = MakeMesh("B", PrimitiveType::Cube, {}, shared);

    // This call swaps the material of a only; b keeps pointing at the shared one.
    auto inst = a->Material();
    EXPECT_NE(inst, shared);
    EXPECT_EQ(inst->Color(), Color::Red());
    inst->SetColor(Color::Blue());
    EXPECT_EQ(shared->Color(), Color::Red()) << "the instance is this renderer's alone";
    EXPECT_EQ(a->Material(), inst) << "later accesses return the same instance";
    EXPECT_EQ(a->SharedMaterial(), inst) << "from then on the renderer's material is the instance";
    EXPECT_EQ(b->SharedMaterial(), shared);

    // The instance took its values when it was made, so a later edit of the shared material
    // reaches b but no longer reaches a.
    shared->SetColor(Color::Green());
    EXPECT_EQ(b->SharedMaterial()->Color(), Color::Green()) << "editing the shared material edits every user";
    EXPECT_EQ(a->Material()->Color(), Color::Blue());
}

TEST_F(RendererMaterials, InstanceIsFreedWithItsRenderer) {
    auto* a = MakeMesh("A", PrimitiveType::Cube, {}, MakeMaterial(MaterialKind::Lit, Color::Red()));
    // Held weakly, because a shared_ptr here would itself keep the instance alive and the last
    // check could not pass.
    std::weak_ptr<Material> inst = a->Material();
    Object::Destroy(a->GetGameObject());
    EXPECT_FALSE(inst.expired()) << "the object lives until the destroy phase";
    // Destroy only queues the object; the destroy phase of this frame frees it, and the renderer's
    // instance goes with it.
    Frame();
    EXPECT_TRUE(inst.expired());
}

TEST_F(RendererMaterials, MaterialsInstancesEverySlotAndNoMaterialUsesTheKindDefault) {
    auto* go = GameObject::Create("S");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->SharedMaterial(), nullptr);
    // With nothing assigned, Material still returns a usable object. It is a copy of the kind's
    // default, so editing it cannot change other sprites that use that default.
    auto inst = sprite->Material();
    EXPECT_EQ(inst->Kind(), MaterialKind::Sprite) << "the default of a sprite is a Sprite material";
    EXPECT_NE(inst, Material::Default(MaterialKind::Sprite));

    auto m1 = MakeMaterial(MaterialKind::Lit, Color::Red()),
         m2 = MakeMaterial(MaterialKind::Unlit, Color::Blue());
    auto* r = MakeMesh("M", PrimitiveType::Cube, {}, nullptr);
    r->SetSharedMaterials({m1, m2});
    auto all = r->Materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], m1);
    EXPECT_NE(all[1], m2);
    EXPECT_EQ(all[1]->Kind(), MaterialKind::Unlit);
    // The second call must return the same pointers. New copies on each call would lose edits made
    // through an earlier result.
    EXPECT_EQ(r->Materials(), all);
    r->SetSharedMaterial(m1);
    EXPECT_EQ(r->SharedMaterial(), m1) << "assigning a shared material again drops the instance";
}

} // namespace
} // namespace heist::testing
