#pragma once
// Solves a KeyDots level by drags only, as a person would: pins are taken
// drivers first (read from the pins' links in the scene), each pressed,
// slid to its ghost's screen point and held until it sits on the ghost,
// then released. A pin already in place is left alone. There is no way to
// lose, so there is no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

class KeyDots_Dots;
class KeyDots_MinigameManager;

namespace heist::content::keydots {

class KeyDotsScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FramesBeforeStart = 30;
    static constexpr int FramesSliding = 16;
    static constexpr int MaxFramesHeld = 90;
    static constexpr float CloseEnough = 0.05f;
    static constexpr int FingerId = 0;

    explicit KeyDotsScriptedPlayer(KeyDots_MinigameManager& game);
    ~KeyDotsScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _ordered && _next >= _order.size() && !_touching; }
    void Release() override;

private:
    bool Order();
    engine::Vector2 ScreenOf(float x, float y, float z) const;

    engine::Ref<KeyDots_MinigameManager> _game;
    std::vector<engine::Ref<KeyDots_Dots>> _order;
    bool _ordered = false;
    size_t _next = 0;
    int _frames = 0;
    bool _touching = false;
    engine::Vector2 _from, _to, _finger;
};

} // namespace heist::content::keydots
