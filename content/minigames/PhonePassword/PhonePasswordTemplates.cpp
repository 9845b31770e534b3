/*
 * Builds the whole phone scene in code and wires it to its manager: camera, canvas, phone, thief
 * and the two hint papers. `MakeMiniGameTemplate` holds the builder, which creates a switched-off
 * root and calls one function for each larger piece. Those functions stand on small helpers
 * (`Node`, `Box`, `Label`, `SpriteAt`) and fill the fields of the game components as they go. The
 * same layout feeds the lock components and the papers, so the hints always agree with the
 * solution. Flat materials, round sprites, the surface meshes and the animation controllers are
 * cached in function statics and shared by each scene built.
 */
#include "content/minigames/PhonePassword/PhonePasswordTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/extras/PaintableSurface.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/extras/PointerPainter.h"
#include "engine/log/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/PhysicsMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "minigames/PhonePassword/CircleIdentifier.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"
#include "minigames/PhonePassword/NumberIdentifier.h"
#include "minigames/PhonePassword/PaintableAreaController.h"
#include "minigames/PhonePassword/PhonePasswordBehaviour.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"
#include "services/boot/ContentPath.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace heist::content::phonepassword {

namespace {

using namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

// Box colours go through `FlatMaterial`, which is unlit, so scene lighting does not shade them.
struct Palette {
    static constexpr Color Table{0.36f, 0.24f, 0.16f};
    static constexpr Color PhoneBody{0.09f, 0.09f, 0.11f};
    static constexpr Color Screen{0.13f, 0.20f, 0.34f};
    static constexpr Color Paper{0.97f, 0.95f, 0.86f};
    static constexpr Color Ink{0.10f, 0.12f, 0.30f};
    static constexpr Color Stroke{0.55f, 0.85f, 1.00f};
    static constexpr Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr Color White{0.96f, 0.96f, 0.96f};
};

// The phone stands here; the pattern grid and the pad sit on its screen.
const Vector3 PhonePosition{0.25f, -0.9f, 0.0f};
// The glass size in world units. `BuildPhoneBody` adds a rim of 0.3 and 0.7 around it, for a body
// of 3.4 by 6.3.
constexpr float ScreenWidth = 3.1f, ScreenHeight = 5.6f;

// Keeps one material per colour, keyed by the hex text. The result is shared by each box of that
// colour, so recolouring it for one box would recolour the others.
std::shared_ptr<engine::Material> FlatMaterial(const Color& color) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    auto& slot = cache[color.ToHex(true)];
    if (!slot) {
        slot = std::make_shared<engine::Material>(engine::MaterialKind::Unlit,
                                                  "PhonePassword " + color.ToHex(true));
        slot->SetColor(color);
    }
    return slot;
}

// Creates a child whose position, angles in degrees and scale are relative to `parent`.
GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position = {},
                 const Vector3& euler = {}, const Vector3& scale = Vector3::One()) {
    GameObject* go = GameObject::Create(name, parent);
    auto* t = go->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    return go;
}

// Stretches the shared cube mesh, so `scale` is the box's size in its parent's units. The scale
// sits on the returned object itself and would stretch any child, so groups of parts hang from a
// plain `Node` instead.
GameObject* Box(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& scale,
                const Color& color, float roll = 0) {
    GameObject* go = Node(name, parent, position, {0, 0, roll}, scale);
    go->AddComponent<engine::MeshFilter>()->SharedMesh = engine::Mesh::SharedPrimitive(PrimitiveType::Cube);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(FlatMaterial(color));
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    return go;
}

engine::TextMesh* Label(const std::string& name, GameObject* parent, const Vector3& position,
                        const std::string& text, float height, const Color& color) {
    GameObject* go = Node(name, parent, position);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->Text = text;
    mesh->FontSize = 64;
    // Makes `height` independent of the font size: 0.3 gives 0.3 * 10 / 64 = 0.046875, which times
    // 64 / 10 is 0.3 again. The 64 here must follow `FontSize` if that changes.
    mesh->CharacterSize = height * 10.0f / 64.0f;
    mesh->Anchor = engine::TextAnchor::MiddleCenter;
    mesh->Alignment = engine::TextAlignment::Center;
    mesh->Color = color;
    return mesh;
}

