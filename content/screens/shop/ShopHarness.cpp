/*
 * Plays one side of the shop from the entry button to the closed room, one Step per frame. The
 * constructor forces the side's gate and listens to the shop's static events; the first Step with
 * a running level calls SetUp, which ties the buttons to the manager. With autoplay, Step then
 * works through the phases. Most phases end by their own frame count or result, but entering ends
 * with ShopOpened and the run with ShopClosed. The destructor detaches the handlers and lifts the
 * gates' forcing.
 */
#include "content/screens/shop/ShopHarness.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/time/Engine.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/shop/ShopGates.h"
#include "screens/shop/ShopMetaButtonsController.h"
#include "screens/shop/ShopMetaManager.h"
#include "screens/shop/ShopMetaRewardedChestBehaviour.h"

#include <cstdio>

namespace heist::content::screens::shop {

namespace {
// A card still waiting for its upgrade after this many taps is passed over, so a video that brings
// no reward cannot hold up the run.
constexpr int MaxVideoTriesPerCard = 2;
constexpr int MaxChestTries = 3;
// Pixels a finger moves per frame in the harness's gestures.
constexpr float PanStep = 5.0f;
// Applied to each of the two fingers, so the gap between them changes by 8 pixels a frame.
constexpr float PinchStep = 4.0f;

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// When the button is missing or not interactable, the tap goes to the card's OnBuyClicked, for the
// video button as well as for the money button.
void Tap(engine::Ref<engine::ui::Button>& button, ShopMeta::ShopMetaUICardBehaviour& card) {
    if (auto* b = button.Get(); b && b->IsInteractable())
        b->Press();
    else
        card.OnBuyClicked();
}

// Does nothing for a missing button and, unlike Tap, does not ask whether the button is
// interactable.
void Press(engine::Ref<engine::ui::Button>& button) {
    if (auto* b = button.Get()) b->Press();
}

// Searched anew on each call and null when the scene has no manager, so callers test the result.
ShopMeta::ShopMetaManager* Manager() {
    return engine::Scene::FindObjectOfType<ShopMeta::ShopMetaManager>();
}

// Over the room, clear of the HUD and of the cards.
Vector2 RoomMiddle() {
    return Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.55f);
}
} // namespace

std::optional<bool> ShopRunSide(std::string_view name) {
    if (name == HeavenRunName) return true;
    if (name == HellRunName) return false;
    return std::nullopt;
}

ShopHarness::ShopHarness(bool heaven, bool autoplay) : _heaven(heaven), _autoplay(autoplay) {
    // For this run only: the game's configuration keeps the shop shut.
    ShopMeta::ShopGates::Force(heaven, !heaven);
    // The three handlers attached here capture this, which is why the destructor has to detach
    // them. Without autoplay the phase stays at AtEntry, so an opening is then only recorded.
    _shopOpened = ShopMeta::ShopMetaManager::ShopOpened.Attach([this](ShopMeta::ShopMetaMinigame*) {
        _opened = true;
        if (_phase == Phase::Entering) Next(Phase::Pan);
    });
    _shopClosed = ShopMeta::ShopMetaManager::ShopClosed.Attach([this] {
        _closed = true;
        std::printf("shop %s closed cards=%s\n", std::string(_heaven ? HeavenRunName : HellRunName).c_str(),
                    CardDigits().c_str());
        // Flushed at once so the line is out before the quit requested below.
        std::fflush(stdout);
        if (_autoplay) {
            Next(Phase::Done);
            engine::Engine::RequestQuit();
        }
    });
    _chest = ShopMeta::ShopMetaRewardedChestBehaviour::ChestOpened.Attach([this](int amount, bool, bool) {
        _chestOpened = true;
        std::printf("shop %s chest opened amount=%d\n",
                    std::string(_heaven ? HeavenRunName : HellRunName).c_str(), amount);
        std::fflush(stdout);
    });
}

