// Playing a board: the order dots move in, what blocks a dot, landing a
// move early, stars and targets, and the win.
#include "tests/minigames/DotSync/DotSyncFixture.h"

#include "engine/log/Log.h"

namespace heist::testing {
namespace {

using D = Direction;
using engine::Vector3;

class DotSyncPlay : public DotSyncFixture {
public:
    // The slot ids the dots stand on, in the board's move order.
    std::vector<std::string> DotOrder() const {
        std::vector<std::string> ids;
        for (auto& ref : Game()->Dots()) {
            // A dot without a slot becomes "?", so a broken link shows up in the compared list
            // instead of crashing the test.
            auto* slot = ref ? ref->GetDotSlot() : nullptr;
            ids.push_back(slot ? slot->GetGameObject()->Name.substr(4) : "?");
        }
        return ids;
    }
};

// Straight swipes sort along one axis and ties keep the board's order: a and b share y 1, and a
// comes first for both Up and Down. The diagonal lists read row by row and then across. DownRight
// gives d (y -1), c (y 0), then b before a, which share y 1 but b lies farther right. Default
// leaves the order as built.
TEST_F(DotSyncPlay, ASwipeMovesTheDotsFarthestAlongItFirst) {
    // No neighbours: nothing moves, only the order changes.
    BoardSpec board{0,
                    {{"a", -1, 1, DotColor::Red},
                     {"b", 1, 1, DotColor::Red},
                     {"c", 0, 0, DotColor::Green},
                     {"d", -1, -1, DotColor::Green},
                     {"t", 2, -2, DotColor::None, DotColor::Red}}};
    struct Case {
        Direction Way;
        std::vector<std::string> Order;
    } cases[] = {
        {D::Up, {"a", "b", "c", "d"}},        {D::Down, {"d", "c", "a", "b"}},
        {D::Right, {"b", "c", "a", "d"}},     {D::Left, {"a", "d", "c", "b"}},
        {D::UpRight, {"b", "a", "c", "d"}},   {D::UpLeft, {"a", "b", "c", "d"}},
        {D::DownRight, {"d", "c", "b", "a"}}, {D::DownLeft, {"d", "c", "a", "b"}},
        {D::Default, {"a", "b", "c", "d"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(DotSync::NameOf(c.Way)));
        // Sorting changes the list that the next swipe starts from, so each case needs a new board
        // for its ties to come out as listed.
        TearDown();
        SetUp();
        StartBoard(board);
        Settle();
        SwipeAndSettle(c.Way);
        EXPECT_EQ(DotOrder(), c.Order);
    }
}

// Green on B leads a swipe to the right, so it leaves for C before red is asked to enter B. In the
// opposite order red would find B taken and stay on A.
TEST_F(DotSyncPlay, LeadingDotsClearTheWayAndEachDotMovesOneStep) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "B"}}},
                 {"B", 0, 0, DotColor::Green, DotColor::None, false, {{D::Left, "A"}, {D::Right, "C"}}},
                 {"C", 1, 0, DotColor::None, DotColor::None, false, {{D::Left, "B"}, {D::Right, "E"}}},
                 {"E", 2, 0, DotColor::None, DotColor::Red, false, {{D::Left, "C"}}}}});
    // The dots are remembered by pointer, which lets the checks below prove that these same two
    // moved.
    DotSync::Dot* red = DotOn("A");
    DotSync::Dot* green = DotOn("B");
    SwipeAndSettle(D::Right);
    EXPECT_EQ(DotOn("B"), red);
    EXPECT_EQ(DotOn("C"), green);
    EXPECT_EQ(DotOn("A"), nullptr);
    EXPECT_EQ(DotOn("E"), nullptr) << "one step a swipe";
    // Compared exactly, not within a tolerance: a tween that stopped just short would fail here.
    Vector3 rest = Slot("C")->GetMoveToTransform()->Position();
    EXPECT_EQ(green->GetTransform()->Position(), rest) << "a move ends exactly on the rest point";
    EXPECT_FALSE(engine::Tween::IsTweening(engine::Ref<engine::Object>(green->GetGameObject())))
        << "no tween is left running";
}