// A white disc (or a ring of the given thickness, 0..1 of the radius), 64 texels across, one unit wide.
std::shared_ptr<engine::Sprite> RoundSprite(float ring) {
    static std::map<int, std::shared_ptr<engine::Sprite>> cache;
    // The key is the ring in whole hundredths with the rest dropped, so two rings in the same
    // hundredth share the sprite made first.
    int key = int(ring * 100);
    auto& slot = cache[key];
    if (slot) return slot;
    constexpr int N = 64;
    // The texels stay white throughout and only their alpha varies, so the renderer's colour alone
    // decides the tint and the soft rim picks up no darker fringe.
    auto tex = std::make_shared<engine::Texture2D>(N, N, engine::Color32(255, 255, 255, 0));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Maps texel centres to -1 .. 1: column 0 lands at -0.984 and column 63 at +0.984,
            // which keeps the disc centred.
            float dx = (float(x) + 0.5f) / N * 2 - 1, dy = (float(y) + 0.5f) / N * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // One texel spans 1/32 of the radius, so the alpha fades over the last texel inside
            // the rim: at r = 0.984 it is (1 - 0.984) * 32, about 0.5.
            float outer = std::clamp((1.0f - r) * N * 0.5f, 0.0f, 1.0f);
            // Cuts the hole with the same one-texel fade. A ring of 0.18 is clear up to r = 0.82;
            // a ring of 0 skips the cut and leaves a full disc.
            float inner = ring > 0 ? std::clamp((r - (1.0f - ring)) * N * 0.5f, 0.0f, 1.0f) : 1.0f;
            tex->SetPixel(x, y, engine::Color32(255, 255, 255, uint8_t(255 * outer * inner)));
        }
    tex->Apply();
    slot = engine::Sprite::FromTexture(tex, float(N));
    return slot;
}

// Scales evenly by `size`, which for a `RoundSprite` is the diameter in the parent's units.
engine::SpriteRenderer* SpriteAt(const std::string& name, GameObject* parent, const Vector3& position,
                                 float size, const std::shared_ptr<engine::Sprite>& sprite,
                                 const Color& color) {
    GameObject* go = Node(name, parent, position, {}, Vector3::One() * size);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->Sprite = sprite;
    r->Color = color;
    r->CastShadows = false;
    return r;
}

// A unit quad on xy facing -z, UV over it: drawn and hit the same way.
const std::shared_ptr<engine::Mesh>& SurfaceMesh() {
    static std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>("PhonePasswordSurface");
        std::vector<Vector3> v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        std::vector<Vector3> n(4, Vector3(0, 0, -1));
        std::vector<Vector2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The winding agrees with the normals: both triangles face -z, the side the camera looks
        // from. Swapping two indices would turn a triangle away.
        std::vector<int> tri = {0, 2, 1, 0, 3, 2};
        m->SetVertices(v);
        m->SetNormals(n);
        m->SetUVs(uv);
        m->SetTriangles(tri);
        return m;
    }();
    return mesh;
}

// Repeats the corners, UVs and triangles of `SurfaceMesh` for physics. The two must change
// together, or the UV of a hit would no longer match the spot drawn under the finger.
std::shared_ptr<const engine::PhysicsMesh> SurfacePhysicsMesh() {
    static std::shared_ptr<const engine::PhysicsMesh> mesh = [] {
        auto m = std::make_shared<engine::PhysicsMesh>();
        m->Vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        m->UV = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m->Triangles = {0, 2, 1, 0, 3, 2};
        return m;
    }();
    return mesh;
}

