// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: the scanner's ring half full over the
// first object being stolen, on a 9:19.5 phone.
#include "tests/content/minigames/Xrayrob/XrayrobContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

using XrayrobPicture = XrayrobContentFixture;

TEST_F(XrayrobPicture, TheRingHalfFullOverAnObject) {
    if (!StartOffscreen(360, 780))
        GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << OffscreenSkip;
    Start();
    ASSERT_TRUE(
        Play([&] { return Detector()->ItemInVision() && Detector()->_filledTarget->FillAmount() >= 0.5f; }));
    EXPECT_TRUE(Detector()->CurrentObject()->ProgressStarted());
    EXPECT_TRUE(MatchesGolden(Picture(), "tests/content/minigames/Xrayrob/golden", "RingHalfFull"));
}

} // namespace
} // namespace heist::testing
