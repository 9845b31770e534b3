// Loot the broom has shoved against a wall, into a corner or beside the bin:
// the sweeper still gets every item caught in time, wherever it lies.
#include "tests/content/minigames/CollectGarbage/CollectGarbageContentFixture.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "minigames/CollectGarbage/Collectibles.h"

#include <cmath>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

namespace heist::testing {
namespace {

struct HardRow {
    const char* name;
    // Floor spots (x, z) some of the level's items are moved to; the rest stay where the level puts them.
    std::vector<engine::Vector2> spots;
};

void PrintTo(const HardRow& row, std::ostream* os) {
    *os << row.name;
}

// Inside the walls, an item's half width (about 0.3) clear of them.
constexpr float Right = CGC::RoomHalfWidth - 0.32f;
constexpr float Far = CGC::RoomFarZ - 0.32f;
constexpr float Near = CGC::RoomNearZ + 0.32f;

const std::vector<HardRow>& HardRows() {
    static const std::vector<HardRow> rows = {
        {"RightWall", {{Right, 0.5f}}},
        {"LeftWall", {{-Right, 0.5f}}},
        {"RightWallByTheBin", {{Right, 3.6f}}},
        {"LeftWallByTheBin", {{-Right, 3.6f}}},
        {"NearWall", {{0.8f, Near}}},
        {"FarWallRightOfTheBin", {{2.1f, Far}}},
        {"FarWallLeftOfTheBin", {{-2.1f, Far}}},
        // Far enough along that a head-on way in meets the bin's corner.
        {"FarWallRightOfTheBinFarther", {{2.9f, Far}}},
        {"FarWallLeftOfTheBinFarther", {{-2.9f, Far}}},
        {"FarRightCorner", {{Right, Far}}},
        {"FarLeftCorner", {{-Right, Far}}},
        {"NearRightCorner", {{Right, Near}}},
        {"NearLeftCorner", {{-Right, Near}}},
        {"RightOfTheBin", {{2.4f, 4.5f}}},
        // A pair the long road left the sweeper tugging at by turns.
        {"TwoNearTheRightWallByTheBin", {{3.05f, 3.97f}, {3.5f, 3.5f}}},
        {"BothFarCorners", {{Right, Far}, {-Right, Far}}},
    };
    return rows;
}

using CollectGarbageWalls = CollectGarbageContentFixture;

class CollectGarbageHardSpots : public CollectGarbageContentFixture,
                                public ::testing::WithParamInterface<HardRow> {};

// The level's items of `kind` first, then the rest, in level order.
std::vector<size_t> KindFirst(const CGC::LevelPlan& plan, CGC::LootKind kind) {
    std::vector<size_t> order;
    for (bool same : {true, false})
        for (size_t i = 0; i < plan.Items.size(); ++i)
            if ((plan.Items[i].Kind == kind) == same) order.push_back(i);
    return order;
}

TEST_P(CollectGarbageHardSpots, TheSweeperCatchesEveryItemInTime) {
    // The time each level is given anyway, as in the sweeper's level test.
    const double bounds[] = {60.0, 90.0};
    // Each level, with a coin, a gem and a bag (the heaviest) at the spots by turns.
    ASSERT_EQ(CGC::Levels().size(), std::size(bounds));
    for (int level = 0; level < int(CGC::Levels().size()); ++level)
        for (auto kind : {CGC::LootKind::Coin, CGC::LootKind::Gem, CGC::LootKind::Bag}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", kind " << int(kind));
            FinishedWith.reset();
            Start(level);
            ASSERT_NE(Game(), nullptr);
            auto& items = Game()->AllCollectibles();
            const auto& spots = GetParam().spots;
            auto order = KindFirst(CGC::Levels()[size_t(level)], kind);
            ASSERT_EQ(order.size(), items.size());
            ASSERT_LE(spots.size(), items.size());
            for (size_t i = 0; i < spots.size(); ++i) {
                auto* t = items[order[i]]->GetTransform();
                t->SetPosition(engine::Vector3(spots[i].x, t->Position().y, spots[i].y));
            }
            bool done = PlayUntil([&] { return FinishedWith.has_value(); }, bounds[level]);
            std::ostringstream left;
            for (auto& ref : items)
                if (!ref->Magneted) {
                    auto p = ref->GetTransform()->Position();
                    left << " (" << p.x << ", " << p.z << ")";
                }
            ASSERT_TRUE(done) << Caught() << " of " << items.size() << " caught; still loose at"
                              << left.str();
            EXPECT_TRUE(*FinishedWith);
        }
}

// Loot the broom flings up over a knee-high wall stays in the room, where the
// broom can still reach it.
TEST_F(CollectGarbageWalls, LootFlungAtAWallStaysInTheRoom) {
    struct Throw {
        const char* wall;
        engine::Vector3 from;
        engine::Vector3 velocity;
    };
    const Throw throws[] = {
        {"right", {Right - 0.3f, CGC::FloorY + 1.3f, 0.5f}, {9, 2, 0}},
        {"left", {-Right + 0.3f, CGC::FloorY + 1.3f, 0.5f}, {-9, 2, 0}},
        {"far", {2.5f, CGC::FloorY + 1.3f, Far - 0.3f}, {0, 2, 9}},
        {"near", {0.8f, CGC::FloorY + 1.3f, Near + 0.3f}, {0, 2, -9}},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.wall);
        Start(0);
        _player.reset();
        auto* item = Game()->AllCollectibles()[0].Get();
        item->GetTransform()->SetPosition(t.from);
        item->Rigidbody()->SetVelocity(t.velocity);
        Seconds(2.0);
        auto p = item->GetTransform()->Position();
        EXPECT_LE(std::fabs(p.x), CGC::RoomHalfWidth) << p.x;
        EXPECT_LE(p.z, CGC::RoomFarZ) << p.z;
        EXPECT_GE(p.z, CGC::RoomNearZ) << p.z;
        EXPECT_GT(p.y, CGC::FloorY - 0.5f) << "still on the floor";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CollectGarbageHardSpots, ::testing::ValuesIn(HardRows()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace heist::testing