// Loads a controller by name once. A missing or broken file is cached as null as well, so its
// error is logged on the first request only.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string file = "minigames/PhonePassword/anim/" + name + ".controller.json";
    std::shared_ptr<engine::AnimatorController> controller;
    if (auto path = heist::services::FindContentFile(file)) {
        auto loaded = engine::AnimatorController::LoadFile(*path);
        if (loaded.Ok())
            controller = loaded.Controller;
        else
            engine::Log::Error("PhonePassword: {0}", loaded.Error);
    } else {
        engine::Log::Error("PhonePassword: the animation {0} is missing; it plays nothing", file);
    }
    cache[name] = controller;
    return controller;
}

// Returns the animator even when the controller failed to load; it then simply has none, and
// callers can wire it without a check.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller(controller)) animator->SetController(c);
    return animator;
}

// Turns a row-by-row index into a place around the grid's centre, with y upwards. Index 0 is one
// spacing left and up, 4 is the centre, and 5 (row 1, column 2) is one spacing to the right.
Vector3 CircleAt(int index) {
    int row = index / GridColumns, col = index % GridColumns;
    return Vector3(float(col - 1) * CircleSpacing, float(1 - row) * CircleSpacing, 0);
}

// ---- Pieces ----

GameObject* BuildThief(GameObject* root) {
    GameObject* thief = Node("Thief", root, {-1.7f, -4.4f, -2.0f}, {}, Vector3::One() * 0.8f);
    GameObject* rig = Node("Rig", thief);
    Box("Body", rig, {0, 0.8f, 0}, {0.9f, 1.2f, 0.4f}, Palette::ThiefBlack);
    Box("Head", rig, {0, 1.75f, 0}, {0.62f, 0.62f, 0.4f}, Palette::Skin);
    Box("Beanie", rig, {0, 2.05f, -0.01f}, {0.68f, 0.26f, 0.42f}, Palette::ThiefBlack);
    Box("Mask", rig, {0, 1.8f, -0.22f}, {0.64f, 0.16f, 0.02f}, Palette::ThiefBlack);
    Box("EyeL", rig, {-0.12f, 1.8f, -0.24f}, {0.09f, 0.07f, 0.02f}, Palette::White);
    Box("EyeR", rig, {0.12f, 1.8f, -0.24f}, {0.09f, 0.07f, 0.02f}, Palette::White);
    for (const char* side : {"ArmL", "ArmR"}) {
        float x = side[3] == 'L' ? -0.55f : 0.55f;
        // The arm's node is the shoulder: the sleeve is 0.7 long and centred 0.35 below it, so its
        // top meets the node and a turn of the node swings the whole arm.
        GameObject* arm = Node(side, rig, {x, 1.3f, 0});
        Box("Sleeve", arm, {0, -0.35f, 0}, {0.22f, 0.7f, 0.3f}, Palette::ThiefBlack);
        Box("Hand", arm, {0, -0.75f, 0}, {0.2f, 0.2f, 0.3f}, Palette::Skin);
    }
    AnimatorOn(thief, "Thief");
    thief->AddComponent<ThiefAnimationRelay>();
    return thief;
}

// Used for both the intro's phone and the real one, so the two look alike. Smaller z is nearer the
// camera: the body's front face lies at 0.05, where the glass begins, and the glass ends at 0.03.
GameObject* BuildPhoneBody(GameObject* parent, const std::string& name, const Vector3& at) {
    GameObject* phone = Node(name, parent, at);
    Box("Body", phone, {0, 0, 0.1f}, {ScreenWidth + 0.3f, ScreenHeight + 0.7f, 0.1f}, Palette::PhoneBody);
    Box("Glass", phone, {0, 0, 0.04f}, {ScreenWidth, ScreenHeight, 0.02f}, Palette::Screen);
    Box("Speaker", phone, {0, ScreenHeight * 0.5f + 0.17f, 0.04f}, {0.6f, 0.07f, 0.02f},
        Color(0.3f, 0.3f, 0.34f));
    return phone;
}

