/*
 * Builds the wheel of fortune game from simple meshes and offers it as a template. SpinnerTemplate
 * hands Build to the template; Build makes the camera, then a level with two wheels and three
 * buttons, and wires them into the game's components by pointer. BuildWheel fills a wheel through
 * BuildSlice, which sets WedgeMesh sectors at the angles SliceAngle gives. The camera looks from
 * negative z, so a smaller z is nearer and the small z offsets decide what covers what.
 */
#include "content/screens/SpinnerContent.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/MicroGameContent.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "screens/MicroGames/WheelOfFortune/Particles.h"
#include "screens/MicroGames/WheelOfFortune/Slice.h"
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneManager.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace heist::content::screens {

namespace {

namespace wf = MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace p = palette;

constexpr const char* Owner = "MicroGames.Spinner";
// The slices' radius in world units. The rim reaches 3.6 + 0.32 = 3.92 from the centre; the
// pointer and confetti are placed from this value too, so they follow a change here.
constexpr float Radius = 3.6f;
constexpr float RimWidth = 0.32f;
const Vector3 WheelCentre{0, 2, 0};
constexpr art::ShapeStyle Flat{{art::Shading::Unlit, true}, false, false};

// Slices and Amounts run in parallel: entry k of each describes slice k, so reorder them together.
struct WheelLook {
    const char* Name;
    Color Rim;
    Color Slices[wf::Wheel::SliceCount];
    int Amounts[wf::Wheel::SliceCount];
};

// Slice k in order round the wheel, clockwise from just left of the pointer.
const WheelLook Free{
    "SoftWheel",
    p::Night,
    {p::Red, p::Blue, p::Green, p::Gold, Color(0.62f, 0.38f, 0.93f, 1), Color(1, 0.55f, 0.2f, 1)},
    {100, 50, 150, 75, 200, 25}};
// The main slice (0) is the jackpot, set apart so the item it may carry stands out.
const WheelLook Mega{"RewardedWheel",
                     p::GoldDeep,
                     {Color(0.45f, 0.16f, 0.62f, 1), Color(0.98f, 0.88f, 0.55f, 1), p::GoldDeep,
                      Color(0.98f, 0.88f, 0.55f, 1), p::Gold, Color(0.98f, 0.88f, 0.55f, 1)},
                     {1000, 300, 500, 250, 750, 400}};

// Degrees counterclockwise from the top to the middle of slice k: 30, -30, -90 and so on down to
// -270. Slices 0 and 1 therefore meet exactly under the pointer when the wheel is unturned.
float SliceAngle(int k) {
    return 30.0f - 60.0f * float(k);
}

// Distance of a 60-degree sector's centroid from its tip.
float Centroid(float radius = Radius) {
    // The sector formula 2r sin(a) / 3a with half angle a = pi/6. For the full radius of 3.6 it
    // gives about 2.29.
    return 2.0f * radius * std::sin(float(std::numbers::pi) / 6) / (3.0f * float(std::numbers::pi) / 6);
}

// A band of a 60-degree fan about +y, between two distances from its tip,
// seen from either side, drawn about the point `pivot` up from the tip (a
// slice's pivot is its centroid, where it flies to when won).
std::shared_ptr<engine::Mesh> WedgeMesh(float inner, float outer, float pivot = Centroid()) {
    // Meshes are shared by their three distances and stay alive with the map, so a caller must not
    // alter the one it gets; all twelve slice faces use a single mesh.
    static std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Mesh>> cached;
    std::shared_ptr<engine::Mesh>& slot = cached[{inner, outer, pivot}];
    if (slot) return slot;
    const int steps = 12;
    const float c = pivot;
    std::vector<Vector3> v;
    std::vector<int> tris;
    // Thirteen pairs of inner and outer points, 5 degrees apart. The minus on the sine puts
    // positive angles to the left, matching a counterclockwise turn about z.
    for (int i = 0; i <= steps; ++i) {
        float angle = (-30.0f + 60.0f * float(i) / steps) * float(std::numbers::pi) / 180.0f;
        v.emplace_back(-std::sin(angle) * inner, std::cos(angle) * inner - c, 0);
        v.emplace_back(-std::sin(angle) * outer, std::cos(angle) * outer - c, 0);
    }
    for (int i = 0; i < steps; ++i) {
        int a = 2 * i, b = a + 1, d = a + 2, e = a + 3;
        // Each step is a quad of two triangles, listed once in each winding so that neither side
        // is culled.
        for (int t : {a, b, e, a, e, d, a, e, b, a, d, e})
            tris.push_back(t);
    }
    slot = std::make_shared<engine::Mesh>();
    slot->SetVertices(v);
    slot->SetTriangles(tris);
    slot->RecalculateNormals();
    return slot;
}

GameObject* Solid(const std::string& name, GameObject* parent, engine::PrimitiveType shape, Vector3 position,
                  Vector3 scale, const Color& color, Vector3 euler = Vector3::Zero()) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(shape), name, parent, position, scale, color,
                      euler, Flat);
}

