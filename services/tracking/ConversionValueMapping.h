#pragma once
// A conversion-value ladder: thresholds in cents of revenue, index = value.
#include <vector>

namespace BIToQGOverFirestore {

struct ConversionValueMapping {
    std::vector<float> MappingValues;
};

} // namespace BIToQGOverFirestore
