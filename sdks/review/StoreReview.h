#pragma once
// Stand-in for the platform's in-app review prompt: a recorded no-op.
namespace heist::sdk::review {

class StoreReview {
public:
    static void RequestReview();
    static int RequestCount();
    static void Reset();
};

} // namespace heist::sdk::review
