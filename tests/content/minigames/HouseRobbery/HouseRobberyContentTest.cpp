// HouseRobbery's authored rooms: both load heavy enough for the bag, the
// templates hold what the rules need, and bad room files are refused with a
// reason.
#include "tests/content/minigames/HouseRobbery/HouseRobberyContentFixture.h"

#include "engine/anim/Animator.h"
#include "minigames/HouseRobbery/HouseRobberyCamera.h"

namespace heist::testing {
namespace {

using HouseRobberyContent = HouseRobberyContentFixture;

// Checks the parsed rooms against what is registered for the game: the plan list and the content's
// LevelCount must both say two. Adding a room therefore means changing both numbers here, and the
// loops over two levels in the other tests.
TEST_F(HouseRobberyContent, BothRoomsLoadHeavyEnoughForTheBagAndAreBound) {
    ASSERT_EQ(HRC::Rooms().size(), 2u);
    auto* content = content::FindMiniGameContent(Managers::MiniGameTypes::HouseRobbery);
    ASSERT_NE(content, nullptr) << "the kind plays its real template, not the placeholder";
    EXPECT_EQ(content->LevelCount, 2);
    for (auto& room : HRC::Rooms()) {
        SCOPED_TRACE(room.Name);
        // A room carries four or five valuables, and their summed weight must reach the bag's
        // limit. With less, tapping everything would still leave the bag short and the room could
        // not be won.
        EXPECT_GE(room.Valuables.size(), 4u);
        EXPECT_LE(room.Valuables.size(), 5u);
        EXPECT_GE(float(room.TotalWeight()), HRC::BagLimit);
    }
}

TEST_F(HouseRobberyContent, EachRoomTemplateHoldsLabelledValuablesAndTheirTapBoxes) {
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        // The test framework has already run SetUp once, so tearing down first and setting up
        // again gives each level a new harness while keeping the calls paired. The framework's own
        // TearDown closes the last round.
        TearDown();
        SetUp();
        Start(level);
        EXPECT_TRUE(Game()->HideRestartButton());
        EXPECT_FALSE(Game()->HasOwnRestartSystem());
        EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
        EXPECT_FALSE(Game()->IsMultitouchOn());
        // The manager's own limit must equal the one the room files are checked against; if they
        // drifted apart, a room accepted by the loader might not fill the bag.
        EXPECT_FLOAT_EQ(Game()->_maxWeight, HRC::BagLimit);
        ASSERT_NE(Game()->_doorAnimator.Get(), nullptr);
        // FindParameter gives an index, and zero or more counts as found. The same test is applied
        // to the valuables' parameters below.
        EXPECT_GE(Game()->_doorAnimator->Controller()->FindParameter("Enter"), 0);
        auto* camera = Game()->_camera->GetGameObject();
        ASSERT_NE(camera->GetComponent<::HouseRobbery::HouseRobberyCamera>(), nullptr);
        ASSERT_NE(camera->GetComponent<engine::Animator>(), nullptr);
        ASSERT_NE(Game()->CurrentLevel(), nullptr);
        const auto& plan = HRC::Rooms()[size_t(level)];
        // The sizes are asserted before the loop because it uses one index for both lists; a
        // shorter built level would make Valuable throw.
        ASSERT_EQ(Game()->CurrentLevel()->Collectibles.size(), plan.Valuables.size());
        for (size_t i = 0; i < plan.Valuables.size(); ++i) {
            auto* v = Valuable(i);
            EXPECT_EQ(v->_reward, plan.Valuables[i].Reward);
            EXPECT_EQ(v->_weight, plan.Valuables[i].Weight);
            ASSERT_NE(v->_moneyText.Get(), nullptr);
            ASSERT_NE(v->_moneyIndicator.Get(), nullptr);
            auto* animator = v->GetGameObject()->GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            for (const char* p : {"Enter", "Stole"})
                EXPECT_GE(animator->Controller()->FindParameter(p), 0) << p;
        }
    }
}

// Follows the intro on the stepped clock. At about 0.5 s the 1.5 s walk is still under way, and
// after another 1.2 s, about 1.7 s in total, it is over, so the camera is set and the first
// valuable is initialized with its label showing.
TEST_F(HouseRobberyContent, TheCameraWalksInBeforeTheValuablesComeAlive) {
    Start(0);
    EXPECT_FALSE(Game()->IsCameraSet());
    EXPECT_FALSE(Valuable(0)->IsInitialized());
    Seconds(0.5);
    EXPECT_FALSE(Game()->IsCameraSet()) << "the walk in takes 1.5 s";
    Seconds(1.2);
    EXPECT_TRUE(Game()->IsCameraSet());
    EXPECT_TRUE(Valuable(0)->IsInitialized());
    EXPECT_TRUE(Valuable(0)->_moneyIndicator->ActiveSelf());
    // The expected label ties this test to the first valuable of room 0 having a reward of 250;
    // changing that reward in the room file means changing this text.
    EXPECT_EQ(Valuable(0)->_moneyText->Text, "+250 $");
}

TEST_F(HouseRobberyContent, BadRoomFilesAreRefusedWithAReason) {
    // Wraps a list of valuables in an otherwise fixed room, so the cases built with it differ in
    // their valuables alone.
    auto room = [](const std::string& valuables) {
        return "{\"name\": \"R\", \"valuables\": [" + valuables + "], \"furniture\": []}";
    };
    // A single valuable of weight 10 is enough for a room to be accepted, as the last check shows,
    // while the first case with weight 9 is refused. Together they pin the bag's limit to above 9
    // and at most 10.
    const std::string heavy = R"({"kind": "tv", "reward": 250, "weight": 10, "x": 0, "y": 1, "z": 5})";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Each reason is a fragment of the expected message, not the whole text. The case with too
    // many joins seven copies of the heavy valuable, one over the limit of six, and the last case
    // skips the wrapper to pass an array where an object is needed.
    const Case cases[] = {
        {"lighter than the bag",
         room(R"({"kind": "tv", "reward": 250, "weight": 9, "x": 0, "y": 1, "z": 5})"),
         "could never be finished"},
        {"an unknown kind", room(R"({"kind": "car", "reward": 250, "weight": 10, "x": 0, "y": 1, "z": 5})"),
         "not one of"},
        {"outside the room", room(R"({"kind": "tv", "reward": 250, "weight": 10, "x": 9, "y": 1, "z": 5})"),
         "x"},
        {"no weight", room(R"({"kind": "tv", "reward": 250, "weight": 0, "x": 0, "y": 1, "z": 5})"),
         "weight"},
        {"no valuables", room(""), "valuables"},
        {"too many",
         room(heavy + "," + heavy + "," + heavy + "," + heavy + "," + heavy + "," + heavy + "," + heavy),
         "at most 6"},
        {"not an object", "[]", "a level is a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = HRC::ParseRoom(c.text, "Bad.json");
        EXPECT_FALSE(parsed.Ok());
        // Stops here if there are no messages, since the failure output further down reads the
        // first one.
        ASSERT_FALSE(parsed.Errors.empty());
        bool named = false;
        // One bad file may produce several messages, so the reason may stand in whichever of them
        // comes first or last.
        for (auto& e : parsed.Errors)
            named |= e.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << parsed.Errors.front();
    }
    // The same wrapper with a good valuable must parse; otherwise the refusals above could come
    // from the wrapper and prove nothing about the valuables.
    EXPECT_TRUE(HRC::ParseRoom(room(heavy), "Good.json").Ok());
}

} // namespace
} // namespace heist::testing
