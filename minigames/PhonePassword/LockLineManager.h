#pragma once
// The pattern stage. Each circle the finger enters is a step: it counts
// when it is the next circle of the solution, forwards or backwards (each
// step may match either list), and any other circle starts the count over
// without a word. A finger lifted with six or seven circles matched keeps
// its progress; lifted earlier, the attempt fails: the grid shakes, every
// circle turns white again and the painted stroke is wiped. The seventh
// matching circle solves it: the stroke and its surface go, the solution
// line shows, the circles stop taking the finger and PhoneUnlocked is raised.
//
// The stroke is painted by the surface's PointerPainter in the visuals phase,
// after the lift that failed the attempt: the painter rests from a miss until
// the next finger goes down on the area or enters a circle, so the wiped
// surface stays clean.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/extras/PointerPainter.h"

#include <vector>

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

class CircleIdentifier;
class PaintableAreaController;

class LockLineManager : public engine::Component {
public:
    static constexpr int PatternLength = 7;
    static constexpr int GridSize = 9;
    static constexpr float ShakeDistance = 0.07f;
    static constexpr float ShakeSeconds = 0.1f;
    static constexpr const char* BadSolutionError =
        "LockLineManager: the pattern must be 7 distinct circles out of the grid's {0}; it cannot be solved";

    // True for 7 distinct indices below circleCount.
    static bool IsValidPattern(const std::vector<int>& pattern, int circleCount);

    void Awake() override;
    void Start() override;

    void Sequencer(int id);
    void FingerCondition();

    int Index() const { return _index; }
    bool IsResolved() const { return _resolved; }
    int FailedAttempts() const { return _failedAttempts; }

    engine::Event<> PhoneUnlocked;

    // ---- Template data ----
    engine::Ref<engine::PaintableTexture> _paintableTexture;
    engine::Ref<engine::PointerPainter> _painter;
    engine::Ref<engine::GameObject> _solutionLine;
    engine::Ref<engine::Transform> _points;
    engine::Ref<PaintableAreaController> _paintableArea;
    std::vector<engine::Ref<CircleIdentifier>> CircleIdentifiers;
    // Authored; the reverse is built from it on creation.
    std::vector<int> SolutionSequence;
    std::vector<int> ReverseSolutionSequence;

private:
    void FailAttempt();
    void Solve();
    void ClearStroke();
    void OnAreaDown();

    int _index = 0;
    bool _resolved = false;
    bool _valid = false;
    int _failedAttempts = 0;
    float _pointsRestX = 0.0f;
};

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