ShopHarness::~ShopHarness() {
    ShopMeta::ShopMetaManager::ShopOpened.Detach(_shopOpened);
    ShopMeta::ShopMetaManager::ShopClosed.Detach(_shopClosed);
    ShopMeta::ShopMetaRewardedChestBehaviour::ChestOpened.Detach(_chest);
    // The manager may be gone with its scene by now; the button events are detached only if it can
    // still be found.
    if (auto* manager = Manager())
        if (auto* buttons = manager->_shopMetaButtonsController.Get()) {
            buttons->ShopOpening.Detach(_opening);
            buttons->ShopClosing.Detach(_closing);
        }
    ShopMeta::ShopGates::Force(false, false);
}

// One number per card in row order, or an empty string when there is no manager or no side.
std::string ShopHarness::CardDigits() const {
    auto* manager = Manager();
    ShopMeta::ShopMetaMinigame* side = nullptr;
    if (manager)
        side = _heaven ? manager->_heavenShopMetaMiniGameManager.Get()
                       : manager->_hellShopMetaMiniGameManager.Get();
    std::string digits;
    if (side)
        for (ShopMeta::UICardState state : side->CardStates())
            digits += std::to_string(static_cast<int>(state));
    return digits;
}

// Frames count from the start of a phase. Step raises the count before it acts, so a phase sees 1
// on its first frame; the gestures and the chest rely on that.
void ShopHarness::Next(Phase phase) {
    _phase = phase;
    _frames = 0;
}

void ShopHarness::SetUp(ShopMeta::ShopMetaManager& manager) {
    manager.Initialize();
    ShopMeta::ShopMetaButtonsController* buttons = manager._shopMetaButtonsController.Get();
    if (!buttons) {
        engine::Log::Error("the shop has no entry buttons");
        return;
    }
    // The buttons' events open and close the room in this run alone.
    engine::Ref<ShopMeta::ShopMetaManager> ref(&manager);
    // The handlers take a copy of the side and a Ref to the manager instead of this. They do
    // nothing once the Ref gives null.
    bool heaven = _heaven;
    _opening = buttons->ShopOpening.Attach([ref, heaven] {
        if (auto* m = ref.Get()) m->OpenShopMeta(heaven);
    });
    _closing = buttons->ShopClosing.Attach([ref] {
        if (auto* m = ref.Get()) m->CloseShopMeta();
    });
    // Comes last, so that the handlers are in place before a button can be pressed.
    buttons->ShowShopButtons(true);
}

void ShopHarness::Step() {
    auto* manager = Manager();
    if (!manager) return;
    if (_phase == Phase::Boot) {
        // The level runs: the entry buttons show over it.
        if (!GameManager::Instance() || !Managers::MiniGameSystemManager::CurrentMiniGameManager()) return;
        SetUp(*manager);
        Next(Phase::AtEntry);
        return;
    }
    // A manual run stops here: the buttons are up and the person at the screen does the rest.
    if (!_autoplay) return;
    ++_frames;
    ShopMeta::ShopMetaButtonsController* buttons = manager->_shopMetaButtonsController.Get();
    ShopMeta::ShopMetaMinigame* side = manager->CurrentSide();
    // The phases inside the room act only while this holds, but the frame count goes on
    // regardless.
    bool open = manager->CurrentPhase() == ShopMeta::ShopMetaManager::Phase::Open && side;
    switch (_phase) {
    case Phase::AtEntry:
        if (_frames < FramesBeforeEntering || !buttons) return;
        // The phase changes before the press because ShopOpened moves on only from Entering. If
        // the press opened the room at once with the phase still AtEntry, the event would be
        // missed and the run would wait in Entering.
        Next(Phase::Entering);
        Press(_heaven ? buttons->_heavenShopButton : buttons->_hellShopButton);
        return;
    case Phase::Entering:
        return;
    case Phase::Pan:
        if (open && _frames > FramesBeforePlaying) Pan();
        return;
    case Phase::Pinch:
        if (open) Pinch();
        return;
    case Phase::Chest:
        if (open) PlayChest(*side);
        return;
    case Phase::Buy:
        if (open && PlayCards(*side)) Next(Phase::Leaving);
        return;
    case Phase::Leaving:
        // Equality gives a single press, 20 frames into the phase. The ShopClosed handler then
        // ends the run.
        if (open && buttons && _frames == FramesBetweenTaps) Leave(*buttons);
        return;
    case Phase::Boot:
    case Phase::Done:
        return;
    }
}