// Builds the page where the pattern is drawn, in layers: the paint surface at the back, the
// solution line before it, and the circles in front. The area controller and the line manager
// share one object, and the manager is given the painter, the texture and the circles.
LockLineManager* BuildPatternPage(GameObject* screen, const PhoneLayout& layout, engine::Camera* camera) {
    GameObject* page = Node("PatternPage", screen);
    Label("Title", page, {0, 2.1f, -0.02f}, "Draw the pattern", 0.3f, Palette::White);

    GameObject* areaObject = Node("PatternArea", page, {0, -0.2f, 0});
    auto* area = areaObject->AddComponent<PaintableAreaController>();
    auto* line = areaObject->AddComponent<LockLineManager>();

    // The surface the finger paints on: the whole page, so a lift anywhere on it counts.
    GameObject* surface =
        Node("Surface", areaObject, {0, 0.1f, 0}, {}, {ScreenWidth, ScreenHeight - 0.4f, 1});
    surface->AddComponent<engine::MeshFilter>()->SharedMesh = SurfaceMesh();
    auto* surfaceRenderer = surface->AddComponent<engine::MeshRenderer>();
    // Made anew for each scene, unlike the cached flat materials, because this surface is painted
    // during play and must not share its look with another.
    surfaceRenderer->SetMaterial(
        std::make_shared<engine::Material>(engine::MaterialKind::Transparent, "PhonePasswordStroke"));
    surfaceRenderer->CastShadows = false;
    surfaceRenderer->ReceiveShadows = false;
    surface->AddComponent<engine::MeshCollider>()->SetMesh(SurfacePhysicsMesh());
    auto* paint = surface->AddComponent<engine::PaintableTexture>();
    // Starts fully clear. The surface measures 3.1 by 5.2, so 64 by 104 texels give about 20 per
    // unit both ways, and a round brush stays nearly round.
    paint->SetSourceTexture(std::make_shared<engine::Texture2D>(64, 104, engine::Color32(255, 255, 255, 0)));
    surface->AddComponent<engine::PaintableSurface>();
    auto* painter = surface->AddComponent<engine::PointerPainter>();
    painter->Camera = camera;
    painter->Radius = 1.6f;
    painter->Color = engine::Color32(140, 215, 255, 235);
    line->_paintableTexture = paint;
    line->_painter = painter;
    line->_paintableArea = area;

    GameObject* points = Node("Points", areaObject, {0, 0, -0.05f});
    line->_points = points->GetTransform();
    std::vector<engine::Ref<engine::Transform>> circleTransforms;
    // The loop index becomes the circle's id: the pattern's numbers, `CircleIdentifiers` and
    // `circleTransforms` all rely on this order.
    for (int i = 0; i < LockLineManager::GridSize; ++i) {
        GameObject* circleObject = Node("Circle" + std::to_string(i), points, CircleAt(i));
        auto* circle = circleObject->AddComponent<CircleIdentifier>();
        circle->_outer = SpriteAt("Outer", circleObject, {}, 0.62f, RoundSprite(0.18f), Color::White());
        circle->_inner =
            SpriteAt("Inner", circleObject, {0, 0, -0.01f}, 0.2f, RoundSprite(0), Color::White());
        // The box matches the outer ring's diameter of 0.62. It sits on the unscaled circle
        // object, not on a scaled sprite, so its size is in plain grid units.
        auto* box = circleObject->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.62f, 0.62f});
        box->SetIsTrigger(true);
        circle->_collider = box;
        line->CircleIdentifiers.emplace_back(circle);
        circleTransforms.emplace_back(circleObject->GetTransform());
    }
    line->SolutionSequence = layout.Pattern;

    GameObject* solution = Node("SolutionLine", points, {0, 0, 0.02f});
    auto* lr = solution->AddComponent<engine::LineRenderer>();
    lr->StartWidth = lr->EndWidth = 0.12f;
    lr->StartColor = lr->EndColor = CircleIdentifier::Green;
    auto* behaviour = solution->AddComponent<PhonePasswordBehaviour>();
    // Puts the points in pattern order, not grid order, so the line runs as the stroke does. An id
    // without a circle is left out instead of reading past the list.
    for (int id : layout.Pattern)
        if (id >= 0 && id < int(circleTransforms.size()))
            behaviour->CirclePoints.push_back(circleTransforms[size_t(id)]);
    // Hidden at the start, so the answer does not show on the phone itself.
    solution->SetActive(false);
    line->_solutionLine = solution;
    return line;
}

