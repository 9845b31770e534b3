#pragma once
// Plays one minigame instance as a person would, by touches only: the
// scripted solution a minigame's content provides for the tests and
// `heist --autoplay`.
namespace heist::content {

class ScriptedPlayer {
public:
    virtual ~ScriptedPlayer() = default;
    // After every frame while its instance plays.
    virtual void Step() = 0;
    // Its script has run out.
    virtual bool Done() const = 0;
    // Lets go of a finger still down (the instance went away).
    virtual void Release() = 0;
};

} // namespace heist::content
