#pragma once
// The single analytics-side services of the process: the analytics manager,
// the attribution manager, the conversion-value manager and the consent
// service, created once at first use (in that order), and the authored
// attribution settings they start from. The SDK main object reaches them
// here (through AnalyticsNeighbours), as do the static facades. Main thread
// only.
#include "services/tracking/AppTrackingManagerConfig.h"
#include "services/tracking/QG_AppTrackingConfig.h"

namespace BIToQGOverFirestore {
class ConversionValuesManager;
}

namespace Tesselark::Quillgate {

namespace Production {
class AnalyticManager;
class AppTrackingManager;
class GDPRManager;
} // namespace Production

class AnalyticsServices {
public:
    static Production::AnalyticManager& Analytics();
    static Production::AppTrackingManager& AppTracking();
    static BIToQGOverFirestore::ConversionValuesManager& ConversionValues();
    static Production::GDPRManager& Consent();

    // The authored settings; set them before the first use of the managers.
    static AppTrackingManagerConfig& TrackingConfig();
    static QG_AppTrackingConfig& AppTrackingTokens();

    // A fresh process for everything analytics, attribution, user and
    // consent keep statically, the stand-ins of the outside services
    // included (tests). The engine and the store are left alone.
    static void ResetStaticState();
};

} // namespace Tesselark::Quillgate
