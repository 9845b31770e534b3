/*
 * Fills the application's own identifier into a store link and asks the platform to open it.
 */
#include "services/development/RatingSystem.h"

#include "engine/app/Application.h"
#include "engine/text/Text.h"

namespace Tesselark::Quillgate::Development {

void RatingSystem::OpenRatePage() {
    engine::Application::OpenURL(
        engine::Text::Format("market://details?id={0}", engine::Application::Identifier()));
}

} // namespace Tesselark::Quillgate::Development