// B has no neighbour to the right, so its dot cannot make room for A's. C and E form a second row
// that must not be held up by the first.
TEST_F(DotSyncPlay, AnOccupiedSlotBlocksOnlyTheDotHeadingForIt) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "B"}}},
                 {"B", 0, 0, DotColor::Green, DotColor::None, false, {{D::Left, "A"}}},
                 {"C", -1, -2, DotColor::Red, DotColor::None, false, {{D::Right, "E"}}},
                 {"E", 0, -2, DotColor::None, DotColor::Green, false, {{D::Left, "C"}}}}});
    DotSync::Dot* blocked = DotOn("A");
    DotSync::Dot* free = DotOn("C");
    Vector3 before = blocked->GetTransform()->Position();
    SwipeAndSettle(D::Right);
    EXPECT_EQ(DotOn("A"), blocked) << "B's dot has nowhere to go, so A's stays";
    EXPECT_EQ(blocked->GetTransform()->Position(), before);
    EXPECT_EQ(DotOn("E"), free) << "the other row still moves";
    SwipeAndSettle(D::Up);
    EXPECT_EQ(DotOn("E"), free) << "no neighbour that way: nothing moves";
}

// A move has two parts: the slot changes hands at once, while the count and the look follow when
// the dot stops. A swipe in between has to finish the first move's second part before starting its
// own. Z is a green target with no green dot, which keeps the board from being won halfway.
TEST_F(DotSyncPlay, ASecondSwipeWithinAMoveLandsItAndItsPendingTargetFirst) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "B"}}},
                 {"B", 0, 0, DotColor::None, DotColor::Red, false, {{D::Left, "A"}, {D::Right, "C"}}},
                 {"C", 1, 0, DotColor::None, DotColor::None, false, {{D::Left, "B"}}},
                 {"Z", 0, -2, DotColor::None, DotColor::Green}}});
    Settle();
    DotSync::Dot* dot = DotOn("A");
    Swipe(D::Right);
    // Two frames are about 31 ms, too short for the move to end.
    Frames(2);
    EXPECT_TRUE(Slot("B")->IsFulfilled()) << "taken at once";
    EXPECT_EQ(Game()->FulfilledCount(), 0) << "counted when the move ends";
    EXPECT_TRUE(dot->IsMoving());
    Swipe(D::Right);
    // No frame has passed since the second swipe, so landing the first move is done within the
    // swipe itself. The dot therefore already belongs to C while still standing at B's rest point.
    EXPECT_EQ(Game()->FulfilledCount(), 1) << "the first move landed before the second began";
    EXPECT_EQ(dot->GetTransform()->Position(), Slot("B")->GetMoveToTransform()->Position());
    EXPECT_EQ(DotOn("C"), dot);
    Settle();
    EXPECT_EQ(dot->GetTransform()->Position(), Slot("C")->GetMoveToTransform()->Position());
    // The dot has moved on to C, yet B keeps the plain mesh in the target's colour: once
    // fulfilled, a target stays so.
    EXPECT_EQ(Slot("B")->MeshFilterOf()->SharedMesh, _assets->Normal) << "the fulfilled look stayed";
    EXPECT_EQ(Slot("B")->MeshRendererOf()->SharedMaterial(), _assets->Red);
    EXPECT_EQ(Game()->FulfilledCount(), 1) << "a target counts once";
}

