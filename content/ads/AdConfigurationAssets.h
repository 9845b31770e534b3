#pragma once
// The game's ad configuration: ad units per format and platform, the ids
// and keys of the further ad networks, and what the simulated network
// serves (line items with their ECPMs per format, the rewards, and its
// answer and show times). Each call builds a fresh copy.
#include "ads/AdditionalNetworkConfig.h"
#include "ads/MoPubAdManagerConfig.h"
#include "sdks/mediation/SimulatedNetwork.h"

#include <memory>

namespace heist::content::ads {

std::shared_ptr<Tesselark::Quillgate::MoPubAdManagerConfig> AndroidAdUnits();
std::shared_ptr<Tesselark::Quillgate::MoPubAdManagerConfig> IOSAdUnits();
std::shared_ptr<Tesselark::Quillgate::AdditionalNetworkConfig> AdditionalNetworks();
sdk::mediation::DemandTable SimulatedDemand();
sdk::mediation::NetworkSchedule SimulatedSchedule();

} // namespace heist::content::ads
