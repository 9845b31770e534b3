// The shop room's chest and its timer without content: a bare chest over a
// scripted ad service that answers each question as the test says.
#include "ads/DevelopmentAdManager.h"
#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "screens/shop/ChestTimerBehaviour.h"
#include "screens/shop/ShopMetaRewardedChestBehaviour.h"
#include "services/Quillgate.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using ShopMeta::ShopMetaRewardedChestBehaviour;
using Tesselark::Quillgate::AdResult;
using Tesselark::Quillgate::AdUnitFormat;
using Timer = GameMechBehaviours::MetaMiniGames::ShopMeta::ChestTimerBehaviour;

// Answers "is a video ready?" from a script (the last answer repeats) and records the shows.
class ScriptedAds : public Tesselark::Quillgate::Development::AdManager {
public:
    // Must not become empty, because HasRewardedVideo reads the front without checking. The
    // default says yes to every question.
    std::vector<bool> Ready{true};
    // The placement name of each show, in call order.
    std::vector<std::string> Shows;

    // The same id that Chest::Answer raises its outcomes with.
    std::optional<std::string> FirstAdUnitId(AdUnitFormat) const override { return "unit"; }
    bool HasRewardedVideo(const std::string&) override {
        bool ready = Ready.front();
        // The last answer is not erased, so {true, false} answers true once and then false from
        // there on.
        if (Ready.size() > 1) Ready.erase(Ready.begin());
        return ready;
    }
    // Only records the call. The outcome comes later, when the test calls Answer.
    void ShowRewardedVideo(const std::string&, const std::string& from) override { Shows.push_back(from); }
};

struct Timed {
    Timer* timer = nullptr;
    engine::TextMesh* label = nullptr;
};

// The label is tied to the timer by hand here, before Initialize writes the first time to it.
Timed MakeTimer(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("Timer", parent);
    Timed t;
    t.timer = go->AddComponent<Timer>();
    t.label = engine::GameObject::Create("Label", go)->AddComponent<engine::TextMesh>();
    t.timer->text = t.label;
    return t;
}

struct Chest {
    EngineHarness H;
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    ShopMetaRewardedChestBehaviour* chest = nullptr;
    Timed timed;
    engine::TextMesh* amount = nullptr;
    // One row for each pay-out: amount, rewarded, primary. The flags are stored as 0 or 1, so 900
    // from a rewarded chest that is not primary reads {900, 1, 0}.
    std::vector<std::vector<int>> opened;
    engine::Subscription openedSub;

    // The scripted ads, the parts and the listener are all in place before Initialize, which comes
    // last and makes the chest ready for its first tap.
    Chest() {
        Tesselark::Quillgate::Quillgate::SetAdManager(ads);
        engine::GameObject* go = engine::GameObject::Create("Chest");
        chest = go->AddComponent<ShopMetaRewardedChestBehaviour>();
        // This comes back as the last value of a pay-out row, which is why the tests expect a 0
        // there.
        chest->_isPrimaryScore = false;
        chest->_animEventTriggerDetector = go->AddComponent<Utilities::AnimEventTriggerDetector>();
        amount = engine::GameObject::Create("Amount", go)->AddComponent<engine::TextMesh>();
        chest->_moneyAmountText = amount;
        timed = MakeTimer(go);
        chest->_chestTimerBehaviour = timed.timer;
        openedSub =
            ShopMetaRewardedChestBehaviour::ChestOpened.Attach([this](int a, bool rewarded, bool primary) {
                opened.push_back({a, rewarded, primary});
            });
        chest->Initialize(true, nullptr);
    }
    // ChestOpened and the ad manager are static and outlast the fixture. The handler captures
    // `this`, so it has to be detached, and a plain ad layer replaces the script for the next
    // test. The chest is still alive for Close, as the harness goes down only after this body.
    ~Chest() {
        ShopMetaRewardedChestBehaviour::ChestOpened.Detach(openedSub);
        chest->Close();
        Tesselark::Quillgate::Quillgate::SetAdManager(std::make_shared<Tesselark::Quillgate::AdLayerSeam>());
    }
    // Raises the outcome as the ad service would. The chest takes only outcomes for the placement
    // it showed with, which is the default here; another name tests that filter.
    void Answer(AdResult result, const std::string& placement = "ShopRewardedChest") {
        QG_AdUtility::OnRewardedAdWatched.Raise("unit", placement, result);
    }
    // The open animation's event.
    void LidUp() { chest->_animEventTriggerDetector.Get()->OnAnimEvent("Opened"); }
};

