#include "app/ExitTeardown.h"

#include "ads/MoPubAdManager.h"
#include "game/GameManager.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/ServicesState.h"

namespace heist::app {

void TearDownBeforeExit() {
    // Game first (it calls into services), then services, then the ads below them.
    ::GameManager::ResetStaticState();
    heist::services::ResetServicesState();
    Tesselark::Quillgate::Production::MoPubAdManager::ResetStaticState();
    heist::sdk::mediation::SimulatedNetwork::Reset();
}

} // namespace heist::app