wf::Slice* BuildSlice(GameObject* turning, int k, const WheelLook& look) {
    float angle = SliceAngle(k) * float(std::numbers::pi) / 180.0f;
    float c = Centroid();
    // Placed at its centroid and turned by the same angle, the slice has its tip land on the
    // wheel's axis. Changing the position or the mesh pivot alone would open gaps at the hub.
    GameObject* go = art::Node("Slice" + std::to_string(k), turning,
                               {-std::sin(angle) * c, std::cos(angle) * c, 0}, {0, 0, SliceAngle(k)});
    auto* slice = go->AddComponent<wf::Slice>();
    // The same table entry is printed on the label below, so the number shown and the stored one
    // agree.
    slice->_money = look.Amounts[k];
    art::Shape(Owner, WedgeMesh(0, Radius), "Face", go, Vector3::Zero(), Vector3::One(), look.Slices[k],
               Vector3::Zero(), Flat);
    art::Shape(Owner, WedgeMesh(Radius - 0.12f, Radius), "Edge", go, {0, 0, -0.01f}, Vector3::One(), p::White,
               Vector3::Zero(), Flat);
    // What the slice shows, in front of its face; an item replaces the coin and the amount.
    GameObject* content = art::Node("Content", go, {0, 0.15f, -0.05f});
    GameObject* coin = art::Node("Coin", content, {0, 0.75f, 0});
    // A white ring keeps the coin visible on gold slices.
    Solid("Ring", coin, engine::PrimitiveType::Cylinder, {0, 0, 0.02f}, {0.68f, 0.04f, 0.68f}, p::White,
          {90, 0, 0});
    Solid("Disc", coin, engine::PrimitiveType::Cylinder, Vector3::Zero(), {0.55f, 0.04f, 0.55f}, p::Gold,
          {90, 0, 0});
    Solid("Mark", coin, engine::PrimitiveType::Cylinder, {0, 0, -0.03f}, {0.32f, 0.04f, 0.32f}, p::GoldDeep,
          {90, 0, 0});
    slice->_obj = coin;
    slice->_text = art::Label("Amount", content, {0, -0.2f, 0}, std::to_string(look.Amounts[k]), 0.5f,
                              k % 2 == 0 ? p::White : p::Ink);
    // Light faces need dark ink even on even slices. Mega's slice 4 is gold and switches from
    // white to ink, while Free's red slice 0, at 0.93, keeps white.
    if (look.Slices[k] == p::Gold || look.Slices[k].r > 0.95f) slice->_text->Color = p::Ink;
    GameObject* holder = art::Node("ItemHolder", content, {0, 0.2f, 0});
    GameObject* image = art::Node("Image", holder, Vector3::Zero(), Vector3::Zero(), {1.4f, 1.4f, 1.4f});
    slice->_objImage = image->AddComponent<engine::SpriteRenderer>();
    // The coin and amount are what a new slice shows; the item picture waits hidden, without a
    // sprite.
    holder->SetActive(false);
    return slice;
}

void BuildConfetti(GameObject* particles) {
    const Color colours[] = {p::Red, p::Gold, p::Green, p::Blue, p::White};
    for (int i = 0; i < 24; ++i) {
        float angle = float(i) * 0.9f;
        // Three rings at 4.3, 4.75 and 5.2 from the centre, all outside the rim. Rings repeat
        // every three bits and colours every five, so the pattern doesn't look regular.
        float distance = Radius + 0.7f + float(i % 3) * 0.45f;
        Solid("Bit" + std::to_string(i), particles, engine::PrimitiveType::Quad,
              {std::cos(angle) * distance, std::sin(angle) * distance, -0.4f}, {0.22f, 0.12f, 1},
              colours[i % 5], {0, 0, float(i) * 37.0f});
    }
}

template <class W> W* BuildWheel(GameObject* level, const WheelLook& look) {
    GameObject* go = art::Node(look.Name, level, WheelCentre);
    auto* wheel = go->AddComponent<W>();
    // The click box sits on the wheel's root rather than on the turning part, so it stays still
    // during a spin.
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({2 * Radius, 2 * Radius, 0.5f});
    Solid("Rim", go, engine::PrimitiveType::Cylinder, {0, 0, 0.1f},
          {2 * (Radius + RimWidth), 0.05f, 2 * (Radius + RimWidth)}, look.Rim, {90, 0, 0});
    // Only what hangs from this node rotates: the slices and the hub. Rim, pointer and confetti
    // belong to the root and stay put.
    GameObject* turning = art::Node("Turning", go);
    wheel->WheelObject = turning;
    for (int k = 0; k < wf::Wheel::SliceCount; ++k)
        wheel->Slices.push_back(BuildSlice(turning, k, look));
    Solid("Hub", turning, engine::PrimitiveType::Cylinder, {0, 0, -0.1f}, {0.8f, 0.05f, 0.8f}, look.Rim,
          {90, 0, 0});
    Solid("HubCap", turning, engine::PrimitiveType::Cylinder, {0, 0, -0.13f}, {0.45f, 0.05f, 0.45f}, p::White,
          {90, 0, 0});
    // The pointer stands still above the wheel, its tip down on the rim.
    GameObject* pointer = art::Node("Pointer", go, {0, Radius + 0.25f, -0.3f});
    // The wedge is centred on its own centroid, about 0.64 from its tip. The tip thus lies near
    // 3.85 + 0.55 - 0.64 = 3.76, between the slices' edge at 3.6 and the rim's at 3.92.
    art::Shape(Owner, WedgeMesh(0, 1.0f, Centroid(1.0f)), "Tip", pointer, {0, 0.55f, 0}, {1, 1, 1}, p::White,
               Vector3::Zero(), Flat);
    GameObject* particles = art::Node("Particles", go);
    particles->AddComponent<wf::Particles>();
    BuildConfetti(particles);
    particles->SetActive(false);
    wheel->Particles = particles;
    return wheel;
}