// Collecting the star and redrawing the slot are separate steps, the first at the swipe and the
// second when the dot stops. The checks before and after Settle tell them apart.
TEST_F(DotSyncPlay, AStarTurnsIntoAPlainSlotWhenTheDotArrivingOnItStops) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "S"}}},
                 {"S", 0, 0, DotColor::None, DotColor::None, true, {{D::Left, "A"}}},
                 {"Z", 0, -2, DotColor::None, DotColor::Green}}});
    Swipe(D::Right);
    EXPECT_FALSE(Slot("S")->HasStar()) << "collected on arrival";
    EXPECT_EQ(Slot("S")->MeshFilterOf()->SharedMesh, _assets->StarMesh) << "still shown while the dot moves";
    Settle();
    EXPECT_EQ(Slot("S")->MeshFilterOf()->SharedMesh, _assets->Normal);
    EXPECT_EQ(Slot("S")->MeshRendererOf()->SharedMaterial(), _assets->Default);
    EXPECT_FLOAT_EQ(Slot("S")->GetTransform()->LocalScale().x, 0.5f);
    // S has a star but no target colour, so it adds nothing to the count.
    EXPECT_EQ(Game()->FulfilledCount(), 0);
}

// Star and target on one slot are settled independently. Red takes T's star but leaves T
// unfulfilled, then goes on to R, which frees T for green.
TEST_F(DotSyncPlay, ADotOfAnotherColourTakesATargetsStarAndTheTargetStillWaitsForItsOwn) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "T"}}},
                 {"T",
                  0,
                  0,
                  DotColor::None,
                  DotColor::Green,
                  true,
                  {{D::Left, "A"}, {D::Down, "G"}, {D::Right, "R"}}},
                 {"R", 1, 0, DotColor::None, DotColor::Red, false, {{D::Left, "T"}}},
                 {"G", 0, -2, DotColor::Green, DotColor::None, false, {{D::Up, "T"}}}}});
    SwipeAndSettle(D::Right);
    EXPECT_FALSE(Slot("T")->HasStar());
    EXPECT_FALSE(Slot("T")->IsFulfilled());
    EXPECT_TRUE(Slot("T")->IsTarget());
    EXPECT_EQ(Slot("T")->MeshFilterOf()->SharedMesh, _assets->Normal);
    EXPECT_EQ(Slot("T")->MeshRendererOf()->SharedMaterial(), _assets->Default);
    // Red has to leave T before green can come up, since an occupied slot blocks. G has no
    // neighbour to the right and stays put during both swipes.
    SwipeAndSettle(D::Right);
    EXPECT_EQ(Game()->FulfilledCount(), 1) << "red reached its own target";
    SwipeAndSettle(D::Up);
    EXPECT_TRUE(Slot("T")->IsFulfilled());
    // T was the second of two targets, so the win is scored here, and only once.
    EXPECT_EQ(Scores, std::vector<int>{DotSync::DotSyncMinigame::WinScore});
}

// Both reds end up crossing T in turn: the first goes from A over T to C, the second from B up to
// A and then onto T. The unreachable green target Z keeps the game running throughout.
TEST_F(DotSyncPlay, ASecondDotOfTheRightColourOnAFulfilledTargetChangesNothing) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "T"}}},
                 {"T", 0, 0, DotColor::None, DotColor::Red, false, {{D::Left, "A"}, {D::Right, "C"}}},
                 {"C", 1, 0, DotColor::None, DotColor::None, false, {{D::Left, "T"}}},
                 {"B", -1, -1, DotColor::Red, DotColor::None, false, {{D::Up, "A"}}},
                 {"Z", 0, -2, DotColor::None, DotColor::Green}}});
    int passed = 0;
    Slot("T")->BallPassed.Attach([&](DotSync::DotSlot*) { ++passed; });
    SwipeAndSettle(D::Right); // the first red onto T
    SwipeAndSettle(D::Right); // on to C
    SwipeAndSettle(D::Up);    // the second red to A
    SwipeAndSettle(D::Right); // and onto T
    // Makes sure the second red did arrive, otherwise the unchanged counts below would prove
    // nothing.
    EXPECT_EQ(DotOn("T")->GetDotColor(), DotColor::Red);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(Game()->FulfilledCount(), 1);
}

