/*
 * Builds the mediated network entries of the SDK configuration, deriving a predefined network's
 * adapter class from its name and leaving both settings maps empty for the caller.
 */
#include "sdks/mediation/SdkConfiguration.h"

namespace heist::sdk::mediation {
namespace {
MediatedNetwork Predefined(std::string name) {
    MediatedNetwork n;
    // Must come before the next line, which moves the name away. "Vungle" gives
    // "com.mopub.mobileads.VungleAdapterConfiguration".
    n.AdapterConfigurationClassName = "com.mopub.mobileads." + name + "AdapterConfiguration";
    n.Name = std::move(name);
    return n;
}
} // namespace

MediatedNetwork MediatedNetwork::AdMob() {
    return Predefined("AdMob");
}
MediatedNetwork MediatedNetwork::IronSource() {
    return Predefined("IronSource");
}
MediatedNetwork MediatedNetwork::Vungle() {
    return Predefined("Vungle");
}
MediatedNetwork MediatedNetwork::Tapjoy() {
    return Predefined("Tapjoy");
}

MediatedNetwork MediatedNetwork::Generic(std::string adapterConfigurationClassName) {
    MediatedNetwork n;
    n.AdapterConfigurationClassName = std::move(adapterConfigurationClassName);
    return n;
}

} // namespace heist::sdk::mediation
