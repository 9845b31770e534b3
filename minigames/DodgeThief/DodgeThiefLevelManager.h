#pragma once
// The root of a level template: it picks the thief of the selected skin,
// wires him to his camera rig, shows the vault, starts the run at the rig's
// "StartGame" event (a vertical level first opens the window and puts him
// on the rope), opens the vault at the finish line and reports success
// (OnSuccess) or the catch (OnDeath).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/extras/Rope.h"
#include "minigames/DodgeThief/LevelType.h"

#include <vector>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefTapInputListener;
class ThiefBodyController;

class DodgeThiefLevelManager : public engine::Component {
public:
    static constexpr const char* ShowVaultTrigger = "ShowVault";
    static constexpr const char* IdleTrigger = "Idle";
    static constexpr const char* StartTrigger = "Start";
    static constexpr float WindowOpenSeconds = 0.3f;
    static constexpr float WindowOpenDegrees = -90.0f;
    static constexpr float PlaceOnRopeSeconds = 0.5f;
    static constexpr float VaultLeafSeconds = 0.2f;
    static constexpr float VaultDoorDegrees = 200.0f;
    static constexpr float VaultHandleDegrees = 60.0f;

    // The thief of the selected rewarded item (VerticalDodgeThief's in
    // vertical levels, DodgeThief's otherwise); an item without a thief plays
    // thief 0 and logs.
    void SetThief();
    void SetThiefLateCall();
    void BeginShowingVaultSession();
    void SetCharIdle();
    void Initialize(DodgeThiefTapInputListener* listener);

    ThiefBodyController* Thief() const;

    // ---- Template data ----
    DodgeThief_Scripts::LevelType LevelType = DodgeThief_Scripts::LevelType::Horizontal;
    std::vector<engine::Ref<ThiefBodyController>> _thiefBodyControllers;
    engine::Ref<engine::Transform> _transform1, _transform2;
    engine::Ref<engine::Transform> _glassWindow;
    // The rope and the index of its attachment that hangs from the thief.
    engine::Ref<engine::Rope> _ropeParticleAttachment;
    int _ropeAttachmentIndex = 0;

    // ---- Run state ----
    engine::Ref<DodgeThiefTapInputListener> _tapInputListener;

    engine::Event<> OnDeath;
    engine::Event<> OnSuccess;

private:
    void ThiefRunStart();
    void ShowRewarded();
    void LevelFinished();
    void OpenVault();
    void ListenForTheTap();

    engine::Ref<ThiefBodyController> _thiefBodyController;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
