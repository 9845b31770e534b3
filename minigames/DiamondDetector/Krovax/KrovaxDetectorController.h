#pragma once
// The variant's detector: it moves in a vertical plane (x and y, at
// z = -0.07) inside the bounds of the piece being scanned. It starts shrunk
// to nothing and grows into view 2 s in; a decision shrinks it, the next
// piece grows it back with that piece's boundary. A press goes back to the
// last dragged point; a release leaves the target where it is. Input is
// live from the start, while it is still invisible.
//
// This component sits on the detector model itself: shrinking its own
// object hides the model without touching the target's frame.
#include "minigames/DiamondDetector/DiamondDetectorController.h"
#include "minigames/DiamondDetector/Krovax/DetectorBoundaries.h"

#include <vector>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

class KrovaxDetectorController : public DiamondDetectorController {
public:
    static constexpr float PlaneZ = -0.07f;
    static constexpr float GrowAfterSeconds = 2.0f;
    static constexpr float ScaleSeconds = 0.25f;
    static constexpr engine::Vector3 LowerPiecesAngle{-15.0f, 40.0f, -200.0f};

    void Start() override;

    void OnSelected() override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnReleased() override;

    void FillBoundaries();
    // The next piece's boundary: the model turns to its angle and the target
    // takes its start. Past the last boundary the last one is kept (logged).
    void SetBoundary();
    void SetScale(const engine::Vector3& scale);

    const std::vector<DetectorBoundaries>& Boundaries() const { return _boundaries; }
    const DetectorBoundaries* Boundary() const;

    int Index = 0;

private:
    std::vector<DetectorBoundaries> _boundaries;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
