#pragma once
// The country lookup's services, authored in content/config/CountryServices.json:
// [address, answer field] pairs in the order they are asked.
#include "services/iplocation/IPLocation.h"

#include <string>
#include <string_view>
#include <vector>

namespace heist::content {

inline constexpr std::string_view CountryServicesFile = "config/CountryServices.json";

struct CountryServiceSettings {
    std::vector<Tesselark::Quillgate::IPLocation::IPLocation::Service> Services;
    // "<file>: <path>: <reason>" lines; Services is empty when there is any.
    std::vector<std::string> Errors;
};

CountryServiceSettings ParseCountryServiceSettings(std::string_view text, std::string_view source);
// The authored file, found like any content file.
CountryServiceSettings LoadCountryServiceSettings();

} // namespace heist::content
