/*
 * Keeps one process-wide count of Initialize calls; IsInitialized is worked out from that count,
 * so Reset clears both answers at once.
 */
#include "sdks/mediation/networks/AudienceNetworkAds.h"

namespace heist::sdk::audience_network {
namespace {
int g_initializeCount = 0;
} // namespace

void AudienceNetworkAds::Initialize() {
    ++g_initializeCount;
}
bool AudienceNetworkAds::IsInitialized() {
    return g_initializeCount > 0;
}
int AudienceNetworkAds::InitializeCount() {
    return g_initializeCount;
}
void AudienceNetworkAds::Reset() {
    g_initializeCount = 0;
}

} // namespace heist::sdk::audience_network
