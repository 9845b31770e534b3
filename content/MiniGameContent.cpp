/*
 * Keeps minigame content in two registries, one by kind and one by name for harness-only
 * minigames, and answers lookups from them. RegisterMiniGameContent fills both and also registers
 * the templates with the engine. The scene builder, the level records and the minigame runs read
 * them afterwards, so registration has to come first. A kind without content, or whose content was
 * taken out, falls back to a placeholder template.
 */
#include "content/MiniGameContent.h"

#include "content/items/RewardedItemDisplay.h"
#include "content/minigames/CableConnection/CableConnectionContent.h"
#include "content/minigames/Climb/ClimbContent.h"
#include "content/minigames/CollectGarbage/CollectGarbageContent.h"
#include "content/minigames/CollectUnnoticed/CollectUnnoticedContent.h"
#include "content/minigames/DiamondDetector/DiamondDetectorContent.h"
#include "content/minigames/DodgeThief/DodgeThiefContent.h"
#include "content/minigames/DogEscape/DogEscapeContent.h"
#include "content/minigames/DotSync/DotSyncContent.h"
#include "content/minigames/DrawEscape/DrawEscapeContent.h"
#include "content/minigames/DroneRobbery/DroneRobberyContent.h"
#include "content/minigames/FingerPrint/FingerPrintContent.h"
#include "content/minigames/Getaway/GetawayContent.h"
#include "content/minigames/HouseRobbery/HouseRobberyContent.h"
#include "content/minigames/KeyDots/KeyDotsContent.h"
#include "content/minigames/LaserCutter/LaserCutterContent.h"
#include "content/minigames/LitterBox/LitterBoxContent.h"
#include "content/minigames/LockPick/LockPickContent.h"
#include "content/minigames/MatchAndFlick/MatchAndFlickContent.h"
#include "content/minigames/MoneyGun/MoneyGunContent.h"
#include "content/minigames/PhonePassword/PhonePasswordContent.h"
#include "content/minigames/RadioFixer/RadioFixerContent.h"
#include "content/minigames/RopeDrop/RopeDropContent.h"
#include "content/minigames/SafeExplode/SafeExplodeContent.h"
#include "content/minigames/SandPaint/SandPaintContent.h"
#include "content/minigames/SpyDart/SpyDartContent.h"
#include "content/minigames/StealData/StealDataContent.h"
#include "content/minigames/StealthMaster/StealthMasterContent.h"
#include "content/minigames/ThiefRunner/ThiefRunnerContent.h"
#include "content/minigames/TurnOffElectricity/TurnOffElectricityContent.h"
#include "content/minigames/VaultLockPick/VaultLockPickContent.h"
#include "content/minigames/WaterPipe/WaterPipeContent.h"
#include "content/minigames/Xrayrob/XrayrobContent.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "engine/core/GameObject.h"
#include "game/MiniGames/MiniGameManager.h"

#include <map>
#include <typeinfo>

