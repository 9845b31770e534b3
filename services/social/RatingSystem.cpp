/*
 * Starts the review request as a routine on the SDK's main object, and separately opens the store
 * page from a link built with the application identifier. Neither path falls back to the other.
 */
#include "services/social/RatingSystem.h"

#include "engine/app/Application.h"
#include "engine/routines/Routine.h"
#include "engine/text/Text.h"
#include "sdks/review/StoreReview.h"
#include "services/Quillgate.h"
#include "services/QuillgateLogger.h"

namespace Tesselark::Quillgate::Production {
namespace {

engine::Routine ReviewRequest() {
    // The wait puts the platform check on a later frame, after Rate has returned.
    co_await engine::Wait::NextFrame();
    // The in-app review exists on iOS only; elsewhere the request ends here.
    if (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer)
        heist::sdk::review::StoreReview::RequestReview();
}

} // namespace

void RatingSystem::Rate() {
    Quillgate* host = Quillgate::Instance();
    // Without a main object nothing can run the routine, so the request is logged and dropped, not
    // queued.
    if (!host) {
        QuillgateLogger::LogError("RatingSystem", "no SDK main object to run the review request on");
        return;
    }
    host->StartRoutine(ReviewRequest());
}

std::string RatingSystem::StorePageLink() {
    return engine::Text::Format("market://details?id={0}&reviewId=0", engine::Application::Identifier());
}

void RatingSystem::OpenRatePage() {
    engine::Application::OpenURL(StorePageLink());
}

} // namespace Tesselark::Quillgate::Production