// Being fulfilled and being counted are apart here: the slot is fulfilled as soon as the board is
// built, but the count rises only after the dot's first move.
TEST_F(DotSyncPlay, ADotStartingOnItsOwnTargetCountsWhenItFirstMovesAway) {
    StartBoard({0,
                {{"T", 0, 0, DotColor::Red, DotColor::Red, false, {{D::Right, "C"}}},
                 {"C", 1, 0, DotColor::None, DotColor::None, false, {{D::Left, "T"}}},
                 {"Z", 0, -2, DotColor::None, DotColor::Green}}});
    EXPECT_TRUE(Slot("T")->IsFulfilled()) << "fulfilled while the board is built";
    Settle();
    EXPECT_EQ(Game()->FulfilledCount(), 0) << "re-aiming the dot is no move of its own";
    // Until it is counted the target keeps its waiting look, although its own dot is standing on
    // it.
    EXPECT_EQ(Slot("T")->MeshFilterOf()->SharedMesh, _assets->Waiting);
    SwipeAndSettle(D::Right);
    EXPECT_EQ(Game()->FulfilledCount(), 1);
    EXPECT_EQ(Slot("T")->MeshFilterOf()->SharedMesh, _assets->Normal);
}

// One swipe fills both targets, and the score must still come once, not once per target. Winning
// then has two stages: the score and the hidden dots come with the last landing, and Finished
// waits for the bag's "Finish" event.
TEST_F(DotSyncPlay, FillingTheLastTargetScoresHidesTheDotsAndTheBagsEventFinishes) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "T"}}},
                 {"T", 0, 0, DotColor::None, DotColor::Red, false, {{D::Left, "A"}}},
                 {"G", -1, -1, DotColor::Green, DotColor::None, false, {{D::Right, "U"}}},
                 {"U", 0, -1, DotColor::None, DotColor::Green, false, {{D::Left, "G"}}}}});
    EXPECT_EQ(Game()->TargetCount(), 2);
    SwipeAndSettle(D::Right);
    EXPECT_EQ(Scores, std::vector<int>{DotSync::DotSyncMinigame::WinScore});
    for (auto& dot : Game()->Dots())
        EXPECT_FALSE(dot->GetGameObject()->ActiveSelf()) << "the dots are in the bag";
    EXPECT_FALSE(FinishedWith().has_value()) << "the bag's animation comes first";
    Game()->_bagAnimDetector->OnAnimEvent("Opened");
    EXPECT_FALSE(FinishedWith().has_value()) << "other events are not the end";
    Game()->_bagAnimDetector->OnAnimEvent("Finish");
    EXPECT_EQ(FinishedWith(), std::optional<bool>(true));
    // The swipes still reach the hidden dots until the play is torn down.
    SwipeAndSettle(D::Left);
    // Hidden dots still move and still hold their slots, so A is occupied again after the swipe to
    // the left.
    EXPECT_NE(DotOn("A"), nullptr);
    EXPECT_EQ(Scores.size(), 1u) << "no second win";
}

// With no targets, 0 of 0 are fulfilled from the start, and that must not pass for a win.
TEST_F(DotSyncPlay, ABoardWithoutTargetsNeverFinishes) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{D::Right, "B"}}},
                 {"B", 0, 0, DotColor::None, DotColor::None, false, {{D::Left, "A"}}}}});
    EXPECT_EQ(Game()->TargetCount(), 0);
    SwipeAndSettle(D::Right);
    SwipeAndSettle(D::Left);
    EXPECT_TRUE(Scores.empty());
    EXPECT_FALSE(FinishedWith().has_value());
}

// ---- The finger ----

class DotSyncFinger : public DotSyncFixture {
public:
    // Puts up a small board, with one red dot a step from its target, and then listens to Swiped
    // next to the game's own handler. Swipes therefore holds what the recogniser raised, in order.
    void SetUp() override {
        DotSyncFixture::SetUp();
        StartBoard({0,
                    {{"A", 0, 0, DotColor::Red, DotColor::None, false, {{D::Right, "T"}}},
                     {"T", 1, 0, DotColor::None, DotColor::Red, false, {{D::Left, "A"}}}}});
        Game()->_input->Swiped.Attach([this](Direction d) { Swipes.push_back(d); });
    }
    // Sends one touch event per frame, so each phase is handled on its own before the next one
    // arrives.
    void Touch(engine::TouchPhase phase, float x, float y) {
        engine::Input::InjectTouch(0, phase, engine::Vector2(x, y));
        Frame();
    }
    std::vector<Direction> Swipes;
};

