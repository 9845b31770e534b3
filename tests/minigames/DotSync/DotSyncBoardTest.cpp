// Building a board: slots dressed by state, dots placed, one line per
// relation, gaps at targets and where lines cross, the tilt.
#include "tests/minigames/DotSync/DotSyncFixture.h"

namespace heist::testing {
namespace {

using engine::Vector3;

// Far below the 0.05 gaps that these tests measure, so a missing or doubled gap cannot pass as
// rounding.
constexpr float Eps = 1e-4f;

// Compares each axis on its own, so a failure names the axis; the trace adds which point was
// meant.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, Eps);
    EXPECT_NEAR(got.y, want.y, Eps);
    EXPECT_NEAR(got.z, want.z, Eps);
}

// The stored lines as (start, end), and whether one runs from a to b.
bool HasLine(const std::vector<DotSync::Line>& lines, const Vector3& a, const Vector3& b) {
    // Direction counts: a line stored from b to a does not match. Callers pass start and end in
    // the order in which the board stores them.
    for (auto& l : lines)
        if ((l.StartPoint - a).Magnitude() < Eps && (l.EndPoint - b).Magnitude() < Eps) return true;
    return false;
}

class DotSyncBoard : public DotSyncFixture {};

TEST_F(DotSyncBoard, ARelationAuthoredFromBothSidesDrawsOneLine) {
    // A board is its tilt in degrees and its slots. A slot gives id, x, y, the colour of the dot
    // on it, the colour it waits for as a target, the star flag, and its relations. Here B is a
    // target and A is an ordinary slot.
    StartBoard({0,
                {{"A", -1, 0, DotColor::None, DotColor::None, false, {{Direction::Right, "B"}}},
                 {"B", 1, 0, DotColor::None, DotColor::Red, false, {{Direction::Left, "A"}}}}});
    ASSERT_EQ(Game()->Lines().size(), 1u);
    const auto& line = Game()->Lines()[0];
    ExpectNear(line.StartPoint, {-1, 0, 0}, "stored start: the slot itself");
    ExpectNear(line.EndPoint, {1, 0, 0}, "stored end");
    EXPECT_FALSE(line.NeedsToChange1);
    // The flag marks an end that sits on a target slot: 1 for the start, 2 for the end. The stored
    // points stay on the slots; only the drawn end is pulled in by 0.05, from 1 to 0.95.
    EXPECT_TRUE(line.NeedsToChange2);
    auto* renderer = line.LineRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), _assets->Default);
    ExpectNear(renderer->GetPosition(0), {-1, 0, 0}, "an ordinary end runs to the slot's centre");
    ExpectNear(renderer->GetPosition(1), {0.95f, 0, 0}, "a target end stops short of it");
}

// With a target at each end both drawn points move 0.05 towards the middle, so the sign of the
// shift differs: -1 becomes -0.95 and 1 becomes 0.95.
TEST_F(DotSyncBoard, ALineBetweenTwoTargetsIsShortenedAtBothEnds) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::None, DotColor::Green, false, {{Direction::Right, "B"}}},
                 {"B", 1, 0, DotColor::None, DotColor::Red, false, {{Direction::Left, "A"}}}}});
    ASSERT_EQ(Game()->Lines().size(), 1u);
    auto* renderer = Game()->Lines()[0].LineRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    ExpectNear(renderer->GetPosition(0), {-0.95f, 0, 0}, "start");
    ExpectNear(renderer->GetPosition(1), {0.95f, 0, 0}, "end");
}

