#pragma once
// The floating joystick, in screen pixels. The first finger down sets the
// centre and steers; dragging past the radius (a seventh of the screen's
// width when the component is made) pulls the centre along behind the
// finger, so the ratio never exceeds 1. Other fingers are kept in arrival
// order: when the steering one lifts, the first of them steers on without a
// release, centred from the ratio of the last full release. Lifting the last
// finger releases; so does a frame with no touch at all while fingers are
// still listed (a lost pointer-up).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthMasterInputManager : public engine::Component,
                                  public engine::IPointerDown,
                                  public engine::IDrag,
                                  public engine::IPointerUp {
public:
    static constexpr float ScreenWidthsPerRadius = 7.0f;

    struct TouchRecord {
        int PointerId = -1;
        engine::Vector2 Position;
    };

    engine::Event<engine::Vector3> OnDragging;
    engine::Event<> OnRelease;
    engine::Event<engine::Vector3> OnSelected;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    engine::Vector2 Center() const { return _dpadCenter; }
    float Radius() const { return _dpadRadius; }
    engine::Vector2 CurrentPosition() const { return _currentClickPosition; }
    bool IsReleased() const { return _isReleased; }
    int SteeringPointer() const { return CurrentActiveTouch; }

    engine::Vector2 currentDeltaRatio;
    engine::Vector2 lastDeltaRatio;
    bool isFirstClick = true;
    std::vector<TouchRecord> Touches;
    // The steering finger's id; -1 when none steers.
    int CurrentActiveTouch = -1;

private:
    TouchRecord* Find(int pointerId);
    void ReleaseAll();

    engine::Vector2 _dpadCenter;
    float _dpadRadius = 0.0f;
    engine::Vector2 _currentClickPosition;
    float _currentDistance = 0.0f;
    bool _isReleased = true;
};

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
