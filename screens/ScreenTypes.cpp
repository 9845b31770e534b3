/*
 * Fills the engine's type registry with the screens' types in one pass. Each entry ties a C++
 * class to a name string and may add its base type, static events and methods under names of their
 * own. Base types come before the types that name them, from BaseUI through panels, popups,
 * overlays and transitions down to the single screens. The saga map, the scratch card and the
 * managers follow without bases. One early entry doubles as the mark that the pass has already
 * run.
 */
#include "screens/ScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/Managers/UIManager.h"
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"
#include "screens/MetaMiniGames/ChestOpening/RewardedChestBehaviour.h"
#include "screens/Overlays/Floating3DItemOverlayUI.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedMoneyBubbleUIElement.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"
#include "screens/Overlays/KeySlotsRect3DOverlayUI.h"
#include "screens/Overlays/MiniGameDescriptionOverlayUI.h"
#include "screens/Overlays/TutorialHandOverlayUI.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/Popups/InnerPopupParticleHandler.h"
#include "screens/Popups/ItemAcquiredPopupUI.h"
#include "screens/Popups/LevelCompletePopupUI.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/Popups/MysteryRewardedPopup.h"
#include "screens/Popups/RegularRewardedPopup.h"
#include "screens/Popups/RewardedOptionPopupUI.h"
#include "screens/Popups/RewardedOptionSkipUI.h"
#include "screens/RateUs/AndroidRateUs.h"
#include "screens/RewardedObject/ToolSetHandler.h"
#include "screens/RewardedObject/ToolSetUi.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "screens/SagaMap/SagaMapManipulator.h"
#include "screens/SagaMap/SagaMapStates.h"
#include "screens/Scratcher/Scratcher_Manager.h"
#include "screens/Transition/AlphaTweenTransitionUI.h"
#include "screens/Transition/MinigameTransitionParticleUI.h"
#include "screens/Transition/TransitionAnimationUI.h"
#include "screens/Tutorial/EasyTutorialHandler.h"
#include "screens/Tutorial/TutorialManager.h"

