#pragma once
// Plays Xrayrob by touches only, as a person would: it puts a finger down
// and keeps it there, steering the scanner through the joystick (it reads
// the joystick's circle and the scanner's box to aim). For each object not
// yet stolen it sweeps over a spot of bare wall first, so the ray has met
// another layer, then onto the object, and waits there until it is stolen.
// An object that does not start is approached again the same way. There is
// no way to lose, so there is no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Xrayrob_Minigame;
class Xrayrob_Object;

namespace heist::content::xrayrob {

class XrayrobScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeAct = 20;
    // Ratio units a frame the finger moves.
    static constexpr float RatioPerFrame = 0.04f;
    // Frames on an object that has not started before trying again.
    static constexpr int PatienceFrames = 40;
    // Frames a press may go unheard by the joystick before it is made again.
    static constexpr int UnheardFrames = 10;

    XrayrobScriptedPlayer(Xrayrob_Minigame& game, engine::Vector3 clearSpot);
    ~XrayrobScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

    // The joystick ratio that brings the ray onto a world point.
    engine::Vector2 RatioAiming(const engine::Vector3& worldPoint) const;

private:
    Xrayrob_Object* NextTarget() const;
    bool MoveTowards(const engine::Vector2& ratio);

    engine::Ref<Xrayrob_Minigame> _game;
    engine::Vector3 _clearSpot;
    bool _done = false;
    int _frames = 0;
    bool _touching = false;
    bool _cleared = false;
    int _waiting = 0;
    int _unheard = 0;
    engine::Ref<Xrayrob_Object> _target;
    engine::Vector2 _finger;
    engine::Vector2 _centre;
    float _radius = 1.0f;
    engine::Vector2 _ratio;
};

} // namespace heist::content::xrayrob
