// Building the board: slots, dots, lines, and the gaps where lines cross.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSlot.h"
#include "minigames/DotSync/DotSyncAssets.h"
#include "minigames/DotSync/DotSyncInput.h"
#include "minigames/DotSync/DotSyncLevelData.h"
#include "minigames/DotSync/DotSyncMinigame.h"

#include <cmath>

namespace DotSync {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

// Exact comparison is enough here: both sides are positions read from the same slot transforms.
bool SamePoint(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Near2D(float x, float y, const Vector3& p) {
    // Squared distance, so the limit is 0.00001 units; z is ignored.
    float dx = x - p.x, dy = y - p.y;
    return dx * dx + dy * dy < 1e-10f;
}

// Far more cuts than any board can need: a board that keeps crossing is bad data, not a reason to hang.
size_t MaxCuts(size_t lines) {
    // For 10 lines this gives 64 + 400 = 464.
    return 64 + lines * lines * 4;
}

} // namespace

// Expects c to lie on the line through a and b, and tests only that it is on b's side of a and no
// farther away than b. With a (0,0) and b (4,0), c (2,0) passes, (5,0) is too far and (-1,0) gives
// a negative product. c equal to a fails, c equal to b passes.
bool DotSyncMinigame::IsBetween(const Vector3& a, const Vector3& b, const Vector3& c) {
    float abx = b.x - a.x, aby = b.y - a.y;
    float acx = c.x - a.x, acy = c.y - a.y;
    float dot = abx * acx + aby * acy;
    return dot > 0.0f && abx * abx + aby * aby >= acx * acx + acy * acy;
}

// Finds where the two lines cross in x and y, then accepts the point only if it lies inside both
// segments. Each line is held as a unit direction u and the constant y * u.x - x * u.y, and the
// two equations are solved for x and y. For (0,0)-(4,0) and (2,-1)-(2,3): a = 0, b = -2, c = 1,
// which gives (2,0). The point's z is 0, and on false the point is zero.
bool DotSyncMinigame::IsIntersecting(const Vector3& l1_start, const Vector3& l1_end, const Vector3& l2_start,
                                     const Vector3& l2_end, Vector3& point) {
    point = Vector3::Zero();
    auto unit = [](const Vector3& from, const Vector3& to) {
        float dx = to.x - from.x, dy = to.y - from.y;
        float length = std::sqrt(dx * dx + dy * dy);
        return length > 0.0f ? engine::Vector2(dx / length, dy / length) : engine::Vector2(0, 0);
    };
    engine::Vector2 u1 = unit(l1_start, l1_end), u2 = unit(l2_start, l2_end);
    float a = l1_start.y * u1.x - l1_start.x * u1.y;
    float b = l2_start.y * u2.x - l2_start.x * u2.y;
    float c = u1.x * u2.y - u2.x * u1.y;
    // Parallel, collinear or a line of no length: they never cross.
    if (c == 0.0f) return false;
    float x = (a * u2.x - u1.x * b) / c;
    float y = (a * u2.y - b * u1.y) / c;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    Vector3 p(x, y, 0.0f);
    if (!IsBetween(l1_start, l1_end, p) || !IsBetween(l2_start, l2_end, p)) return false;
    // Lines that merely meet at an end, as those sharing a slot do, are not crossings.
    if (Near2D(x, y, l1_start) || Near2D(x, y, l1_end) || Near2D(x, y, l2_start) || Near2D(x, y, l2_end))
        return false;
    point = p;
    return true;
}

// Draws one line and returns its renderer, or null when the template is missing or unusable.
// Callers record the line either way, so the duplicate and crossing checks do not depend on the
// drawing.
engine::LineRenderer* DotSyncMinigame::DrawLine(const Vector3& start, const Vector3& end) {
    if (!_linePrefab) {
        engine::Log::Error("DotSyncMinigame: no line template; the board is drawn without lines");
        return nullptr;
    }
    auto* level = _currentLevel.Get();
    GameObject* parent = level && level->LineParent ? level->LineParent->GetGameObject() : nullptr;
    Ref<GameObject> copy = engine::Instantiate(_linePrefab, parent);
    auto* renderer = copy ? copy->GetComponentInChildren<engine::LineRenderer>(true) : nullptr;
    if (!renderer) {
        engine::Log::Error("DotSyncMinigame: the line template {0} has no line renderer", _linePrefab.Name());
        // Leaves no stray copy on the board.
        if (copy) engine::Object::Destroy(copy.Get());
        return nullptr;
    }
    // Points in the line's own space follow the board when it tilts.
    auto place = [renderer](const Vector3& p) {
        return renderer->UseWorldSpace ? p : renderer->GetTransform()->InverseTransformPoint(p);
    };
    renderer->SetPositionCount(2);
    renderer->SetPosition(0, place(start));
    renderer->SetPosition(1, place(end));
    if (auto* assets = _dotSyncAssets.Get(); assets && assets->DefaultMaterial)
        renderer->SetSharedMaterial(assets->DefaultMaterial);
    return renderer;
}

// Makes at most one cut per call and returns true if it did. Cutting changes _lines, so the search
// starts afresh with the next call; false means that no crossing is left.
bool DotSyncMinigame::CheckLinesIntersecting() {
    for (size_t i = 0; i < _lines.size(); ++i) {
        // k also meets i itself, which IsIntersecting turns down as collinear.
        for (size_t k = 0; k < _lines.size(); ++k) {
            Vector3 crossing;
            if (!IsIntersecting(_lines[i].StartPoint, _lines[i].EndPoint, _lines[k].StartPoint,
                                _lines[k].EndPoint, crossing))
                continue;
            // The crossing comes without depth, so it takes that of line i.
            Vector3 p(crossing.x, crossing.y, _lines[i].StartPoint.z);
            float lengthI = (_lines[i].EndPoint - _lines[i].StartPoint).Magnitude();
            float lengthK = (_lines[k].EndPoint - _lines[k].StartPoint).Magnitude();
            // The longer line gets the gap; at equal length it is line k.
            size_t cut = lengthI > lengthK ? i : k;
            // A copy, since its entry is overwritten below while both halves still need the old
            // values.
            Line line = _lines[cut];
            Vector3 s = line.StartPoint, e = line.EndPoint;
            // The two inner ends stand Gap away from the crossing on either side. If Gap were 0.2,
            // a line (0,0)-(4,0) cut at (2,0) would end at (1.8,0) and go on at (2.2,0).
            Vector3 a1 = p + (s - p).Normalized() * Gap;
            Vector3 a2 = p + (e - p).Normalized() * Gap;
            if (auto* renderer = line.LineRenderer.Get()) engine::Object::Destroy(renderer->GetGameObject());
            // An uncut line is stored from slot centre to slot centre and shortened only in its
            // drawing, so the halves must leave the space at a target themselves.
            Vector3 s2 = line.NeedsToChange1 ? s + (a1 - s).Normalized() * Gap : s;
            Vector3 e2 = line.NeedsToChange2 ? e + (a2 - e).Normalized() * Gap : e;
            // Each half keeps the target flag of its outer end; the inner end borders the gap, not
            // a target.
            _lines[cut] = Line(s2, a1, DrawLine(s2, a1), line.NeedsToChange1, false);
            _lines.push_back(Line(a2, e2, DrawLine(a2, e2), false, line.NeedsToChange2));
            return true;
        }
    }
    return false;
}

// Sets up slots, dots and links in one pass, then cuts crossing lines, tilts the level's children
// and shows the level. The order matters: the duplicate check needs uncut lines, and the crossing
// test works in x and y, so it has to run before the tilt.
void DotSyncMinigame::BuildBoard() {
    auto* level = _currentLevel.Get();
    if (!level) {
        engine::Log::Error("DotSyncMinigame: no level to build a board from");
        return;
    }
    // Once a play: a clip that raised its event again must not lay a second set of dots.
    if (_boardBuilt) return;
    _dots.clear();
    _lines.clear();
    _dotSlots.clear();
    // The level is still inactive here: its slots are found all the same.
    if (auto* slotParent = level->DotSlotParent.Get())
        for (auto* slot : slotParent->GetComponentsInChildren<DotSlot>(true))
            _dotSlots.emplace_back(slot);

    if (auto* input = _input.Get()) {
        // Detached first, so that a swipe is not delivered twice.
        input->Swiped.Detach(this, &DotSyncMinigame::OnSwiped);
        input->Swiped.Attach(this, &DotSyncMinigame::OnSwiped);
    }

    GameObject* dotParent = level->DotParent ? level->DotParent->GetGameObject() : nullptr;
    for (auto& ref : _dotSlots) {
        DotSlot* slot = ref.Get();
        // Before the dot is made, because the dot starts at the move-to point this sets up.
        slot->Initialize(_camera.Get(), _dotSyncAssets.Get());
        if (slot->IsTarget()) {
            slot->BallPassed.Attach(this, &DotSyncMinigame::OnBallPassed);
            ++_allCount;
        }
        if (slot->DotColor != DotColor::None) {
            Ref<GameObject> copy =
                _dotPrefab ? engine::Instantiate(_dotPrefab, dotParent) : Ref<GameObject>();
            auto* dot = copy ? copy->GetComponent<Dot>() : nullptr;
            if (!dot) {
                engine::Log::Error("DotSyncMinigame: the dot template makes no dot; slot {0} stays empty",
                                   slot->GetGameObject()->Name);
                if (copy) engine::Object::Destroy(copy.Get());
            } else {
                // Gives the dot its slot before SomethingMovedIn, whose re-aim reads it.
                dot->Initialize(slot->DotColor, _dotSyncAssets.Get(), slot);
                dot->GetTransform()->SetLocalScale(Vector3::One() * 0.25f);
                _dots.emplace_back(dot);
                slot->SomethingMovedIn(dot);
            }
        }
        Vector3 start = slot->GetTransform()->Position();
        for (const Neighbour& neighbour : slot->Neighbours) {
            DotSlot* other = neighbour.DotSlot.Get();
            if (!other) continue;
            Vector3 end = other->GetTransform()->Position();
            bool drawn = false;
            // Two slots may list each other. If A (0,0) has already stored (0,0)-(1,0), then B at
            // (1,0) finds its own link reversed and skips it. An entry repeated in the same
            // direction is not caught.
            for (const Line& line : _lines)
                drawn |= SamePoint(line.EndPoint, start) && SamePoint(line.StartPoint, end);
            if (drawn) continue;
            // Only the drawing stops short of a target; the stored ends stay at the centres, which
            // the reversed check compares.
            Vector3 drawnStart = slot->IsTarget() ? start + (end - start).Normalized() * Gap : start;
            Vector3 drawnEnd = other->IsTarget() ? end + (drawnStart - end).Normalized() * Gap : end;
            _lines.push_back(
                Line(start, end, DrawLine(drawnStart, drawnEnd), slot->IsTarget(), other->IsTarget()));
        }
    }

    // The limit is taken from the count before cutting, as each cut adds a line.
    size_t cuts = 0, limit = MaxCuts(_lines.size());
    while (CheckLinesIntersecting()) {
        if (++cuts >= limit) {
            engine::Log::Error("DotSyncMinigame: the lines still cross after {0} cuts; the rest stay whole",
                               cuts);
            break;
        }
    }

    GameObject* levelObject = level->GetGameObject();
    // The children are turned, not the level object itself, and each gets the same world rotation.
    for (int i = 0; i < levelObject->ChildCount(); ++i)
        levelObject->GetChild(i)->GetTransform()->SetRotation(Quaternion::Euler(Vector3(_rotateX, 0, 0)));
    // The tilt moved the slots and their points, so each rest point is aimed at the camera again
    // and its dot follows.
    for (auto& ref : _dotSlots)
        if (auto* slot = ref.Get()) slot->RecalculateMoveToTransform(true);
    levelObject->SetActive(true);
    // Set only at the end, so a call that found no level does not block a later one.
    _boardBuilt = true;
}

} // namespace DotSync