// Builds the PIN pad. The manager sits on the page object itself, so the page being active and the
// manager's object being active are one and the same, which the scripted player relies on.
LockPasswordManager* BuildPinPage(GameObject* screen, const PhoneLayout& layout) {
    GameObject* page = Node("PinPage", screen);
    auto* pin = page->AddComponent<LockPasswordManager>();
    Label("Title", page, {0, 2.2f, -0.02f}, "Enter the PIN", 0.3f, Palette::White);
    GameObject* input = Node("InputScreen", page, {0, 1.5f, -0.02f});
    Box("Field", input, {0, 0, 0.01f}, {2.2f, 0.6f, 0.01f}, Color(0.08f, 0.12f, 0.22f));
    pin->_inputArea = Label("Typed", input, {0, 0, -0.01f}, "", 0.42f, Palette::White);
    pin->_inputScreen = input->GetTransform();
    // Lays the keys out from 1 at the top left to 9 at the bottom right; key 6 (i = 5) lands at x
    // 0.95, y -0.5. Digit d must stay at list index d - 1, since the scripted player looks keys up
    // that way.
    for (int i = 0; i < 9; ++i) {
        int row = i / 3, col = i % 3;
        GameObject* buttonObject = Node("Button" + std::to_string(i + 1), page,
                                        {float(col - 1) * 0.95f, 0.45f - float(row) * 0.95f, -0.02f});
        auto* sprite = SpriteAt("Key", buttonObject, {}, 0.78f, RoundSprite(0), Color(1, 1, 1, 0.16f));
        auto* button = buttonObject->AddComponent<NumberIdentifier>();
        button->_button = sprite;
        auto* box = buttonObject->AddComponent<engine::BoxCollider2D>();
        // As wide as the round key sprite, 0.78, so the corners of the box reach slightly past the
        // drawn disc.
        box->SetSize({0.78f, 0.78f});
        box->SetIsTrigger(true);
        button->_collider = box;
        Label("Digit", buttonObject, {0, 0, -0.02f}, std::to_string(i + 1), 0.36f, Palette::White);
        pin->NumberIdentifiers.emplace_back(button);
    }
    pin->_solution = layout.Pin;
    // Only the pattern page starts active; this one and the home page wait their turn on the same
    // screen.
    page->SetActive(false);
    return pin;
}

void BuildHomePage(GameObject* screen) {
    GameObject* page = Node("HomePage", screen);
    Label("Clock", page, {0, 1.9f, -0.02f}, "12:00", 0.6f, Palette::White);
    const Color apps[] = {{0.95f, 0.35f, 0.3f}, {0.3f, 0.75f, 0.4f}, {0.3f, 0.55f, 0.95f},
                          {0.98f, 0.75f, 0.2f}, {0.7f, 0.4f, 0.9f},  {0.2f, 0.8f, 0.85f},
                          {0.95f, 0.55f, 0.2f}, {0.5f, 0.5f, 0.55f}};
    // Fills rows of three from the top left, so the eight icons make rows of 3, 3 and 2. The count
    // must match the length of `apps`.
    for (int i = 0; i < 8; ++i)
        Box("App", page, {-0.95f + float(i % 3) * 0.95f, 0.7f - float(i / 3) * 0.95f, -0.02f},
            {0.62f, 0.62f, 0.01f}, apps[i]);
    Label("Unlocked", page, {0, -2.1f, -0.02f}, "Unlocked!", 0.36f, CircleIdentifier::Green);
    page->SetActive(false);
}

