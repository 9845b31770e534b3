#include "content/MiniGameContent.h"

#include "content/minigames/CollectUnnoticed/CollectUnnoticedContent.h"
#include "content/minigames/DiamondDetector/DiamondDetectorContent.h"
#include "content/minigames/DodgeThief/DodgeThiefContent.h"
#include "content/minigames/DogEscape/DogEscapeContent.h"
#include "content/minigames/DotSync/DotSyncContent.h"
#include "content/minigames/DrawEscape/DrawEscapeContent.h"
#include "content/minigames/FingerPrint/FingerPrintContent.h"
#include "content/minigames/Getaway/GetawayContent.h"
#include "content/minigames/HouseRobbery/HouseRobberyContent.h"
#include "content/minigames/KeyDots/KeyDotsContent.h"
#include "content/minigames/LockPick/LockPickContent.h"
#include "content/minigames/MoneyGun/MoneyGunContent.h"
#include "content/minigames/PhonePassword/PhonePasswordContent.h"
#include "content/minigames/RadioFixer/RadioFixerContent.h"
#include "content/minigames/SpyDart/SpyDartContent.h"
#include "content/minigames/StealData/StealDataContent.h"
#include "content/minigames/StealthMaster/StealthMasterContent.h"
#include "content/minigames/TurnOffElectricity/TurnOffElectricityContent.h"
#include "content/minigames/VaultLockPick/VaultLockPickContent.h"
#include "content/minigames/WaterPipe/WaterPipeContent.h"
#include "content/minigames/Xrayrob/XrayrobContent.h"
#include "content/placeholder/PlaceholderTemplates.h"

#include <map>

namespace heist::content {

namespace {
std::map<Managers::MiniGameTypes, MiniGameContent>& Registry() {
    static std::map<Managers::MiniGameTypes, MiniGameContent> registry;
    return registry;
}
} // namespace

void RegisterMiniGameContent(MiniGameContent content) {
    if (content.Template) engine::Template::Register(content.Template);
    Registry()[content.Kind] = std::move(content);
}

const MiniGameContent* FindMiniGameContent(Managers::MiniGameTypes kind) {
    auto it = Registry().find(kind);
    return it == Registry().end() ? nullptr : &it->second;
}

std::optional<Managers::MiniGameTypes> FindMiniGameKindNamed(std::string_view name) {
    for (auto& [kind, content] : Registry())
        if (!content.Name.empty() && content.Name == name) return kind;
    return std::nullopt;
}

engine::Template MiniGameTemplateOf(Managers::MiniGameTypes kind) {
    if (auto* content = FindMiniGameContent(kind); content && content->Template) return content->Template;
    if (auto placeholder = engine::Template::Find(PlaceholderTemplateName(kind))) return placeholder;
    return MakePlaceholderTemplate(kind);
}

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
    fingerprint::RegisterFingerPrintContent();
    xrayrob::RegisterXrayrobContent();
    houserobbery::RegisterHouseRobberyContent();
}

} // namespace heist::content
