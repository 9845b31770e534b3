/*
 * Counts review requests in a process-wide counter and logs each one; Reset takes the count back
 * to zero.
 */
#include "sdks/review/StoreReview.h"

#include "engine/log/Log.h"

namespace heist::sdk::review {
namespace {
int g_requests = 0;
}

void StoreReview::RequestReview() {
    ++g_requests;
    engine::Log::Info("StoreReview: review requested");
}
int StoreReview::RequestCount() {
    return g_requests;
}
void StoreReview::Reset() {
    g_requests = 0;
}

} // namespace heist::sdk::review