// The pattern hint: the grid's dots with the solution drawn through them, its start marked.
GameObject* BuildLinePaper(GameObject* root, const PhoneLayout& layout) {
    GameObject* paper = Node("CheatLinePaper", root, {-1.45f, 4.05f, -1.0f}, {0, 0, 6});
    Box("Sheet", paper, {0, 0, 0.02f}, {1.9f, 1.9f, 0.01f}, Palette::Paper);
    const float s = 0.55f;
    // Dividing by `CircleSpacing` brings the grid back to -1 .. 1 before scaling to the paper, so
    // the hint keeps its size if the phone's spacing changes. Circle 8 lands at (0.55, -0.55).
    auto at = [&](int id) {
        Vector3 c = CircleAt(id);
        return Vector3(c.x / CircleSpacing * s, c.y / CircleSpacing * s, 0);
    };
    for (int i = 0; i < 9; ++i)
        SpriteAt("Dot", paper, at(i) + Vector3(0, 0, -0.01f), 0.14f, RoundSprite(0), Palette::Ink);
    // Draws one thin bar per pair of neighbours, centred between them and rolled to their
    // direction. From circle 4 to 2 that is a bar about 0.78 long at 45 degrees. Starting at 1
    // means an empty or single-circle pattern draws none.
    for (size_t i = 1; i < layout.Pattern.size(); ++i) {
        Vector3 a = at(layout.Pattern[i - 1]), b = at(layout.Pattern[i]);
        Vector3 mid = (a + b) * 0.5f;
        float length = (b - a).Magnitude();
        float roll = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / float(M_PI);
        Box("Stroke", paper, Vector3(mid.x, mid.y, -0.005f), {length, 0.06f, 0.005f}, Palette::Ink, roll);
    }
    // The guard is needed because `front` on an empty pattern is undefined. The ring's hole has a
    // radius of 0.078, just wider than the dot's 0.07, so the dot stays visible inside it.
    if (!layout.Pattern.empty())
        SpriteAt("Start", paper, at(layout.Pattern.front()) + Vector3(0, 0, -0.02f), 0.24f,
                 RoundSprite(0.35f), Color(0.85f, 0.2f, 0.2f));
    return paper;
}

// The PIN hint; it grows in to scale NumberPaperScale, so it is drawn that much larger.
GameObject* BuildNumberPaper(GameObject* root, const PhoneLayout& layout) {
    GameObject* paper = Node("CheatNumberPaper", root, {-1.3f, 4.05f, -1.0f}, {0, 0, -5}, Vector3::Zero());
    // Cancels the final scale: a sheet 2.3 * k wide measures 2.3 once the paper has grown. Sizes,
    // offsets and text heights on this paper all need the factor, or they drift apart from one
    // another.
    const float k = 1.0f / PhonePasswordMinigameManager::NumberPaperScale;
    Box("Sheet", paper, {0, 0, 0.02f * k}, Vector3(2.3f, 1.3f, 0.01f) * k, Palette::Paper);
    Label("Pin", paper, {0, 0.1f * k, -0.01f * k}, layout.Pin, 0.55f * k, Palette::Ink);
    Label("Caption", paper, {0, -0.42f * k, -0.01f * k}, "PIN", 0.22f * k, Palette::Ink);
    paper->SetActive(false);
    return paper;
}

