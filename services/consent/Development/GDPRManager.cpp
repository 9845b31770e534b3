/*
 * Passes the static consent flag straight to the production manager, so both share one stored
 * value and its default.
 */
#include "services/consent/Development/GDPRManager.h"

#include "services/consent/GDPRManager.h"

namespace Tesselark::Quillgate::Development {

bool GDPRManager::QG_GDPR_CONSENT() {
    return Production::GDPRManager::QG_GDPR_CONSENT();
}
void GDPRManager::SetQG_GDPR_CONSENT(bool canCollect) {
    Production::GDPRManager::SetQG_GDPR_CONSENT(canCollect);
}

} // namespace Tesselark::Quillgate::Development
