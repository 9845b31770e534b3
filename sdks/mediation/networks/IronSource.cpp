/*
 * Appends each init, key and formats together, to the list of one agent made on first use.
 */
#include "sdks/mediation/networks/IronSource.h"

namespace heist::sdk::ironsource {

void IronSourceAgent::initISDemandOnly(const std::string& appKey, const std::vector<std::string>& adUnits) {
    _inits.push_back(DemandOnlyInit{appKey, adUnits});
}

IronSourceAgent& IronSource::Agent() {
    static IronSourceAgent agent;
    return agent;
}

} // namespace heist::sdk::ironsource
