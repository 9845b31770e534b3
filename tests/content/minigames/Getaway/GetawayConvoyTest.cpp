// The police convoy behind the thief's car against the traffic he has left
// behind: whatever the convoy catches up with is cleared from its way before
// either police car reaches it, so no car is ever drawn through the police.
#include "tests/content/minigames/Getaway/GetawayFixture.h"

#include "engine/core/Transform.h"
#include "minigames/Getaway/GetawayLevel.h"
#include "minigames/Getaway/ObstacleDispose.h"
#include "minigames/Getaway/PoliceController.h"
#include "minigames/Getaway/TrafficCar.h"

#include <cmath>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

class GetawayConvoy : public GetawayFixture, public ::testing::WithParamInterface<std::tuple<int, bool>> {
public:
    std::vector<engine::Transform*> PoliceCars() const {
        std::vector<engine::Transform*> cars;
        auto* police = Chase()->Police();
        for (const char* name : {"PoliceCarL", "PoliceCarR"})
            if (auto* t = police->_policeCars->Find(name)) cars.push_back(t);
        return cars;
    }
    // A traffic car whose body still shows overlaps a police car on the road's plan.
    std::string OverlapNow() const {
        auto police = PoliceCars();
        for (auto& ref : Chase()->CurrentLevel()->_trafficCars) {
            auto* car = ref.Get();
            auto* body = car ? car->GetTransform()->Find("Body") : nullptr;
            if (!body || !body->GetGameObject()->ActiveInHierarchy()) continue;
            for (auto* p : police) {
                engine::Vector3 d = body->Position() - p->Position();
                // Half widths 0.9 + 0.9, half lengths about 1.9 + 1.95.
                if (std::fabs(d.x) < 1.7f && std::fabs(d.z) < 3.7f)
                    return car->GetGameObject()->Name + " under " + p->GetGameObject()->Name;
            }
        }
        return {};
    }
};

TEST_P(GetawayConvoy, TrafficTheThiefHasPassedNeverShowsThroughThePolice) {
    auto [road, win] = GetParam();
    Start(road);
    ASSERT_EQ(PoliceCars().size(), 2u);
    std::string overlap;
    int cleared = 0;
    PlayScript(win, [&] {
        if (overlap.empty()) overlap = OverlapNow();
        return FinishedWith().has_value() || Game()->IsFinished() ||
               Chase()->DecidedOutcome() != GW::GetawayController::Outcome::None;
    });
    EXPECT_EQ(overlap, "") << "a car drawn through the convoy";
    for (auto& ref : Chase()->CurrentLevel()->_trafficCars)
        if (auto* dispose = ref->GetComponent<GW::ObstacleDispose>(); dispose && dispose->IsDisposed()) {
            ++cleared;
            EXPECT_TRUE(ref->Crashed()) << "a cleared car has stopped for good and counts no more";
        }
    if (win) {
        EXPECT_GT(cleared, 0) << "the convoy caught up with some of the passed traffic";
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, GetawayConvoy,
                         ::testing::Values(std::make_tuple(0, true), std::make_tuple(1, true),
                                           std::make_tuple(0, false)));

TEST_F(GetawayFixture, ThePoliceBumperStaysBehindTheThiefAtTheLastStep) {
    Start(0);
    auto* police = Chase()->Police();
    auto* bumper = police->_policeCars->Find("Bumper");
    ASSERT_NE(bumper, nullptr);
    police->_policeCars->SetLocalPosition(police->positions.back()->LocalPosition());
    float tail = Chase()->Player()->_sideMovementTransform->Position().z - 1.8f;
    float reach = bumper->Position().z + GWC::PoliceBumperDepth * 0.5f;
    EXPECT_LT(reach, tail) << "a car beside the thief would be cleared instead of hit";
}

} // namespace
} // namespace heist::testing
