// The scripted player wins the room by steering the scanner onto three
// objects in turn, the ray crossing the wall or furniture between them.
#include "tests/content/minigames/Xrayrob/XrayrobContentFixture.h"

#include <set>

namespace heist::testing {
namespace {

using XrayrobScript = XrayrobContentFixture;

TEST_F(XrayrobScript, TheRoomIsWonByStealingThreeObjectsInTurn) {
    Start();
    std::set<Xrayrob_Object*> taken;
    bool lostBetween = true;
    Xrayrob_Object* last = nullptr;
    bool wasInVision = false;
    ASSERT_TRUE(Play([&] {
        auto* d = Detector();
        if (d->ItemInVision() && d->CurrentObject() != last) {
            // A new object only after the ray had let the last one go.
            lostBetween &= !wasInVision;
            last = d->CurrentObject();
            taken.insert(last);
        }
        wasInVision = d->ItemInVision();
        return FinishedWith.has_value();
    }));
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    EXPECT_EQ(Scores, std::vector<int>{Xrayrob_Gameplay::WinScore});
    EXPECT_EQ(Gameplay()->CurrentScore(), 3);
    EXPECT_GE(taken.size(), 3u);
    EXPECT_TRUE(lostBetween);
    int stolen = 0;
    for (auto& o : Gameplay()->_objects)
        stolen += o->IsStolen() ? 1 : 0;
    EXPECT_EQ(stolen, 3);
}

} // namespace
} // namespace heist::testing