// Keeps the phone and the papers in view on every phone shape.
class PhonePasswordCameraFit : public engine::Component {
public:
    // Fits again each frame, so a change of window shape is followed; the call in `Awake` covers
    // the time before the first update.
    void LateUpdate() override { Apply(); }
    void Awake() override { Apply(); }
    void Apply() {
        auto* camera = GetComponent<engine::Camera>();
        if (!camera) return;
        float aspect = camera->Aspect();
        // Without a usable aspect the previous size is kept, which also avoids dividing by zero
        // below.
        if (aspect <= 0) return;
        // The orthographic size is half the visible height, and half the width is that times the
        // aspect. Taking the larger value keeps both extents in view: with half-sizes of, say, 6
        // high and 3 wide, an aspect of 0.4 needs 7.5, while 0.6 needs only 6.
        camera->OrthographicSize = std::max(CameraHalfHeight, CameraHalfWidth / aspect);
    }
};

} // namespace

engine::Template MakeMiniGameTemplate(const PhoneLayout& layout) {
    // The builder captures its own copy of the layout, so the template stays usable after the
    // caller's layout is gone.
    return engine::Template(MiniGameTemplateName, [layout] {
        GameObject* root = GameObject::CreateDetached("PhonePassword");
        // Switched off before the first component is added and returned that way, so the manager's
        // references are filled in before the scene becomes active.
        root->SetActive(false);
        auto* game = root->AddComponent<PhonePasswordMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::PhonePassword;
        game->_hasFailScreen = false;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.6f, 0.6f, 0.6f, 1.0f);

        GameObject* cameraObject = Node("Camera", root, {0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        // Only a starting value; `PhonePasswordCameraFit` replaces it once the aspect is known.
        camera->OrthographicSize = CameraHalfHeight;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = Palette::Table;
        camera->Near = 0.5f;
        camera->Far = 30.0f;
        cameraObject->AddComponent<PhonePasswordCameraFit>();
        // Two raycasters because the page mixes collider kinds: the paint surface has a 3D mesh
        // collider, the circles and keys have 2D boxes.
        cameraObject->AddComponent<engine::PhysicsRaycaster>();
        cameraObject->AddComponent<engine::Physics2DRaycaster>();
        game->Camera = camera;

        GameObject* canvasObject = GameObject::Create("Canvas", root);
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvas->SortingOrder = -10;
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = Vector2(1080, 1920);
        // Halfway between matching the width and matching the height, so neither alone sets the
        // canvas scale.
        scaler->MatchWidthOrHeight = 0.5f;
        game->Canvas = canvas;

        // The intro's phone travels from the thief's hand; the real one takes over where it lands.
        GameObject* animated = BuildPhoneBody(root, "AnimatedPhone", {-1.25f, -3.1f, -0.5f});
        animated->GetTransform()->SetLocalScale({0.3f, 0.3f, 1});
        game->_animatedPhone = animated;
        GameObject* phone = BuildPhoneBody(root, "Phone", PhonePosition);
        // Lies just in front of the glass and carries all three pages, so they move with the
        // phone.
        GameObject* screen = Node("Screen", phone, {0, 0, -0.02f});
        game->_lockLineManager = BuildPatternPage(screen, layout, camera);
        game->_lockPasswordManager = BuildPinPage(screen, layout);
        BuildHomePage(screen);
        auto* phoneAnimator = AnimatorOn(phone, "Phone");
        // Off at first, so the phone's own animation does not play until something enables it.
        phoneAnimator->SetEnabled(false);
        game->_phoneAnimator = phoneAnimator;
        // The real phone stays hidden at first. The scripted player takes its activation as the
        // sign that the pattern page may soon be touched.
        phone->SetActive(false);
        game->_phone = phone;

        GameObject* thief = BuildThief(root);
        game->_thief = thief;
        game->_thiedAnimator = thief->GetComponent<engine::Animator>();
        game->_cheatLinePaper = BuildLinePaper(root, layout);
        game->_cheatNumberPaper = BuildNumberPaper(root, layout);
        // The third animator of the scene: this one sits on the root, above the phone and the
        // thief, which carry their own.
        game->_mainAnimator = AnimatorOn(root, "Main");
        return root;
    });
}

} // namespace heist::content::phonepassword