// A to B is 4 long and C to D is 6, so C to D is the one cut. The crossing is at the origin, and
// each half stops 0.05 short of it, which leaves a gap of 0.1.
TEST_F(DotSyncBoard, TheLongerOfTwoCrossingLinesIsCutWithAGapAroundTheCrossing) {
    StartBoard({0,
                {{"A", -2, 0, DotColor::None, DotColor::None, false, {{Direction::Right, "B"}}},
                 {"B", 2, 0, DotColor::None, DotColor::None, false, {{Direction::Left, "A"}}},
                 {"C", 0, -3, DotColor::None, DotColor::None, false, {{Direction::Up, "D"}}},
                 {"D", 0, 3, DotColor::None, DotColor::None, false, {{Direction::Down, "C"}}}}});
    const auto& lines = Game()->Lines();
    // Two relations make two lines, and the cut replaces one line by two: 2 - 1 + 2 = 3.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(HasLine(lines, {-2, 0, 0}, {2, 0, 0})) << "the shorter line passes over, whole";
    EXPECT_TRUE(HasLine(lines, {0, -3, 0}, {0, -0.05f, 0}));
    EXPECT_TRUE(HasLine(lines, {0, 0.05f, 0}, {0, 3, 0}));
    // Unlike a line that ends on a target, a half cut between ordinary slots has the same stored
    // and drawn points, because the gap is written into the stored points themselves.
    for (auto& l : lines) {
        auto* r = l.LineRenderer.Get();
        ASSERT_NE(r, nullptr);
        ExpectNear(r->GetPosition(0), l.StartPoint, "the halves are drawn where they are stored");
        ExpectNear(r->GetPosition(1), l.EndPoint, "the halves are drawn where they are stored");
    }
    // The renderers are counted after a frame, not straight after the build, so that a removal
    // held until the frame's end is done. Three lines must then have three children.
    Frame();
    EXPECT_EQ(Game()->CurrentLevel()->LineParent->ChildCount(), 3) << "the cut line's renderer is gone";
    EXPECT_FALSE(Game()->CheckLinesIntersecting()) << "nothing crosses any more";
}

// Both lines are 4 long, so length does not decide. The line whose slots are listed first stays
// whole, which means the order of slots in a level affects how it looks.
TEST_F(DotSyncBoard, OfTwoCrossingLinesOfEqualLengthTheLaterOneIsCut) {
    StartBoard({0,
                {{"A", -2, 0, DotColor::None, DotColor::None, false, {{Direction::Right, "B"}}},
                 {"B", 2, 0, DotColor::None, DotColor::None, false, {{Direction::Left, "A"}}},
                 {"C", 0, -2, DotColor::None, DotColor::None, false, {{Direction::Up, "D"}}},
                 {"D", 0, 2, DotColor::None, DotColor::None, false, {{Direction::Down, "C"}}}}});
    const auto& lines = Game()->Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(HasLine(lines, {-2, 0, 0}, {2, 0, 0}));
    EXPECT_TRUE(HasLine(lines, {0, -2, 0}, {0, -0.05f, 0}));
    EXPECT_TRUE(HasLine(lines, {0, 0.05f, 0}, {0, 2, 0}));
}

// E to F is 6 long and each bar is 2. After the first cut the lower half runs from -2.95 to 0.95,
// which at 3.9 is still longer than the bar at y -1, so it is the half that gets cut again.
TEST_F(DotSyncBoard, SeveralCrossingsAreCutOneAtATimeAndAHalfIsCutAgainPullingItsTargetEndIn) {
    // A long line between two targets under two short ones.
    StartBoard({0,
                {{"A", -1, 1, DotColor::None, DotColor::None, false, {{Direction::Right, "B"}}},
                 {"B", 1, 1, DotColor::None, DotColor::None, false, {{Direction::Left, "A"}}},
                 {"C", -1, -1, DotColor::None, DotColor::None, false, {{Direction::Right, "D"}}},
                 {"D", 1, -1, DotColor::None, DotColor::None, false, {{Direction::Left, "C"}}},
                 {"E", 0, -3, DotColor::None, DotColor::Red, false, {{Direction::Up, "F"}}},
                 {"F", 0, 3, DotColor::None, DotColor::Red, false, {{Direction::Down, "E"}}}}});
    const auto& lines = Game()->Lines();
    // Each cut takes one line out and puts two in, so the count grows by one per crossing: 3 + 2 =
    // 5.
    ASSERT_EQ(lines.size(), 5u) << "three lines and two cuts";
    EXPECT_TRUE(HasLine(lines, {-1, 1, 0}, {1, 1, 0}));
    EXPECT_TRUE(HasLine(lines, {-1, -1, 0}, {1, -1, 0}));
    // First cut at (0, 1): both target ends pulled in once. Second cut, of
    // the lower half at (0, -1): its target end pulled in again.
    EXPECT_TRUE(HasLine(lines, {0, -2.9f, 0}, {0, -1.05f, 0}));
    EXPECT_TRUE(HasLine(lines, {0, -0.95f, 0}, {0, 0.95f, 0}));
    EXPECT_TRUE(HasLine(lines, {0, 1.05f, 0}, {0, 2.95f, 0}));
    // Only the lowest piece passes the filter: it starts at (0, -2.9), the other two pieces start
    // at y -0.95 and 1.05, and the bars start at x -1. Its inner end was made by a cut and lies on
    // no slot, so it carries no flag.
    for (auto& l : lines)
        if (std::fabs(l.StartPoint.x) < Eps && l.StartPoint.y < -2.0f) {
            EXPECT_TRUE(l.NeedsToChange1) << "the outer end keeps its target flag";
            EXPECT_FALSE(l.NeedsToChange2);
        }
}

