// The facade's two additions: game-progress tracing merged into the caller's
// map (the caller's keys win) and the funnel event after the main one.
#include "tests/services/AnalyticsTestSupport.h"

#include "services/analytics/AnalyticsFacade.h"

using namespace Tesselark::Quillgate;
using heist::testing::AnalyticsTest;

namespace {

// The tests start with analytics running and an empty log. The clearing has to come after
// bring-up, which writes entries of its own that would spoil the event counts. One test goes back
// to a closed gate by calling Fresh itself.
class AnalyticsFacadeTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        BringUpAnalytics();
        heist::sdks::EventLog::Clear();
    }
};

} // namespace

TEST_F(AnalyticsFacadeTest, TheCallersKeysWinAndTheFunnelCarriesTheSessionsOwn) {
    // The session is on level 7 while the caller claims 99, so the checks can tell where each
    // event took its LevelIndex from.
    SetLevel(7, "Ab");
    Parameters p{{"LevelIndex", 99}, {"LevelNumber", 8}};
    AnalyticsFacade::SendEventWithParameters("GD_LevelComplete", p, true, true);

    // Tracing writes its additions into the caller's own map. Three keys are new, while LevelIndex
    // was already there and keeps 99 instead of the session's 7.
    EXPECT_EQ(p, (Parameters{{"LevelIndex", 99},
                             {"LevelNumber", 8},
                             {"TriggerAction", std::string("[NO_CLICKS_YET]")},
                             {"PrevOppLevelIndex", -1},
                             {"LevelTag", std::string("Ab")}}));
    auto fb = FirebaseEvents();
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_EQ(fb[0].Name, "GD_LevelComplete");
    EXPECT_EQ(fb[0].Parameters, (heist::sdks::EventLogFields{{"LevelIndex", Text("99")},
                                                             {"LevelNumber", Text("8")},
                                                             {"TriggerAction", Text("[NO_CLICKS_YET]")},
                                                             {"PrevOppLevelIndex", Text("-1")},
                                                             {"LevelTag", Text("Ab")}}));
    EXPECT_EQ(fb[1].Name, "GD_EventComplete");
    // The funnel event is built from the session and not from the merged map: it carries level 7,
    // drops the caller's LevelNumber, and names the main event in EventName.
    EXPECT_EQ(fb[1].Parameters, (heist::sdks::EventLogFields{{"LevelIndex", Text("7")},
                                                             {"LevelTag", Text("Ab")},
                                                             {"EventName", Text("GD_LevelComplete")}}));
    EXPECT_EQ(Names(GameAnalyticsEvents()),
              (std::vector<std::string>{"GD_LevelComplete", "GD_EventComplete"}));
    EXPECT_EQ(Names(FacebookEvents()), (std::vector<std::string>{"GD_LevelComplete", "GD_EventComplete"}));
}