namespace heist::content {

namespace {
// The static is constructed on the first call, so it exists whoever asks first. Map entries do not
// move when others are added, which lets the Find functions hand out pointers into it.
std::map<Managers::MiniGameTypes, MiniGameContent>& Registry() {
    static std::map<Managers::MiniGameTypes, MiniGameContent> registry;
    return registry;
}

// A kind with cosmetic items shows them to the micro games before its
// levels; the minigame keeps its own look, so the kind's sky is not added.
engine::Template WithRewardedItems(engine::Template inner, Managers::MiniGameTypes kind) {
    // An empty template comes back empty, so the caller's check before Template::Register still
    // skips it.
    if (!inner || !items::FindRewardedItemDisplay(kind)) return inner;
    // The wrapper keeps the inner name, so a lookup by name finds the wrapped version. It holds
    // its own copy of inner, since the build runs long after this function has returned.
    return engine::Template(inner.Name(), [inner] {
        engine::GameObject* root = inner.BuildDetached();
        auto* game = root ? root->GetComponent<GameMechBehaviours::MiniGames::MiniGameManager>() : nullptr;
        // Applied only when the minigame has no hideable objects of its own; a list it filled
        // itself is left as it is. A failed build or a root without a manager skips the step too.
        if (game && game->RewardedObjectSpritesHideable.Object.empty())
            items::ApplyRewardedItemDisplay(*game, root, false);
        return root;
    });
}

// std::less<> lets find take a string_view without building a std::string for the key.
std::map<std::string, MiniGameContent, std::less<>>& HarnessRegistry() {
    static std::map<std::string, MiniGameContent, std::less<>> registry;
    return registry;
}
} // namespace

void RegisterMiniGameContent(MiniGameContent content) {
    // Wrapping comes before registering, so the engine's template list and the registry hold the
    // same wrapped template. Harness-only content has no kind to look items up by and stays
    // unwrapped.
    if (!content.HarnessOnly) content.Template = WithRewardedItems(std::move(content.Template), content.Kind);
    if (content.Template) engine::Template::Register(content.Template);
    if (content.HarnessOnly) {
        std::string name = content.Name;
        HarnessRegistry()[name] = std::move(content);
        return;
    }
    // Registering a kind again replaces its entry instead of adding a second, so repeated
    // registration leaves one entry per kind, the last one given.
    Registry()[content.Kind] = std::move(content);
}

// The pointer leads into the registry: it goes stale once TakeMiniGameContent removes the kind,
// and a new registration of the kind changes what it shows. Null when the kind has no content.
const MiniGameContent* FindMiniGameContent(Managers::MiniGameTypes kind) {
    auto it = Registry().find(kind);
    return it == Registry().end() ? nullptr : &it->second;
}

// Moves the content out and drops the entry. From then on the kind gets its placeholder from
// MiniGameTemplateOf and is no longer found by name. The shop run uses this before the scene is
// built, to have its first level wait on a card. A second call for the same kind returns nothing.
std::optional<MiniGameContent> TakeMiniGameContent(Managers::MiniGameTypes kind) {
    auto it = Registry().find(kind);
    if (it == Registry().end()) return std::nullopt;
    MiniGameContent taken = std::move(it->second);
    Registry().erase(it);
    return taken;
}

const MiniGameContent* FindHarnessMiniGameContent(std::string_view name) {
    auto it = HarnessRegistry().find(name);
    return it == HarnessRegistry().end() ? nullptr : &it->second;
}

// Harness-only content is tried first, so such a minigame gets its own entry and not that of the
// kind its GameType reports. An entry with a ManagerType matches on that exact type, where a
// derived class does not count; one without matches on the game object's name.
const MiniGameContent* FindMiniGameContentFor(const GameMechBehaviours::MiniGames::MiniGameManager& game) {
    for (auto& [name, content] : HarnessRegistry())
        if (content.ManagerType ? *content.ManagerType == std::type_index(typeid(game))
                                : game.GetGameObject() && game.GetGameObject()->Name == name)
            return &content;
    return FindMiniGameContent(game.GameType());
}

// Sorted by name, as the map keeps them, not in order of registration.
std::vector<std::string> HarnessMiniGameNames() {
    std::vector<std::string> names;
    for (auto& [name, content] : HarnessRegistry())
        names.push_back(name);
    return names;
}

// Compares the whole name, case included. Content without a name is passed over, so an empty name
// finds nothing; if two kinds share a name, the lower kind wins.
std::optional<Managers::MiniGameTypes> FindMiniGameKindNamed(std::string_view name) {
    for (auto& [kind, content] : Registry())
        if (!content.Name.empty() && content.Name == name) return kind;
    return std::nullopt;
}

// Tries three sources in turn: the registered content, a placeholder already known to the engine,
// and last a placeholder made on the spot. Content registered without a template also ends up on a
// placeholder.
engine::Template MiniGameTemplateOf(Managers::MiniGameTypes kind) {
    if (auto* content = FindMiniGameContent(kind); content && content->Template) return content->Template;
    if (auto placeholder = engine::Template::Find(PlaceholderTemplateName(kind))) return placeholder;
    return MakePlaceholderTemplate(kind);
}

// Must run before BuildMainScene and BuiltInLevelRecords, which read the registry once. A new
// minigame needs its call here, or its kind plays the placeholder.
void RegisterAllMiniGameContent() {
    drawescape::RegisterDrawEscapeContent();
    diamonddetector::RegisterDiamondDetectorContent();
    lockpick::RegisterLockPickContent();
    turnoffelectricity::RegisterTurnOffElectricityContent();
    spectrumfixer::RegisterSpectrumFixerContent();
    dotsync::RegisterDotSyncContent();
    getaway::RegisterGetawayContent();
    vaultlockpick::RegisterVaultLockPickContent();
    phonepassword::RegisterPhonePasswordContent();
    dogescape::RegisterDogEscapeContent();
    stealthmaster::RegisterStealthMasterContent();
    stealdata::RegisterStealDataContent();
    keydots::RegisterKeyDotsContent();
    waterpipe::RegisterWaterPipeContent();
    dodgethief::RegisterDodgeThiefContent();
    collectunnoticed::RegisterCollectUnnoticedContent();
    moneygun::RegisterMoneyGunContent();
    spydart::RegisterSpyDartContent();
    dronerobbery::RegisterDroneRobberyContent();
    fingerprint::RegisterFingerPrintContent();
    lasercutter::RegisterLaserCutterContent();
    safeexplode::RegisterSafeExplodeContent();
    sandpaint::RegisterSandPaintContent();
    ropedrop::RegisterRopeDropContent();
    cableconnection::RegisterCableConnectionContent();
    matchandflick::RegisterMatchAndFlickContent();
    thiefrunner::RegisterThiefRunnerContent();
    climb::RegisterClimbContent();
    collectgarbage::RegisterCollectGarbageContent();
    litterbox::RegisterLitterBoxContent();
    xrayrob::RegisterXrayrobContent();
    houserobbery::RegisterHouseRobberyContent();
}

} // namespace heist::content
