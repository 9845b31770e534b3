#pragma once
// What a rewarded video grants, as the reward operations exchange it.
#include <cstdint>
#include <string>

namespace Tesselark::Quillgate {

struct Reward {
    std::string Label;
    int32_t Amount = 0;

    // A label and a positive amount.
    bool IsValid() const { return !Label.empty() && Amount > 0; }
    // The amount, a blank and the label, between double quotes: "10 coins" with the quotes.
    std::string ToString() const;

    friend bool operator==(const Reward&, const Reward&) = default;
};

} // namespace Tesselark::Quillgate
