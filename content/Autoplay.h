#pragma once
// Plays the level road by itself through the same touch injection a test
// uses: a real minigame plays its scripted solution (MiniGameContent), a
// placeholder card is tapped to win; every failEvery-th level is first
// failed (its losing script, or a long press on the card) and then takes
// the rewarded retry. A money bubble is tapped once a level when a video is
// ready (the play waits while it runs), the key bubble once it floats. In the chest room every key opens a
// chest, the golden chest and three more keys are taken when a video is ready, and the player leaves with no
// thanks. Step it after every frame. Each level end is reported at the step after it, when the game has saved
// it.
#include "content/MiniGameContent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/MiniGameTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace GameMechBehaviours::MiniGames {
class MiniGameManager;
class MicroGameManager;
} // namespace GameMechBehaviours::MiniGames

namespace heist::content {

class Autoplay {
public:
    struct LevelEnd {
        int Number = 0; // index + 1
        GameMechBehaviours::Level::Enums::LevelIDs Id{};
        Managers::MiniGameTypes Kind{};
        bool Won = false;
        int Money = 0; // the saved total after the level
    };

    // failEvery <= 0: never fail on purpose.
    explicit Autoplay(int failEvery = 5);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    void Step();
    const std::vector<LevelEnd>& Ends() const { return _ends; }
    std::function<void(const LevelEnd&)> OnLevelEnd;

    // The text line a level end prints as.
    static std::string Describe(const LevelEnd& end);

private:
    void OnLevelSessionCompleted(bool won);
    // Taps the floating bubbles; true while a money bubble waits for its video.
    bool TapBubbles();
    // True while a micro game is up: it is answered and the minigame waits.
    bool AnswerMicroGame();
    void PressMicroGame(engine::Vector2 at);
    // Plays an open chest room; true while one is up.
    bool PlayChestRoom();

    int _failEvery;
    engine::Subscription _completed;
    std::vector<LevelEnd> _ends;
    std::optional<LevelEnd> _pending;
    engine::Ref<GameMechBehaviours::MiniGames::MiniGameManager> _instance;
    int _instanceLevel = 0;
    int _instanceFrames = 0;
    int _levelEndFrames = 0;
    bool _touching = false;
    bool _plannedFail = false;
    std::set<int> _failedLevels;
    // The level whose bubbles were looked at, for how many frames, and which were tapped.
    int _bubbleLevel = 0;
    int _bubbleFrames = 0;
    std::set<int> _tappedBubbles;
    // The micro game being answered: the rewarded (or buy) button once when a
    // video is ready (or the money suffices), no thanks otherwise.
    engine::Ref<GameMechBehaviours::MiniGames::MicroGameManager> _micro;
    int _microFrames = 0;
    int _microPresses = 0;
    bool _microTouching = false;
    engine::Vector2 _microTouchAt;
    // Frames since the last tap in the chest room; whether its golden chest was tried this visit.
    int _chestRoomFrames = 0;
    bool _goldenChestTried = false;
    // The running instance's scripted player, when its minigame has one.
    std::unique_ptr<ScriptedPlayer> _player;
};

} // namespace heist::content