TEST(ShopChest, ANeverShownSideKeepsItsChestHidden) {
    Chest c;
    // The fixture has already opened the chest as a shown side, so it is closed first and then
    // opened again with false.
    c.chest->Close();
    c.chest->Initialize(false, nullptr);
    EXPECT_FALSE(c.chest->GetGameObject()->ActiveInHierarchy());
    // A tap on the hidden chest must neither ask for a video nor leave the block on for other
    // chests.
    c.chest->OnClick();
    EXPECT_TRUE(c.ads->Shows.empty());
    EXPECT_FALSE(ShopMetaRewardedChestBehaviour::IsClickBlocked());
}

enum class Answer { NoVideo, Close, Error, AnotherPlacement, ShowRefused };

struct ChestCase {
    const char* Name;
    Answer Given;
    // How many shows a single tap leads to in this case.
    size_t Shows;
    bool StillWaiting;
};

void PrintTo(const ChestCase& c, std::ostream* os) {
    *os << c.Name;
}

class ShopChestWithoutPayOut : public ::testing::TestWithParam<ChestCase> {};

TEST_P(ShopChestWithoutPayOut, StaysReadyAndPaysNothing) {
    const ChestCase& c = GetParam();
    Chest chest;
    switch (c.Given) {
    case Answer::NoVideo:
        // Set before the tap, because the chest asks for a video during OnClick.
        chest.ads->Ready = {false};
        chest.chest->OnClick();
        break;
    case Answer::Close:
        chest.chest->OnClick();
        chest.Answer(AdResult::CLOSE);
        break;
    case Answer::Error:
        chest.chest->OnClick();
        chest.Answer(AdResult::ERROR);
        break;
    case Answer::AnotherPlacement:
        chest.chest->OnClick();
        // A real reward, but for "RewardedChest" while the chest waits for "ShopRewardedChest", so
        // it keeps waiting.
        chest.Answer(AdResult::REWARD, "RewardedChest");
        break;
    case Answer::ShowRefused:
        // Ready when asked, gone by the show: the show returns false and no outcome comes.
        chest.ads->Ready = {true, false};
        chest.chest->OnClick();
        break;
    }
    EXPECT_EQ(chest.ads->Shows.size(), c.Shows);
    EXPECT_EQ(chest.chest->IsWaitingForVideo(), c.StillWaiting);
    // The block is static and holds exactly as long as the chest waits for its outcome.
    EXPECT_EQ(ShopMetaRewardedChestBehaviour::IsClickBlocked(), c.StillWaiting);
    if (!c.StillWaiting) {
        // The handler is gone: a late reward for the chest's placement pays nothing.
        chest.Answer(AdResult::REWARD);
        EXPECT_EQ(chest.chest->ContainingMoney(), 0);
        EXPECT_FALSE(ShopMetaRewardedChestBehaviour::IsClickBlocked());
    }
    EXPECT_TRUE(chest.opened.empty());
    // Still ready: the next tap offers a video again.
    if (!c.StillWaiting) {
        // The scripts of NoVideo and ShowRefused end on false, so without a new answer the next
        // tap would be refused again.
        chest.ads->Ready = {true};
        // The cases start from different counts, so only the growth is checked: NoVideo goes from
        // 0 to 1, VideoClosed from 1 to 2.
        size_t shows = chest.ads->Shows.size();
        chest.chest->OnClick();
        EXPECT_EQ(chest.ads->Shows.size(), shows + 1);
    }
}