TEST_F(AnalyticsFacadeTest, EachCombinationOfTracingAndFunnel) {
    struct Case {
        const char* Name;
        bool Tracing, Funnel;
        // An empty optional means that the session has no level. The funnel event then goes out
        // with EventName alone, without LevelIndex or LevelTag.
        std::optional<int> Level;
        std::vector<std::string> Events;
        heist::sdks::EventLogFields Main;
        heist::sdks::EventLogFields Funnel_;
    } cases[] = {
        {"neither", false, false, 3, {"UI_Button_SecondChance"}, {{"Own", Text("1")}}, {}},
        {"tracing only",
         true,
         false,
         3,
         {"UI_Button_SecondChance"},
         {{"Own", Text("1")},
          {"TriggerAction", Text("[NO_CLICKS_YET]")},
          {"LevelIndex", Text("3")},
          {"PrevOppLevelIndex", Text("-1")},
          {"LevelTag", Text("Ab")}},
         {}},
        {"funnel only",
         false,
         true,
         3,
         {"UI_Button_SecondChance", "GD_EventComplete"},
         {{"Own", Text("1")}},
         {{"LevelIndex", Text("3")},
          {"LevelTag", Text("Ab")},
          {"EventName", Text("UI_Button_SecondChance")}}},
        {"funnel without a level",
         false,
         true,
         std::nullopt,
         {"UI_Button_SecondChance", "GD_EventComplete"},
         {{"Own", Text("1")}},
         {{"EventName", Text("UI_Button_SecondChance")}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        heist::sdks::EventLog::Clear();
        // The tag is left to SetLevel's default, which the rows expect to be "Ab".
        SetLevel(c.Level);
        // Tracing adds keys to this map, so it has to be built anew for each case or the additions
        // would carry over into the next.
        Parameters p{{"Own", 1}};
        AnalyticsFacade::SendEventWithParameters("UI_Button_SecondChance", p, c.Tracing, c.Funnel);
        auto fb = FirebaseEvents();
        // An ASSERT, because the indexing below relies on the number of events being right.
        ASSERT_EQ(Names(fb), c.Events);
        EXPECT_EQ(fb[0].Parameters, c.Main);
        if (fb.size() > 1) {
            EXPECT_EQ(fb[1].Parameters, c.Funnel_);
        }
    }
}

TEST_F(AnalyticsFacadeTest, SendEventWithoutAdditionsHasNoParametersAndWithTheFunnelAnEmptyMap) {
    SetLevel(2);
    AnalyticsFacade::SendEvent("AD_Plain", false, false);
    AnalyticsFacade::SendEvent("AD_Funnel", false, true);
    auto fb = FirebaseEvents();
    ASSERT_EQ(Names(fb), (std::vector<std::string>{"AD_Plain", "AD_Funnel", "GD_EventComplete"}));
    EXPECT_TRUE(fb[0].Parameters.empty());
    // With the funnel the main event is sent with a map, but an empty one, so Firebase sees no
    // difference from the plain form.
    EXPECT_TRUE(fb[1].Parameters.empty());
    // Comparing only the last field is enough here, as EventName follows the level fields.
    EXPECT_EQ(fb[2].Parameters.back(), (std::pair<std::string, Value>{"EventName", Text("AD_Funnel")}));
    auto face = FacebookEvents();
    ASSERT_EQ(face.size(), 3u);
}

TEST_F(AnalyticsFacadeTest, PlatformFormsSendTheMainEventToTheListOnly) {
    SetLevel(2);
    // In this form the list limits the main event alone. The funnel event still goes to the usual
    // services, so GameAnalytics receives GD_EventComplete without ever seeing "Listed".
    AnalyticsFacade::SendEvent("Listed", true, true, {AnalyticPlatform::Firebase});
    EXPECT_EQ(Names(FirebaseEvents()), (std::vector<std::string>{"Listed", "GD_EventComplete"}));
    EXPECT_EQ(Names(GameAnalyticsEvents()), std::vector<std::string>{"GD_EventComplete"});

    heist::sdks::EventLog::Clear();
    Parameters p;
    // Here the funnel event keeps to the list as well: Facebook receives both events and Firebase
    // neither. The two forms differ in this, so a change to one should not be copied blindly to
    // the other.
    AnalyticsFacade::SendEventWithParameters("Both", p, false, true, {AnalyticPlatform::Facebook});
    EXPECT_EQ(Names(FacebookEvents()), (std::vector<std::string>{"Both", "GD_EventComplete"}));
    EXPECT_TRUE(FirebaseEvents().empty());

    heist::sdks::EventLog::Clear();
    AnalyticsFacade::SendEventWithValue("Valued", 1.5f);
    EXPECT_EQ(FirebaseEvents().at(0).Parameters, (heist::sdks::EventLogFields{{"Value", 1.5}}));
}

TEST_F(AnalyticsFacadeTest, EventsSentBeforeAnalyticsIsEnabledAreLost) {
    // Discards the running analytics that SetUp prepared, so the event below meets a closed gate.
    AnalyticsTest::Fresh();
    Manager().Initialize();
    Parameters p;
    AnalyticsFacade::SendEventWithParameters("GD_LevelComplete", p, true, true);
    Manager().EnableAnalytics();
    // The frames would release anything that had been held, so an empty log means the event was
    // dropped for good.
    Frames(3);
    EXPECT_TRUE(FirebaseEvents().empty());
}
