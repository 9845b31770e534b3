#pragma once
// When the collected balls at the cup start the win: the first arrival
// starts a 2 s wait, an arrival during it starts the win at once, and once
// the win has started later arrivals do nothing.
namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class FinishCountdown {
public:
    enum class State { Idle, Waiting, Done };
    static constexpr float WaitSeconds = 2.0f;

    // True when this arrival starts the win.
    bool Arrive() {
        if (_state == State::Idle) {
            _state = State::Waiting;
            _left = WaitSeconds;
            return false;
        }
        if (_state == State::Waiting) {
            _state = State::Done;
            return true;
        }
        return false;
    }
    // True when the wait runs out in this step of scaled time.
    bool Tick(float deltaTime) {
        if (_state != State::Waiting) return false;
        _left -= deltaTime;
        if (_left > 0.0f) return false;
        _state = State::Done;
        return true;
    }
    State Current() const { return _state; }
    void Reset() { _state = State::Idle; }

private:
    State _state = State::Idle;
    float _left = 0.0f;
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