// NoVideoReady alone has no show, since the chest asks before it shows. A refused show is still
// recorded, so it counts 1 but leaves nothing to wait for.
INSTANTIATE_TEST_SUITE_P(Shop, ShopChestWithoutPayOut,
                         ::testing::Values(ChestCase{"NoVideoReady", Answer::NoVideo, 0, false},
                                           ChestCase{"VideoClosed", Answer::Close, 1, false},
                                           ChestCase{"VideoFailed", Answer::Error, 1, false},
                                           ChestCase{"AnotherPlacementIsNotOurs", Answer::AnotherPlacement, 1,
                                                     true},
                                           ChestCase{"ShowRefusedIsAnError", Answer::ShowRefused, 1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ShopChest, ARewardDrawsTheAmountAndTheLidPaysIt) {
    for (uint32_t seed : {1u, 7u, 42u}) {
        Chest c;
        // Seeded after the fixture is built, so nothing drawn during setup can shift the amount.
        engine::Random::InitState(seed);
        c.chest->OnClick();
        ASSERT_EQ(c.ads->Shows, std::vector<std::string>{"ShopRewardedChest"});
        c.Answer(AdResult::REWARD);
        int amount = c.chest->ContainingMoney();
        // Both ends of the range are allowed. The seeds check that amounts stay inside it, not
        // that the ends are reached.
        EXPECT_GE(amount, 750);
        EXPECT_LE(amount, 1500);
        EXPECT_EQ(c.amount->Text, std::to_string(amount));
        // Paid when the lid is up, not before.
        EXPECT_TRUE(c.opened.empty());
        // Other events of the same animation must not pay; the chest answers to "Opened" alone.
        c.chest->_animEventTriggerDetector.Get()->OnAnimEvent("Closing");
        EXPECT_TRUE(c.opened.empty());
        c.LidUp();
        // Exactly one pay-out of the drawn amount, rewarded and not primary.
        EXPECT_EQ(c.opened, (std::vector<std::vector<int>>{{amount, 1, 0}}));
        // The next visit, on the same seed, draws the same amount.
        c.chest->Close();
        c.chest->Initialize(true, nullptr);
        // Seeded again right before the tap, as on the first visit, so both draws start from the
        // same state.
        engine::Random::InitState(seed);
        c.chest->OnClick();
        c.Answer(AdResult::REWARD);
        EXPECT_EQ(c.chest->ContainingMoney(), amount);
    }
}

TEST(ShopChest, AnOpenedChestIgnoresTapsUntilTheRoomOpensAgain) {
    Chest c;
    c.chest->OnClick();
    c.Answer(AdResult::REWARD);
    c.LidUp();
    // The video is over and the lid has paid, but the chest stays spent, so neither tap leads to a
    // show.
    c.chest->OnClick();
    c.chest->OnClick();
    EXPECT_EQ(c.ads->Shows.size(), 1u);
    // The block is one for every shop chest.
    auto* other = engine::GameObject::Create("OtherChest")->AddComponent<ShopMetaRewardedChestBehaviour>();
    // This chest is ready in its own right; only the block left by the first one stops its tap.
    other->Initialize(true, nullptr);
    other->OnClick();
    EXPECT_EQ(c.ads->Shows.size(), 1u);
    // The room closes and opens: the chest is ready, and stops paying for the old lid.
    c.chest->Close();
    c.chest->Initialize(true, nullptr);
    c.chest->OnClick();
    EXPECT_EQ(c.ads->Shows.size(), 2u);
    c.chest->Close();
    c.LidUp();
    // The one pay-out is from the first lid. The second lid rises after Close and adds nothing.
    EXPECT_EQ(c.opened.size(), 1u);
}

// ---- The timer ----

TEST(ShopChestTimer, CountsDownFromFiveMinutesOnUnscaledTime) {
    EngineHarness h;
    Timed t = MakeTimer(nullptr);
    // At scale 0 scaled time stands still, so any countdown seen below must come from unscaled
    // time.
    engine::Time::SetTimeScale(0);
    t.timer->Initialize();
    EXPECT_EQ(t.label->Text, "05:00");
    h.Seconds(240.5);
    // 300 - 240.5 leaves 59.5 seconds, and the label drops the half to show 00:59.
    EXPECT_FLOAT_EQ(t.timer->TimeLeft(), 59.5f);
    EXPECT_EQ(t.label->Text, "00:59");
    // Run out: it starts again from five minutes.
    h.Seconds(60.0);
    // The 59.5 seconds run out about half a second before the end, and the new round has lost only
    // that much. The checks are loose because the exact rest depends on the frame steps.
    EXPECT_GT(t.timer->TimeLeft(), 299.0f);
    EXPECT_EQ(t.label->Text.substr(0, 3), "04:");
    t.timer->StopCounting();
    EXPECT_FALSE(t.label->GetGameObject()->ActiveInHierarchy());
    // Stopping hides the label and freezes the time left, so two more seconds must leave the very
    // same value.
    float left = t.timer->TimeLeft();
    h.Seconds(2.0);
    EXPECT_EQ(t.timer->TimeLeft(), left);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST(ShopChestTimer, ShowsMinutesAndSeconds) {
    struct Case {
        float Left;
        const char* Shown;
    };
    // Fractions are cut, not rounded: 299.99 is 4 minutes and 59.99 seconds and shows 04:59, and
    // 0.4 shows 00:00. 61 carries into the minutes as 01:01.
    for (Case c : {Case{300, "05:00"}, Case{299.99f, "04:59"}, Case{59.5f, "00:59"}, Case{61, "01:01"},
                   Case{0.4f, "00:00"}})
        EXPECT_EQ(Timer::Format(c.Left), c.Shown) << c.Left;
}

} // namespace
} // namespace heist::testing