wf::Wheel3DButton* BuildButton(GameObject* level, const std::string& name, Vector3 position, Vector3 size,
                               const Color& face, const std::string& label, const Color& ink) {
    GameObject* go = art::Node(name, level, position);
    AddAnimator(go, "spinner_button", true);
    auto* button = go->AddComponent<wf::Wheel3DButton>();
    button->EnableName = "Enable";
    button->DisableName = "Disable";
    button->OnClickAnimName = "Click";
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    GameObject* body = art::Node("Body", go);
    // A fully clear face is left out, which makes a text-only button; the collider above still
    // gives it a clickable area.
    if (face.a > 0) Solid("Face", body, engine::PrimitiveType::Cube, Vector3::Zero(), size, face);
    // Half the depth plus 0.02 puts the words just in front of the face instead of inside the
    // cube.
    art::Label("Label", body, {0, 0, -size.z * 0.5f - 0.02f}, label, size.y * 0.42f, ink);
    go->SetActive(false);
    return button;
}

GameObject* Build() {
    GameObject* root = GameObject::CreateDetached(std::string("MicroGameSpinner"));
    // Switched off before any component is added, so the whole tree is put together under an
    // inactive root.
    root->SetActive(false);
    auto* game = root->AddComponent<wf::WheelOfFortuneManager>();
    game->_microGameType = Managers::MicroGameTypes::Spinner;

    GameObject* cameraObject = art::Node("Camera", root, {0, 2, -30});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Color(0.26f, 0.36f, 0.62f, 1);
    camera->FieldOfView = 40.0f;
    camera->Near = 0.1f;
    camera->Far = 60.0f;
    // Casts pointer input from this camera into the scene, where the box colliders of wheels and
    // buttons receive it.
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    game->_camera = camera;

    art::Label("Title", root, {0, 8.6f, 0}, "SPIN & WIN!", 1.3f, p::White);

    GameObject* levelObject = art::Node("Wheels", root);
    auto* level = levelObject->AddComponent<wf::WheelOfFortuneLevelManager>();
    level->SoftWheel = BuildWheel<wf::SoftWheel>(levelObject, Free);
    wf::RewardedWheel* mega = BuildWheel<wf::RewardedWheel>(levelObject, Mega);
    GameObject* shine = art::Node("Shine", mega->GetGameObject(), {0, 0, 0.15f});
    // A disc 0.5 wider than the rim and behind it, so 0.25 of it shows all round as a glow.
    Solid("Glow", shine, engine::PrimitiveType::Cylinder, Vector3::Zero(),
          {2 * (Radius + RimWidth) + 0.5f, 0.04f, 2 * (Radius + RimWidth) + 0.5f}, Color(1, 0.93f, 0.6f, 1),
          {90, 0, 0});
    mega->_animator = AddAnimator(mega->GetGameObject(), "spinner_mega_wheel", true);
    // Slice 0 holds the 1000 jackpot. BuildWheel must have filled Slices before this, as front()
    // of an empty list is undefined.
    mega->_mainSlice = mega->Slices.front();
    level->RewardedWheel = mega;
    level->TurnButton = BuildButton(levelObject, "TurnButton", {0, -4.6f, -0.5f}, {4.2f, 1.3f, 0.4f},
                                    p::Green, "SPIN", p::White);
    // Takes the same place as the turn button, so the two would overlap if shown together;
    // BuildButton leaves both hidden.
    level->RewardedButton = BuildButton(levelObject, "RewardedButton", {0, -4.6f, -0.5f}, {5.0f, 1.3f, 0.4f},
                                        p::Gold, "MEGA SPIN", p::Ink);
    level->NoThanksButton = BuildButton(levelObject, "NoThanksButton", {0, -6.6f, -0.5f}, {3.6f, 0.9f, 0.4f},
                                        p::Clear, "No, thanks", p::PaperShade);
    levelObject->SetActive(false);
    game->_fortuneLevels.push_back(level);
    return root;
}

} // namespace

engine::Template SpinnerTemplate() {
    std::string name = MicroGameTemplateName(Managers::MicroGameTypes::Spinner);
    engine::Template t = engine::Template::Find(name);
    // Only the first call registers; later ones find the template under the same name and return
    // it.
    if (!t) {
        t = engine::Template(name, [] { return Build(); });
        engine::Template::Register(t);
    }
    return t;
}

} // namespace heist::content::screens