// One finger drags the room to the right and back.
void ShopHarness::Pan() {
    // Step first calls this at frame 61, which makes f 0. The finger goes out during f 1 to 24,
    // reaching 24 * 5 = 120 pixels, comes back by f 48 and lifts at f 49. At f 30, for example, it
    // is 48 - 30 = 18 steps out, or 90 pixels.
    int f = _frames - FramesBeforePlaying - 1;
    Vector2 start = RoomMiddle();
    if (f == 0) {
        Input::InjectTouch(0, TouchPhase::Began, start);
    } else if (f <= 2 * GestureFrames) {
        int out = f <= GestureFrames ? f : 2 * GestureFrames - f;
        Input::InjectTouch(0, TouchPhase::Moved, start + Vector2(PanStep * float(out), 0));
    } else {
        Input::InjectTouch(0, TouchPhase::Ended, start);
        Next(Phase::Pinch);
    }
}

// Two fingers spread and close again.
void ShopHarness::Pinch() {
    int f = _frames - 1;
    Vector2 middle = RoomMiddle();
    // Finger 0 is on the left and finger 1 on the right. Both start 80 pixels from the middle and
    // are 80 + 24 * 4 = 176 away at the widest.
    auto at = [&](int id, int spread) {
        float side = id == 0 ? -1.0f : 1.0f;
        return middle + Vector2(side * (80.0f + PinchStep * float(spread)), 0);
    };
    if (f == 0) {
        // Both fingers go down in the same frame and lift in the same frame.
        Input::InjectTouch(0, TouchPhase::Began, at(0, 0));
        Input::InjectTouch(1, TouchPhase::Began, at(1, 0));
    } else if (f <= 2 * GestureFrames) {
        int spread = f <= GestureFrames ? f : 2 * GestureFrames - f;
        Input::InjectTouch(0, TouchPhase::Moved, at(0, spread));
        Input::InjectTouch(1, TouchPhase::Moved, at(1, spread));
    } else {
        Input::InjectTouch(1, TouchPhase::Ended, at(1, 0));
        Input::InjectTouch(0, TouchPhase::Ended, at(0, 0));
        Next(Phase::Chest);
    }
}

