/*
 * Lays one piece at a time: NewSkidmark instantiates it under this object and starts the named
 * invoke, and ReleaseSkidmark, called directly or by that invoke, hands the piece on and clears
 * the state. Both check _hasSkidmark first, so a repeated call of either does nothing.
 */
#include "minigames/Getaway/SkidmarkTrailController.h"

#include "engine/log/Log.h"
#include "minigames/Getaway/GetawayController.h"
#include "minigames/Getaway/Skidmark.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void SkidmarkTrailController::NewSkidmark() {
    if (_hasSkidmark) return;
    if (!_skidmarkTemplate) {
        engine::Log::Warning("SkidmarkTrailController: no skid-mark piece to lay");
        return;
    }
    _currentSkidmark = engine::Instantiate(_skidmarkTemplate, GetGameObject());
    _hasSkidmark = true;
    InvokeRepeating(
        ReleaseInvokeName, [this] { ReleaseInvokeReleaseSkidmark(); }, _trailMinLife, _trailMinLife);
}

void SkidmarkTrailController::ReleaseSkidmark() {
    if (!_hasSkidmark) return;
    // The piece may already be gone; the invoke and the flag are cleared below all the same, or no
    // new piece could be laid.
    if (auto* piece = _currentSkidmark.Get()) {
        // On the road, not on the car; without a chase it stays where it is.
        if (auto* controller = GetawayController::Instance())
            piece->GetTransform()->SetParent(controller->GetTransform(), true);
        if (auto* mark = piece->GetComponent<Skidmark>())
            mark->Release();
        else
            engine::Object::Destroy(piece, Skidmark::ReleasedLifeSeconds);
    }
    // A repeat left running could release the next piece too early.
    CancelInvoke(ReleaseInvokeName);
    _currentSkidmark.Reset();
    _hasSkidmark = false;
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