// The drag reaches 120 px at x 420, which raises the swipe. Measuring then starts over from there,
// so the last 30 px to 450 add nothing.
TEST_F(DotSyncFinger, ADragOfAtLeastTheSwipeLengthRaisesOneSwipe) {
    Touch(engine::TouchPhase::Began, 300, 600);
    Touch(engine::TouchPhase::Moved, 350, 600);
    EXPECT_TRUE(Swipes.empty()) << "50 px is no swipe yet";
    Touch(engine::TouchPhase::Moved, 420, 600);
    Touch(engine::TouchPhase::Moved, 450, 600);
    Touch(engine::TouchPhase::Ended, 450, 600);
    EXPECT_EQ(Swipes, std::vector<Direction>{D::Right});
}

// 90 px in all, still too short. Together with the 120 px above this brackets the swipe length.
TEST_F(DotSyncFinger, AShortDragRaisesNothing) {
    Touch(engine::TouchPhase::Began, 300, 600);
    Touch(engine::TouchPhase::Moved, 300, 660);
    Touch(engine::TouchPhase::Moved, 300, 690);
    Touch(engine::TouchPhase::Ended, 300, 690);
    EXPECT_TRUE(Swipes.empty());
}

TEST_F(DotSyncFinger, ALongDragRaisesASwipeForEachStretch) {
    Touch(engine::TouchPhase::Began, 360, 200);
    // Eight steps of 60 px go from y 200 to 680. Every second step completes 120 px, at y 320,
    // 440, 560 and 680, which makes four swipes up.
    for (int i = 1; i <= 8; ++i)
        Touch(engine::TouchPhase::Moved, 360, 200.0f + 60.0f * float(i));
    // Up and then, without lifting, down-left.
    Touch(engine::TouchPhase::Moved, 280, 600);
    // Measured from the last swipe at (360, 680), the finger is now 110 px left and 110 px down, a
    // clean diagonal. Had the start stayed at (360, 200), the direction would not come out as
    // down-left.
    Touch(engine::TouchPhase::Moved, 250, 570);
    Touch(engine::TouchPhase::Ended, 250, 570);
    EXPECT_EQ(Swipes, (std::vector<Direction>{D::Up, D::Up, D::Up, D::Up, D::DownLeft}));
}

// A drag that begins at exactly (0, 0) is ignored as a whole, although it covers 300 px. The later
// move to x 150 does not become a new start either, or the next 150 px would raise a swipe.
// Lifting the finger ends this, and the next drag works as usual.
TEST_F(DotSyncFinger, ADragFromTheCornerPixelRaisesNothingUntilTheFingerLifts) {
    Touch(engine::TouchPhase::Began, 0, 0);
    Touch(engine::TouchPhase::Moved, 150, 0);
    Touch(engine::TouchPhase::Moved, 300, 0);
    Touch(engine::TouchPhase::Ended, 300, 0);
    EXPECT_TRUE(Swipes.empty());
    Touch(engine::TouchPhase::Began, 300, 300);
    Touch(engine::TouchPhase::Moved, 300, 460);
    Touch(engine::TouchPhase::Ended, 300, 460);
    EXPECT_EQ(Swipes, std::vector<Direction>{D::Up});
}

// Covers the whole path from touch to board: 160 px to the right raise the swipe, the dot goes
// from A to T, and filling the only target scores the win.
TEST_F(DotSyncFinger, AFingerSwipeMovesTheDots) {
    Settle();
    Touch(engine::TouchPhase::Began, 300, 600);
    Touch(engine::TouchPhase::Moved, 460, 600);
    Touch(engine::TouchPhase::Ended, 460, 600);
    Settle();
    EXPECT_NE(DotOn("T"), nullptr);
    EXPECT_EQ(Scores, std::vector<int>{DotSync::DotSyncMinigame::WinScore});
}

} // namespace
} // namespace heist::testing
