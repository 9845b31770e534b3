/*
 * Steers the scanner with one injected finger until the score is full or the device is off. Step
 * presses when the finger is up; otherwise it takes a target from NextTarget, moves to the bare
 * spot, then to the target, and holds there. RatioAiming turns a world point into a joystick
 * ratio, and MoveTowards walks the finger to it over several frames, with _ratio carrying the
 * position from one frame to the next.
 */
#include "content/minigames/Xrayrob/XrayrobScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"
#include "minigames/Xrayrob/Xrayrob_DeviceMovement.h"
#include "minigames/Xrayrob/Xrayrob_Gameplay.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"
#include "minigames/Xrayrob/Xrayrob_Object.h"

#include <algorithm>
#include <cmath>

namespace heist::content::xrayrob {

using engine::Vector2;
using engine::Vector3;

namespace {
// A ratio of 1 is the rim of the joystick circle; aims stay just inside it.
constexpr float MaxRatio = 0.98f;
} // namespace

XrayrobScriptedPlayer::XrayrobScriptedPlayer(Xrayrob_Minigame& game, Vector3 clearSpot)
    : _game(&game), _clearSpot(clearSpot) {}

XrayrobScriptedPlayer::~XrayrobScriptedPlayer() {
    Release();
}

// The flag makes a second call do nothing, so the destructor can follow an earlier release.
void XrayrobScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

Vector2 XrayrobScriptedPlayer::RatioAiming(const Vector3& worldPoint) const {
    auto* gameplay = _game ? _game->_gamePlay.Get() : nullptr;
    auto* detector = gameplay ? gameplay->_device.Get() : nullptr;
    auto* movement = detector ? detector->_movement.Get() : nullptr;
    auto* camera = detector ? detector->_rayCamera.Get() : nullptr;
    // A missing part gives (0, 0), which is also a real aim at the middle of the box.
    if (!movement || !camera) return {};
    engine::Transform* scanner = detector->GetTransform();
    // Where the line from the ray camera to the point crosses the scanner's plane...
    Vector3 from = camera->Position();
    float planeZ = scanner->Position().z;
    // With a camera at z -10, the scanner at -5 and the point at 0, t is 0.5, halfway along the
    // line. A point at the camera's own depth would divide by about zero, so t becomes 1 there.
    float t = std::fabs(worldPoint.z - from.z) > 1e-4f ? (planeZ - from.z) / (worldPoint.z - from.z) : 1.0f;
    Vector3 lens = from + (worldPoint - from) * t;
    // ...less the ray's lift is where the scanner stands, in its parent's space.
    Vector3 pivot = lens - Vector3::Up() * Xrayrob_DeviceDetector::RayLift;
    engine::Transform* parent = scanner->Parent();
    Vector3 local = parent ? parent->InverseTransformPoint(pivot) : pivot;
    // The clamps map to -1 and 1: for a left clamp of -2 and a right clamp of 4 the centre is 1
    // and the half width 3, so a local x of 2.5 gives 0.5. The 1e-4 floor keeps a box without
    // extent from dividing by zero.
    float cx = (movement->_leftClamp + movement->_rightClamp) * 0.5f;
    float cy = (movement->_downClamp + movement->_upClamp) * 0.5f;
    float hx = std::max(1e-4f, std::fabs(movement->_rightClamp - cx));
    float hy = std::max(1e-4f, std::fabs(movement->_upClamp - cy));
    Vector2 ratio((local.x - cx) / hx, (local.y - cy) / hy);
    // Shortened along its own direction: (0.9, 0.9) becomes about (0.69, 0.69).
    if (ratio.Magnitude() > MaxRatio) ratio = ratio.Normalized() * MaxRatio;
    return ratio;
}

Xrayrob_Object* XrayrobScriptedPlayer::NextTarget() const {
    auto* gameplay = _game ? _game->_gamePlay.Get() : nullptr;
    if (!gameplay) return nullptr;
    for (auto& ref : gameplay->_objects)
        if (auto* object = ref.Get(); object && !object->IsStolen()) return object;
    return nullptr;
}

bool XrayrobScriptedPlayer::MoveTowards(const Vector2& ratio) {
    Vector2 gap = ratio - _ratio;
    // The last step lands exactly on the ratio instead of passing it: a gap of 0.5 takes 13 calls
    // at 0.04 each. Once there, calls go on sending Moved at the same place.
    bool there = gap.Magnitude() <= RatioPerFrame;
    _ratio = there ? ratio : _ratio + gap.Normalized() * RatioPerFrame;
    _finger = _centre + _ratio * _radius;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
    return there;
}

void XrayrobScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* gameplay = game ? game->_gamePlay.Get() : nullptr;
    auto* detector = gameplay ? gameplay->_device.Get() : nullptr;
    auto* movement = detector ? detector->_movement.Get() : nullptr;
    auto* input = movement ? movement->_input.Get() : nullptr;
    if (_done || !input) return;
    if (!detector->EnableDevice() || gameplay->CurrentScore() >= gameplay->_maxScore) {
        Release();
        _done = true;
        return;
    }
    // The count is never reset, so this delays only the start; play begins on the 20th counted
    // Step.
    if (++_frames < FramesBeforeAct) return;
    // A press that something else took (a closing screen) never reached the joystick: lift and try again.
    if (_touching && !detector->RayEnabled() && ++_unheard > UnheardFrames) {
        Release();
        return;
    }
    if (detector->RayEnabled()) _unheard = 0;
    if (!_touching) {
        // The circle lands on the middle of the screen whatever ratio the last touch left.
        _radius = input->DpadRadius();
        _centre = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
        _ratio = input->LastDeltaRatio();
        // With a radius of 100, a last ratio of (0.5, 0) and a screen 1080 wide, the press lands
        // at x 590.
        _finger = _centre + _ratio * _radius;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    if (!_target || _target->IsStolen()) {
        _target = NextTarget();
        // Each new target needs its own pass over bare wall.
        _cleared = false;
        _waiting = 0;
    }
    auto* target = _target.Get();
    if (!target) return;
    if (!_cleared) {
        // Arriving is not enough: the finger stays on the bare spot until no item is in vision.
        _cleared = MoveTowards(RatioAiming(_clearSpot)) && !detector->ItemInVision();
        return;
    }
    if (!MoveTowards(RatioAiming(target->GetTransform()->Position()))) return;
    if (detector->CurrentObject() == target && detector->ItemInVision()) return; // stealing: hold still
    // Only frames spent at the target count, as travel returns above. The 41st sends the finger
    // back over bare wall.
    if (++_waiting > PatienceFrames) {
        _cleared = false;
        _waiting = 0;
    }
}

} // namespace heist::content::xrayrob
