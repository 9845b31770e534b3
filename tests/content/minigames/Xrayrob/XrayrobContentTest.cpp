// Xrayrob's authored room: it loads, holds what the rules need, keeps every
// object within the scanner's reach with solid wall behind it, and bad room
// files are refused with a reason.
#include "tests/content/minigames/Xrayrob/XrayrobContentFixture.h"

#include "content/minigames/Xrayrob/XrayrobScriptedPlayer.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"

namespace heist::testing {
namespace {

using XrayrobContent = XrayrobContentFixture;

// Checks the authored room from three sides: the parsed room data, the objects the running
// template builds, and what the parser says to hand-written bad JSON. The two tests in the middle
// call Start first, because they read Game(), Gameplay() and Detector(). The reach test casts real
// physics rays from the scanner's camera, and the last test works on text alone through ParseRoom.
TEST_F(XrayrobContent, TheRoomLoadsAndIsBoundToTheKind) {
    ASSERT_EQ(XR::Rooms().size(), XR::RoomFiles().size());
    auto* content = content::FindMiniGameContent(Managers::MiniGameTypes::XRayRob);
    ASSERT_NE(content, nullptr) << "the kind plays its real template, not the placeholder";
    EXPECT_EQ(content->LevelCount, 1);
    const auto& room = XR::Rooms().front();
    // Four objects for a score of three leave one spare, so the room can be finished without
    // stealing everything. The parser refuses the opposite case, a score above the object count.
    EXPECT_EQ(room.MaxScore, 3);
    EXPECT_EQ(room.Objects.size(), 4u);
    EXPECT_GE(room.Furniture.size(), 3u);
}

TEST_F(XrayrobContent, TheTemplateHoldsTheScannerRingBarAndFlags) {
    Start();
    EXPECT_TRUE(Game()->HideRestartButton());
    EXPECT_FALSE(Game()->HasOwnRestartSystem());
    EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(Game()->_hasFailScreen);
    EXPECT_TRUE(Game()->IsMultitouchOn());
    EXPECT_EQ(Xrayrob_Minigame::Instance(), Game());
    EXPECT_EQ(Gameplay()->_maxScore, 3);
    // The pointer checks that the next line depends on are ASSERTs: they end the test where an
    // EXPECT would go on into a null dereference.
    ASSERT_NE(Detector(), nullptr);
    ASSERT_NE(Detector()->_filledTarget.Get(), nullptr);
    EXPECT_EQ(Detector()->_filledTarget->Type, engine::ui::ImageType::Filled);
    ASSERT_NE(Gameplay()->_filledBar.Get(), nullptr);
    EXPECT_EQ(Gameplay()->_filledBar->Type, engine::ui::ImageType::Filled);
    EXPECT_NE(Gameplay()->_moneyParticle.Get(), nullptr);
    ASSERT_NE(Detector()->_movement.Get(), nullptr);
    EXPECT_NE(Detector()->_movement->_input.Get(), nullptr);
    EXPECT_TRUE(Detector()->EnableDevice());
}

TEST_F(XrayrobContent, EveryObjectIsOnItsLayerWithinReachAndHasSolidWallBehind) {
    Start();
    // Each steal counts towards the score, so fewer objects in the scene than the score to reach
    // would make the room unwinnable.
    ASSERT_GE(int(Gameplay()->_objects.size()), Gameplay()->_maxScore);
    XR::XrayrobScriptedPlayer aim(*Game(), {});
    engine::Vector3 from = Detector()->_rayCamera->Position();
    // A mask with every bit set except the object layer's. Were the layer 8, 1 << 8 is 256 and the
    // complement clears that bit alone.
    int otherLayers = ~(1 << Xrayrob_Object::ObjectLayer);
    for (auto& ref : Gameplay()->_objects) {
        auto* object = ref.Get();
        ASSERT_NE(object, nullptr);
        SCOPED_TRACE(object->GetGameObject()->Name);
        EXPECT_EQ(object->GetGameObject()->Layer(), Xrayrob_Object::ObjectLayer);
        ASSERT_NE(object->_animEvent.Get(), nullptr);
        ASSERT_NE(object->_animator.Get(), nullptr);
        auto controller = object->_animator->Controller();
        ASSERT_NE(controller, nullptr);
        // FindParameter gives an index, so 0 is a valid find and only a negative result means the
        // parameter is missing.
        for (const char* p : {"Start", "Idle", "Done"})
            EXPECT_GE(controller->FindParameter(p), 0) << p;
        engine::Vector3 centre = object->GetTransform()->Position();
        // The ray meets the object first, and the wall or furniture behind it.
        auto hit = engine::Physics::Raycast(from, (centre - from).Normalized(), Detector()->_rayLength);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->GetComponentInParent<Xrayrob_Object>(), object);
        // The same ray again, but with the object layer masked out, so it passes through the
        // object and reports what stands behind it.
        auto behind =
            engine::Physics::Raycast(from, (centre - from).Normalized(), Detector()->_rayLength, otherLayers);
        ASSERT_TRUE(behind.has_value());
        EXPECT_NE(behind->collider->GetGameObject()->Layer(), Xrayrob_Object::ObjectLayer);
        EXPECT_FALSE(behind->collider->IsTrigger()) << "the room's colliders are solid";
        // The limit is on the length of the stick's offset, not on each axis. An aim of (0.6, 0.7)
        // has length about 0.92 and passes, while (0.7, 0.7) has about 0.99 and fails.
        EXPECT_LT(aim.RatioAiming(centre).Magnitude(), 0.95f) << "the joystick reaches it";
    }
}

TEST_F(XrayrobContent, BadRoomFilesAreRefusedWithAReason) {
    // A valid pair, reused wherever a case breaks something other than the objects.
    const std::string objects =
        R"("objects": [{"kind": "safe", "x": -3, "y": -4}, {"kind": "watch", "x": 3, "y": 2}])";
    // Splices the parts into one room 12 wide and 12 high. The clear argument is pasted straight
    // after "x": and so has to carry the y as well.
    auto room = [&](const std::string& head, const std::string& objs,
                    const std::string& clear = "0, \"y\": 0") {
        return "{\"name\": \"R\", " + head +
               ", \"room\": {\"halfWidth\": 6, \"floorY\": -6, \"ceilingY\": 6}, \"clear\": {\"x\": " +
               clear + "}, " + objs + ", \"furniture\": []}";
    };
    const std::string flags = R"("hasOwnRestartSystem": false, "hasOwnKeyCollection": false)";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Each case spoils one thing. At x 5.8 the safe's centre is still inside the half width of 6,
    // but only 0.2 is left for its body; the laptop at y -5.9 is likewise 0.1 above the floor. The
    // clear spot at -3, -4 is exactly where the safe of the valid pair hangs.
    const Case cases[] = {
        {"more to steal than objects", room("\"maxScore\": 3, " + flags, objects), "could never be finished"},
        {"its own restart",
         room(R"("maxScore": 2, "hasOwnRestartSystem": true, "hasOwnKeyCollection": false)", objects),
         "no restart of its own"},
        {"an object off the wall",
         room("\"maxScore\": 1, " + flags, R"("objects": [{"kind": "safe", "x": 5.8, "y": 0}])"),
         "whole on the wall"},
        {"an object under the floor",
         room("\"maxScore\": 1, " + flags, R"("objects": [{"kind": "laptop", "x": 0, "y": -5.9}])"),
         "whole on the wall"},
        {"overlapping objects",
         room("\"maxScore\": 1, " + flags,
              R"("objects": [{"kind": "safe", "x": 0, "y": 0}, {"kind": "watch", "x": 0.5, "y": 0.2}])"),
         "overlap"},
        {"an unknown kind",
         room("\"maxScore\": 1, " + flags, R"("objects": [{"kind": "sofa", "x": 0, "y": 0}])"), "not one of"},
        {"the clear spot on an object", room("\"maxScore\": 2, " + flags, objects, "-3, \"y\": -4"),
         "bare wall"},
        {"no objects", room("\"maxScore\": 1, " + flags, R"("objects": [])"), "objects"},
        {"not an object", "[1, 2]", "a level is a JSON object"},
        {"not JSON", "{\"name\": ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = XR::ParseRoom(c.text, "Bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        // A bad file may raise several errors, so it is enough that one of them holds the expected
        // reason.
        bool named = false;
        for (auto& e : parsed.Errors)
            named |= e.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << parsed.Errors.front();
    }
    // The same builder and flags must also yield a room that parses. Otherwise the cases above
    // could be refused for a mistake in the shared text and still pass.
    auto good = XR::ParseRoom(room("\"maxScore\": 2, " + flags, objects), "Good.json");
    ASSERT_TRUE(good.Ok()) << (good.Errors.empty() ? "" : good.Errors.front());
    EXPECT_EQ(good.Level->Objects.size(), 2u);
}

} // namespace
} // namespace heist::testing