// Covers the four combinations of star and target. Waiting for a colour wins over being a star:
// GreenStar gets the waiting mesh, the green material and the scale 0.25, just like a target
// without a star.
TEST_F(DotSyncBoard, EachSlotShowsItsState) {
    StartBoard({0,
                {{"Plain", -2, 0},
                 {"Star", -1, 0, DotColor::None, DotColor::None, true},
                 {"Red", 0, 0, DotColor::None, DotColor::Red},
                 {"GreenStar", 1, 0, DotColor::None, DotColor::Green, true}}});
    struct Case {
        const char* Id;
        std::shared_ptr<engine::Mesh> Mesh;
        std::shared_ptr<engine::Material> Material;
        float Scale;
    } cases[] = {
        {"Plain", _assets->Normal, _assets->Default, 0.5f},
        {"Star", _assets->StarMesh, _assets->Star, 15.0f},
        {"Red", _assets->Waiting, _assets->Red, 0.25f},
        {"GreenStar", _assets->Waiting, _assets->Green, 0.25f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Id);
        auto* slot = Slot(c.Id);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->MeshFilterOf()->SharedMesh, c.Mesh);
        EXPECT_EQ(slot->MeshRendererOf()->SharedMaterial(), c.Material);
        EXPECT_FLOAT_EQ(slot->GetTransform()->LocalScale().x, c.Scale);
        EXPECT_NE(slot->Particle(), nullptr) << "each slot has its own burst";
    }
    // Red and GreenStar wait for a colour; Plain and Star do not count.
    EXPECT_EQ(Game()->TargetCount(), 2);
}

// The slot at (2, 1) lies off the board's centre, so the test depends on the direction from that
// very slot to the camera and not on one shared offset.
TEST_F(DotSyncBoard, DotsRestOneUnitFromTheirSlotTowardTheCamera) {
    StartBoard({0,
                {{"A", 2, 1, DotColor::Red, DotColor::None, false, {}},
                 {"B", 0, 0, DotColor::None, DotColor::Green, false, {}}}});
    ASSERT_EQ(Game()->Dots().size(), 1u);
    auto* dot = DotOn("A");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetDotColor(), DotColor::Red);
    EXPECT_EQ(dot->GetComponentInChildren<engine::MeshRenderer>()->SharedMaterial(), _assets->Red);
    EXPECT_FLOAT_EQ(dot->GetTransform()->LocalScale().x, 0.25f);
    // The dot has to come to rest first; the position is compared only after that.
    Settle();
    Vector3 slot = Slot("A")->GetTransform()->Position();
    Vector3 camera = Game()->MiniGameCamera()->GetTransform()->Position();
    // The direction is normalized before it is added, so the dot is exactly one unit from its slot
    // however far away the camera is.
    ExpectNear(dot->GetTransform()->Position(), slot + (camera - slot).Normalized(), "the rest point");
    auto* trail = dot->GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(trail->StartColor, _assets->Red->Color()) << "the trail takes the dot's colour";
}

