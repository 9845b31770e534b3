/*
 * Turns trigger contacts into a running count and compares it with the manager's total after each
 * change.
 */
#include "minigames/LitterBox/LitterSandBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

void LitterSandBox::SetCollectedItem(int count) {
    _collectedItem = count;
    auto* game = LitterBoxMinigameManager::Instance();
    // Tests equality: with a total of 5, setting 5 raises the event and setting 6 does not.
    if (game && _collectedItem == game->TotalSands()) CleaningFinished.Raise();
}

void LitterSandBox::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (!go || go->Layer() != LumpLayer) return;
    // The layer changes before the count, so the last lump is already marked when the finish runs.
    go->SetLayer(CountedLayer);
    SetCollectedItem(_collectedItem + 1);
    if (auto* vibrator = Vibrator.Get()) vibrator->Vibrate();
}

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
