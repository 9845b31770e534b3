#pragma once
// Plays a shop by touches, as a person would. To win it waits for the owner
// to turn his back, then lifts the next item, carries it toward the bag and
// lets go, one item at a time, while his back stays turned long enough; to
// lose it grabs an item at once, under his eyes.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class CollectUnnoticed_Minigame;
class CollectUnnoticed_Item;
class CollectUnnoticed_Level;

namespace heist::content::collectunnoticed {

class CollectUnnoticedScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int DragFrames = 8;
    // Seconds after the owner turns away in which a new pick is still safe.
    static constexpr float SafeWindow = 0.9f;

    CollectUnnoticedScriptedPlayer(CollectUnnoticed_Minigame& game, bool win) : _game(&game), _win(win) {}
    ~CollectUnnoticedScriptedPlayer() override { Release(); }

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    CollectUnnoticed_Level* Level() const;
    CollectUnnoticed_Item* NextItem() const;
    engine::Vector2 ScreenOf(const engine::Vector3& world) const;

    engine::Ref<CollectUnnoticed_Minigame> _game;
    bool _win;
    bool _touching = false;
    bool _wasLooking = true;
    float _safeFor = 0;
    int _dragFrame = 0;
    engine::Vector2 _finger;
    engine::Ref<CollectUnnoticed_Item> _carried;
};

} // namespace heist::content::collectunnoticed