TEST_F(DotSyncBoard, TheBoardIsBuiltFlatThenTiltedBackAndShown) {
    // Uses Start rather than StartBoard, so the state before the build can be checked; BuildBoard
    // below does the second half.
    Start({{30,
            {{"A", 0, 2, DotColor::Red, DotColor::None, false, {{Direction::Down, "B"}}},
             {"B", 0, -2, DotColor::None, DotColor::Red, false, {{Direction::Up, "A"}}}}}});
    auto* level = Game()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->GetGameObject()->ActiveSelf()) << "hidden until the camera has flown in";
    EXPECT_NEAR(Game()->RotateX(), 30.0f, 1e-3f);
    ExpectNear(level->DotSlotParent->GetTransform()->EulerAngles(), {0, 0, 0}, "flat while it is built");
    BuildBoard();
    EXPECT_TRUE(level->GetGameObject()->ActiveSelf());
    // The tilt is checked on each direct child of the level, so slots and lines lean by the same
    // angle and stay together.
    for (int i = 0; i < level->GetGameObject()->ChildCount(); ++i)
        EXPECT_NEAR(level->GetGameObject()->GetChild(i)->GetTransform()->EulerAngles().x, 30.0f, 1e-3f);
    // The stored line is flat; the drawn one leans back with the board.
    const auto& line = Game()->Lines().at(0);
    ExpectNear(line.StartPoint, {0, 2, 0}, "stored flat");
    // The renderer's points are local to its transform, so they go through TransformPoint before
    // being compared with a world position. A is not a target, so the drawn start is not shortened
    // and must meet the slot's centre.
    auto* r = line.LineRenderer.Get();
    Vector3 top = r->GetTransform()->TransformPoint(r->GetPosition(0));
    ExpectNear(top, Slot("A")->GetTransform()->Position(), "drawn on the tilted slot");
    // A point 2 up the board, tilted by 30 degrees, moves back by 2 x sin 30 = 1, so 0.5 is a wide
    // margin.
    EXPECT_GT(top.z, 0.5f) << "the top of the board leans away from the camera";
    Settle();
    auto* dot = DotOn("A");
    Vector3 slot = Slot("A")->GetTransform()->Position();
    Vector3 camera = Game()->MiniGameCamera()->GetTransform()->Position();
    ExpectNear(dot->GetTransform()->Position(), slot + (camera - slot).Normalized(),
               "re-aimed after the tilt");
}

// StartBoard has already built the board, so this second BuildBoard must change nothing. A
// repeated build would show as two dots, two lines or two targets.
TEST_F(DotSyncBoard, TheBoardIsBuiltOnceAPlay) {
    StartBoard({0,
                {{"A", -1, 0, DotColor::Red, DotColor::None, false, {{Direction::Right, "B"}}},
                 {"B", 1, 0, DotColor::None, DotColor::Red, false, {{Direction::Left, "A"}}}}});
    BuildBoard();
    EXPECT_EQ(Game()->Dots().size(), 1u);
    EXPECT_EQ(Game()->Lines().size(), 1u);
    EXPECT_EQ(Game()->TargetCount(), 1);
}

TEST_F(DotSyncBoard, ALevelIndexPastTheListWraps) {
    // Each board has a different number of slots, so the slot count alone tells which level was
    // played. The first slot is a target, so every board has one.
    auto board = [](int slots) {
        BoardSpec b;
        for (int i = 0; i < slots; ++i)
            b.Slots.push_back(
                {std::to_string(i), float(i), 0, DotColor::None, i == 0 ? DotColor::Red : DotColor::None});
        return b;
    };
    Start({board(2), board(3), board(4)}, 7);
    BuildBoard();
    // 7 modulo 3 is 1, which is the second entry, the board with 3 slots.
    EXPECT_EQ(Game()->DotSlots().size(), 3u) << "index 7 of 3 levels plays the second";
}

TEST_F(DotSyncBoard, AnEmptyLevelListIsLoggedAndNothingIsBuilt) {
    // The capture has to exist before Start, because the error is logged during it. Exactly one
    // message is expected, even though the build is asked for afterwards.
    engine::LogCapture log;
    Start({});
    EXPECT_EQ(log.Count(DotSync::DotSyncMinigame::NoLevelsError), 1);
    EXPECT_EQ(Game()->CurrentLevel(), nullptr);
    // Asking for a build without a level must have no effect: the board stays unbuilt, and the
    // frames that follow report neither a win nor a loss.
    BuildBoard();
    Frames(3);
    EXPECT_FALSE(Game()->IsBoardBuilt());
    EXPECT_FALSE(FinishedWith().has_value());
}

} // namespace
} // namespace heist::testing