// A tap on the chest when a video is ready; the chest pays out when its lid is up.
void ShopHarness::PlayChest(ShopMeta::ShopMetaMinigame& side) {
    auto* chest = side._chest.Get();
    // With no chest to tap, or one already opened or tried three times, the harness moves on to
    // the cards, though not within the first 20 frames of the phase.
    if (!chest || !chest->GetGameObject()->ActiveInHierarchy() || _chestOpened ||
        _chestTries >= MaxChestTries) {
        if (_frames > FramesBetweenTaps) Next(Phase::Buy);
        return;
    }
    if (chest->IsWaitingForVideo() || ShopMeta::ShopMetaRewardedChestBehaviour::IsClickBlocked()) return;
    if (_frames == 1) {
        // Tap the chest where the room camera shows it.
        engine::Camera* camera =
            side._shopMetaCamera.Get() ? side._shopMetaCamera.Get()->GetCamera() : nullptr;
        // Aims 20 units above the chest's base, inside its body, which is 30 high. The point is
        // kept in _chestTap for the taps that follow in later frames.
        engine::Vector3 at = chest->GetTransform()->Position() + engine::Vector3(0, 20, 0);
        engine::Vector3 screen =
            camera ? camera->WorldToScreenPoint(at) : engine::Vector3(RoomMiddle().x, RoomMiddle().y, 0);
        _chestTap = Vector2(screen.x, screen.y);
        return;
    }
    if (_frames < FramesBetweenTaps) return;
    if (!QG_AdUtility::HasRewardedVideo()) {
        // Counted from the start of the phase: 480 frames without a video and the chest is given
        // up.
        if (_frames < FramesWaitingForVideo) return;
        engine::Log::Info("no video for the shop chest; the harness leaves it closed");
        Next(Phase::Buy);
        return;
    }
    // Taps on multiples of 20 while the chest is idle and a video is ready, so at frames 20, 40
    // and 60 if nothing gets in between. Touching and lifting in one frame at one point makes it a
    // tap and not a drag.
    if (_frames == FramesBetweenTaps || _frames % FramesBetweenTaps == 0) {
        ++_chestTries;
        Input::InjectTouch(0, TouchPhase::Began, _chestTap);
        Input::InjectTouch(0, TouchPhase::Ended, _chestTap);
    }
}

// Makes at most one tap per call and returns true only when a full pass finds nothing more to do.
// Cards for money come first, upgrades by video after them.
bool ShopHarness::PlayCards(ShopMeta::ShopMetaMinigame& side) {
    using State = ShopMeta::UICardState;
    // A purchase is still being shown, or a video plays: the player watches.
    if (!side.SequencedCards().empty()) return false;
    // Keeps one counter per card, at the card's index. Resizing to the same size leaves the counts
    // alone, so this can run on each call.
    _videoTries.resize(side._cards.size(), 0);
    for (auto& ref : side._cards)
        if (auto* card = ref.Get(); card && card->IsWaitingForVideo()) return false;
    // The returns above skip this count, so 20 frames without a running purchase or video must
    // pass between taps.
    if (++_framesSinceTap < FramesBetweenTaps) return false;
    _framesSinceTap = 0;

    for (auto& ref : side._cards) {
        auto* card = ref.Get();
        if (!card || card->UICardState != State::Unlocked) continue;
        // Heaven's cards are paid with primary money, hell's with secondary money.
        bool affordable = _heaven ? Managers::GameDataManager::HavePrimaryMoney(card->_price)
                                  : Managers::GameDataManager::HaveSecondaryMoney(card->_price);
        if (!affordable) continue;
        Tap(card->_moneyButton, *card);
        // The purchase changes the money, so the next pass starts again from the first card with
        // fresh states.
        return false;
    }
    for (size_t i = 0; i < side._cards.size(); ++i) {
        auto* card = side._cards[i].Get();
        if (!card || card->UICardState != State::Rewarded || _videoTries[i] >= MaxVideoTriesPerCard) continue;
        // This point is reached once in 20 counted frames, so the wait grows in steps of 20 and
        // runs out on the 24th, at 480. It then leaves the loop, since the other cards would need
        // a video as well.
        if (!QG_AdUtility::HasRewardedVideo()) {
            // Wait a while for a video to load, then leave the upgrades for another visit.
            if ((_framesWaitingForVideo += FramesBetweenTaps) < FramesWaitingForVideo) return false;
            break;
        }
        // A video is there, so a later wait starts from zero again.
        _framesWaitingForVideo = 0;
        ++_videoTries[i];
        Tap(card->_rwButton, *card);
        return false;
    }
    return true;
}

// Only presses the button. The closing itself runs through ShopClosing to the manager, as attached
// in SetUp.
void ShopHarness::Leave(ShopMeta::ShopMetaButtonsController& buttons) {
    Press(_heaven ? buttons._heavenShopBackButton : buttons._hellShopBackButton);
}

} // namespace heist::content::screens::shop
