#pragma once
// Dotted version texts ("1.10.2"). Components are compared as 32-bit whole
// numbers up to the shorter length; on a tie the component counts decide. A
// component that is not a whole number makes the answer false.
#include <string_view>

namespace Tesselark::Quillgate::Scripts::Utilities {

class StringUtilities {
public:
    static bool IsVersionGreaterThanOrEqual(std::string_view thisVersion, std::string_view fromVersion);
    static bool IsVersionLessThanOrEqual(std::string_view thisVersion, std::string_view fromVersion);
};

} // namespace Tesselark::Quillgate::Scripts::Utilities
