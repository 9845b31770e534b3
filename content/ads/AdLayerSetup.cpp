/*
 * Puts the ad layer together in two stages. InstallAdLayer configures the simulated network, then
 * builds the ad manager around its wrapper and installs it; StartAdLayerWithoutBoot later picks up
 * that installed manager and starts it. The second stage therefore depends on the first, and
 * returns false without creating anything when no manager is installed.
 */
#include "content/ads/AdLayerSetup.h"

#include "ads/AdManager.h"
#include "ads/MoPubAdManager.h"
#include "ads/QuillgateUtilityManager.h"
#include "content/ads/AdConfigurationAssets.h"
#include "engine/core/GameObject.h"
#include "sdks/mediation/AdCardPresenter.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/CoroutineRunner.h"
#include "services/remote_config/RCDefaultValues.h"

namespace heist::content::ads {

std::string InstallAdLayer(const AdLayerOptions& options) {
    using sdk::mediation::SimulatedNetwork;
    // The flags first: a bad script leaves everything as it was.
    std::string error = SimulatedNetwork::Configure(options.AdFill, options.AdScript, options.Seed);
    if (!error.empty()) return error;
    error = SimulatedNetwork::SetDemand(SimulatedDemand());
    if (!error.empty()) return error;
    SimulatedNetwork::SetSchedule(SimulatedSchedule());
    // Without a window there is no presenter at all, so no ad cards are drawn.
    SimulatedNetwork::SetPresenter(options.Window ? std::make_shared<sdk::mediation::AdCardPresenter>()
                                                  : nullptr);

    auto wrapper = std::make_shared<Tesselark::Quillgate::Production::MoPubAdManager>();
    // The wrapper gets its networks before the manager is built around it.
    wrapper->SetAdditionalNetworkConfig(AdditionalNetworks());
    auto manager = std::make_shared<Tesselark::Quillgate::Production::AdManager>(wrapper);
    manager->AndroidMoPubAdManagerConfig = AndroidAdUnits();
    manager->IOSMoPubAdManagerConfig = IOSAdUnits();
    // Installed last, with both platforms' ad units in place, so whoever fetches the manager finds
    // it configured.
    Tesselark::Quillgate::Production::AdManager::Install(manager);
    return {};
}

bool StartAdLayerWithoutBoot() {
    using Tesselark::Quillgate::Production::AdManager;
    AdManager* ads = AdManager::Installed();
    if (!ads) return false;
    auto* go = engine::GameObject::Create("AdRoutineRunner");
    // The runner must outlive the scene it is made in, or the ad routines on it would end at the
    // next scene load.
    engine::GameObject::DontDestroyOnLoad(go);
    ads->SetRoutineRunner(go->AddComponent<Tesselark::Quillgate::CoroutineRunner>());
    ads->UseAndroidAdConfiguration();
    const ABTRConfig::RCDefaultValues* defaults = ABTRConfig::RCDefaultValues::Instance();
    ads->SetInterstitialParameters(defaults->InterstitialRequestGaps());
    ads->SetRewardedVideoParameters(defaults->RewardedRequestGaps());
    ads->SetMopubStatus(defaults->IsMopubEnabled());
    QuillgateUtilityManager::Ensure();
    // The restart comes after the runner, the ad units, the gaps, the switch and the relay are
    // set, so it starts with all of them in place.
    ads->Restart();
    return true;
}

} // namespace heist::content::ads