namespace UI {

// The name strings are not checked against the classes by the compiler: after renaming a class,
// its entry still compiles under the old text. Change a string only together with whatever looks
// it up.
void RegisterScreenTypes() {
    using engine::TypeRegistry;
    // BaseUI is the first entry, so finding it means an earlier call has been here. Registering
    // that name anywhere else beforehand would make this function return without adding the other
    // types.
    if (TypeRegistry::FindType("UI.BaseUI")) return;
    TypeRegistry::Register<BaseUI>("UI.BaseUI");
    // The four families of windows. They must stay above the concrete screens to keep the rule
    // that a base is registered before its children.
    TypeRegistry::Register<Panels::PanelUI>("UI.Panels.PanelUI").Base<BaseUI>();
    TypeRegistry::Register<Popups::PopupUI>("UI.Popups.PopupUI").Base<BaseUI>();
    TypeRegistry::Register<Overlays::OverlayUI>("UI.Overlays.OverlayUI").Base<BaseUI>();
    TypeRegistry::Register<Transition::TransitionUI>("UI.Transition.TransitionUI").Base<BaseUI>();

    // The events are static members, so one event serves the class as a whole and a listener is
    // not told by the event object which instance raised it.
    TypeRegistry::Register<Panels::GamePanelUI>("UI.Panels.GamePanelUI")
        .Base<Panels::PanelUI>()
        .StaticEvent("RestartLevelClicked", Panels::GamePanelUI::RestartLevelClicked)
        .StaticEvent("VibrationButtonClicked", Panels::GamePanelUI::VibrationButtonClicked);
    // LevelCompletePopupUI below registers a NextLevelClicked too, so an event is identified by
    // type and name together, not by the name alone.
    TypeRegistry::Register<Popups::LevelEndPopupUI>("UI.Popups.LevelEndPopupUI")
        .Base<Popups::PopupUI>()
        .StaticEvent("NextLevelClicked", Popups::LevelEndPopupUI::NextLevelClicked)
        .StaticEvent("OnLevelEndPopUpOpen", Popups::LevelEndPopupUI::OnLevelEndPopUpOpen)
        .StaticEvent("OnLevelEndPopUpClose", Popups::LevelEndPopupUI::OnLevelEndPopUpClose);
    TypeRegistry::Register<Popups::RewardedOptionPopupUI>("UI.Popups.RewardedOptionPopupUI")
        .Base<Popups::PopupUI>()
        .StaticEvent("WatchRewardedButtonClicked", Popups::RewardedOptionPopupUI::WatchRewardedButtonClicked)
        .StaticEvent("NoThanksClicked", Popups::RewardedOptionPopupUI::NoThanksClicked);
    // No base is declared for the variant, so the chain of RewardedOptionSkipUI ends here and does
    // not lead to PopupUI in the registry.
    TypeRegistry::Register<Popups::RewardedOptionPopupVariantUI>("UI.Popups.RewardedOptionPopupVariantUI");
    TypeRegistry::Register<Popups::RewardedOptionSkipUI>("UI.Popups.RewardedOptionSkipUI")
        .Base<Popups::RewardedOptionPopupVariantUI>();
    TypeRegistry::Register<Popups::InnerPopupParticleHandler>("UI.Popups.InnerPopupParticleHandler");
    // Its NoThanksClicked and WatchRewardedButtonClicked share their names with events of
    // RewardedOptionPopupUI, but are entered under this type.
    TypeRegistry::Register<Popups::LevelCompletePopupUI>("UI.Popups.LevelCompletePopupUI")
        .Base<Popups::PopupUI>()
        .StaticEvent("NextLevelClicked", Popups::LevelCompletePopupUI::NextLevelClicked)
        .StaticEvent("OnLevelCompletePopUpOpen", Popups::LevelCompletePopupUI::OnLevelCompletePopUpOpen)
        .StaticEvent("OnLevelCompletePopUpClose", Popups::LevelCompletePopupUI::OnLevelCompletePopUpClose)
        .StaticEvent("NoThanksClicked", Popups::LevelCompletePopupUI::NoThanksClicked)
        .StaticEvent("WatchRewardedButtonClicked", Popups::LevelCompletePopupUI::WatchRewardedButtonClicked)
        .StaticEvent("RewardFillPercentageChanged", Popups::LevelCompletePopupUI::RewardFillPercentageChanged)
        .StaticEvent("RewardedObjectClaimed", Popups::LevelCompletePopupUI::RewardedObjectClaimed)
        .StaticEvent("RewardedObjectNotClaimed", Popups::LevelCompletePopupUI::RewardedObjectNotClaimed);
    TypeRegistry::Register<Popups::LevelCompletePopupVariantUI>("UI.Popups.LevelCompletePopupVariantUI");
    // The key has no UI.Popups prefix, unlike its neighbours, and must be looked up in just this
    // form.
    TypeRegistry::Register<ItemAcquiredPopupUI>("ItemAcquiredPopupUI");
    // The root of a separate chain with no link to PopupUI: the regular and the mystery popup are
    // siblings under AnimatedRewardedPopup, which rests on this type.
    TypeRegistry::Register<Popups::RewardedPopupBase>("UI.Popups.RewardedPopupBase");
    TypeRegistry::Register<Popups::AnimatedRewardedPopup>("UI.Popups.AnimatedRewardedPopup")
        .Base<Popups::RewardedPopupBase>();
    TypeRegistry::Register<Popups::RegularRewardedPopup>("UI.Popups.RegularRewardedPopup")
        .Base<Popups::AnimatedRewardedPopup>();
    TypeRegistry::Register<Popups::MysteryRewardedPopup>("UI.Popups.MysteryRewardedPopup")
        .Base<Popups::AnimatedRewardedPopup>();
    TypeRegistry::Register<Overlays::TutorialHandOverlayUI>("UI.Overlays.TutorialHandOverlayUI")
        .Base<Overlays::OverlayUI>();
    // The method is stored as a member pointer beside its name as text. Renaming it in C++ breaks
    // the pointer at compile time, but a changed string goes unnoticed until something calls it by
    // name.
    TypeRegistry::Register<Overlays::MiniGameDescriptionOverlayUI>("UI.Overlays.MiniGameDescriptionOverlayUI")
        .Base<Overlays::OverlayUI>()
        .Method("OnDescriptionFadedAway", &Overlays::MiniGameDescriptionOverlayUI::OnDescriptionFadedAway);
    TypeRegistry::Register<Overlays::Floating3DItemOverlayUIsHandler>(
        "UI.Overlays.Floating3DItemOverlayUIsHandler");
    // The key and money bubble overlays both name this type as their base, so it has to be
    // registered before them.
    TypeRegistry::Register<Overlays::Floating3DItemOverlayUI>("UI.Overlays.Floating3DItemOverlayUI")
        .Base<Overlays::OverlayUI>();
    TypeRegistry::Register<Overlays::Floating3DRewardedKeyBubbleOverlayUI>(
        "UI.Overlays.Floating3DRewardedKeyBubbleOverlayUI")
        .Base<Overlays::Floating3DItemOverlayUI>();
    TypeRegistry::Register<Overlays::Floating3DRewardedMoneyBubbleOverlayUI>(
        "UI.Overlays.Floating3DRewardedMoneyBubbleOverlayUI")
        .Base<Overlays::Floating3DItemOverlayUI>();
    {
        namespace el = Overlays::Floating3DItemOverlayUIElements;
        // The alias shortens only the C++ side; the strings still spell out the whole path. The
        // elements form a tree of their own, which does not descend from OverlayUI.
        TypeRegistry::Register<el::Floating3DItemOverlayUIElement>(
            "UI.Overlays.Floating3DItemOverlayUIElements.Floating3DItemOverlayUIElement");
        TypeRegistry::Register<el::Floating3DRewardedBubbleUIElement>(
            "UI.Overlays.Floating3DItemOverlayUIElements.Floating3DRewardedBubbleUIElement")
            .Base<el::Floating3DItemOverlayUIElement>();
        // The two bubbles differ in what they report: Popped for the key, RewardedWatched for the
        // money. Neither event is registered on their common base.
        TypeRegistry::Register<el::Floating3DRewardedKeyBubbleUIElement>(
            "UI.Overlays.Floating3DItemOverlayUIElements.Floating3DRewardedKeyBubbleUIElement")
            .Base<el::Floating3DRewardedBubbleUIElement>()
            .StaticEvent("Popped", el::Floating3DRewardedKeyBubbleUIElement::Popped);
        TypeRegistry::Register<el::Floating3DRewardedMoneyBubbleUIElement>(
            "UI.Overlays.Floating3DItemOverlayUIElements.Floating3DRewardedMoneyBubbleUIElement")
            .Base<el::Floating3DRewardedBubbleUIElement>()
            .StaticEvent("RewardedWatched", el::Floating3DRewardedMoneyBubbleUIElement::RewardedWatched);
    }
    // The middle link between OverlayUI and the key slots overlay.
    TypeRegistry::Register<Overlays::Rect3DOverlayUI>("UI.Overlays.Rect3DOverlayUI")
        .Base<Overlays::OverlayUI>();
    TypeRegistry::Register<Overlays::KeySlotsRect3DOverlayUI>("UI.Overlays.KeySlotsRect3DOverlayUI")
        .Base<Overlays::Rect3DOverlayUI>();
    {
        namespace el = Overlays::Rect3DOverlayUIElements;
        // The braces ended the earlier alias, so el can stand for a different namespace in this
        // block.
        TypeRegistry::Register<el::Rect3DOverlayUIElement>(
            "UI.Overlays.Rect3DOverlayUIElements.Rect3DOverlayUIElement");
        TypeRegistry::Register<el::KeySlotRect3DOverlayUIElement>(
            "UI.Overlays.Rect3DOverlayUIElements.KeySlotRect3DOverlayUIElement")
            .Base<el::Rect3DOverlayUIElement>();
    }
    {
        namespace co = GameMechBehaviours::MetaMiniGames::ChestOpening;
        // The trailing dot belongs to the prefix: adding "KeyBehaviour" gives
        // "GameMechBehaviours.MetaMiniGames.ChestOpening.KeyBehaviour". The prefix is wrapped in
        // std::string before each +, since a character pointer and a literal cannot be added.
        constexpr const char* ns = "GameMechBehaviours.MetaMiniGames.ChestOpening.";
        TypeRegistry::Register<co::ChestOpeningMetaMiniGameManager>(std::string(ns) +
                                                                    "ChestOpeningMetaMiniGameManager");
        // ChestOpened is entered on the base of both chest types, while ChestClicked belongs to
        // ChestBehaviour alone; the rewarded chest adds no event of its own.
        TypeRegistry::Register<co::BaseChestBehaviour>(std::string(ns) + "BaseChestBehaviour")
            .StaticEvent("ChestOpened", co::BaseChestBehaviour::ChestOpened);
        TypeRegistry::Register<co::ChestBehaviour>(std::string(ns) + "ChestBehaviour")
            .Base<co::BaseChestBehaviour>()
            .StaticEvent("ChestClicked", co::ChestBehaviour::ChestClicked);
        TypeRegistry::Register<co::RewardedChestBehaviour>(std::string(ns) + "RewardedChestBehaviour")
            .Base<co::BaseChestBehaviour>();
        TypeRegistry::Register<co::KeyBehaviour>(std::string(ns) + "KeyBehaviour");
    }
    // Its key carries no namespace although its base is an overlay; the base link comes from the
    // C++ type, not from the shape of the name.
    TypeRegistry::Register<AndroidRateUs>("AndroidRateUs").Base<Overlays::OverlayUI>();
    // A separate type from the popup itself, registered without a base, to carry the method called
    // at the end of the animation.
    TypeRegistry::Register<Overlays::AndroidRateUsPopUpAnimatorEvents>(
        "UI.Overlays.AndroidRateUsPopUpAnimatorEvents")
        .Method("OnEndingAnimFinishedAnimEvent",
                &Overlays::AndroidRateUsPopUpAnimatorEvents::OnEndingAnimFinishedAnimEvent);
    // This class leaves MaxParticleLifeTime pure virtual, so no instance of it can be made; it is
    // entered as the base of the particle transition that follows.
    TypeRegistry::Register<Transition::TransitionParticleUI>("UI.Transition.TransitionParticleUI")
        .Base<Transition::TransitionUI>();
    TypeRegistry::Register<Transition::MinigameTransitionParticleUI>(
        "UI.Transition.MinigameTransitionParticleUI")
        .Base<Transition::TransitionParticleUI>();
    // No method is listed because this transition hears of its animation's end through the relay's
    // event, not through a call by name.
    TypeRegistry::Register<Transition::TransitionAnimationUI>("UI.Transition.TransitionAnimationUI")
        .Base<Transition::TransitionUI>();
    // The spelling "Trasition" is the class's own and part of the key, so look-ups have to use it
    // unchanged.
    TypeRegistry::Register<Transition::TweenTrasitionUI>("UI.Transition.TweenTrasitionUI")
        .Base<Transition::TransitionUI>();
    // Opening this transition never closes it; CloseYourself does, which is why it is reachable by
    // name.
    TypeRegistry::Register<Transition::AlphaTweenTransitionUI>("UI.Transition.AlphaTweenTransitionUI")
        .Base<Transition::TweenTrasitionUI>()
        .Method("CloseYourself", &Transition::AlphaTweenTransitionUI::CloseYourself);

    {
        namespace ro = GameMechBehaviours::RewardedObject;
        TypeRegistry::Register<ro::ToolSetHandler>("GameMechBehaviours.RewardedObject.ToolSetHandler");
        TypeRegistry::Register<ro::ToolSetUi>("GameMechBehaviours.RewardedObject.ToolSetUi");
    }
    TypeRegistry::Register<SagaMapManager>("SagaMapManager");
    // LevelAnimEnded can be reached in two ways: by this name, and through the relay event
    // attached in Awake. An animation set up with both would ask for the button twice.
    TypeRegistry::Register<SagaMapStates>("SagaMapStates")
        .Method("LevelAnimEnded", &SagaMapStates::LevelAnimEnded);
    TypeRegistry::Register<SagaMapManipulator>("SagaMapManipulator");
    // The three scratch card types refer to each other through scene references, not base links,
    // so their order here is free.
    TypeRegistry::Register<Scratcher_Meta::Scratcher_Manager>("Scratcher_Meta.Scratcher_Manager");
    TypeRegistry::Register<Scratcher_Meta::Scratcher_GamePlay>("Scratcher_Meta.Scratcher_GamePlay");
    TypeRegistry::Register<Scratcher_Meta::Scratcher_CellBehaviour>("Scratcher_Meta.Scratcher_CellBehaviour");
    // The remaining entries have no bases either. A new type that does have one belongs after that
    // base.
    TypeRegistry::Register<Managers::UIManager>("Managers.UIManager");
    TypeRegistry::Register<Managers::TutorialManager>("Managers.TutorialManager");
    TypeRegistry::Register<GameMechBehaviours::Tutorial::EasyTutorialHandler>(
        "GameMechBehaviours.Tutorial.EasyTutorialHandler");
}

} // namespace UI
