// The country lookup against loopback services: every kind of bad answer
// moves on, a silent service is cut off by the time-out, and the first ad
// impression fills in or is compared.
#include "tests/engine/net/NetTestSupport.h"
#include "tests/services/AnalyticsTestSupport.h"

#include "engine/net/Http.h"
#include "sdks/mediation/MoPubManager.h"
#include "services/iplocation/IPLocation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Tesselark::Quillgate::IPLocation::IPLocation;
using Status = IPLocation::IPLocationData::StatusType;

// Runs the lookup against a local HTTP server with one path for each kind of answer. The lookup's
// state is static, so it is reset on both sides of a test.
class IPLocationTest : public heist::testing::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        IPLocation::Reset();
        auto answer = [this](const char* path, int status, std::string body, const char* type) {
            // Status, body and type are copied into the handler because it runs long after this
            // lambda has returned; references to its parameters would dangle.
            server.Server.Get(path, [status, body, type](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, type);
                // Closing the connection after the answer leaves no idle one behind for the server
                // to hold when it stops.
                res.set_header("Connection", "close");
            });
        };
        // The body holds a good country under the field that is asked for, so the status code is
        // the one reason to reject it.
        answer("/500", 500, R"({"countryCode":"US"})", "application/json");
        // The closing brace is left out on purpose: the field can be read by eye, but the text is
        // not valid JSON.
        answer("/badjson", 200, R"({"country_code":"US")", "application/json");
        answer("/absent", 200, R"({"country":"US"})", "application/json");
        answer("/null", 200, R"({"country":null})", "application/json");
        answer("/number", 200, R"({"country_code":840})", "application/json");
        answer("/emptyfield", 200, R"({"country_code":""})", "application/json");
        answer("/emptybody", 200, "", "text/plain");
        answer("/html", 200, "<html><body>US</body></html>", "text/html");
        // 5120 letters, where a country code has two.
        answer("/big", 200, std::string(5 * 1024, 'U'), "text/plain");
        // The line break has to be trimmed off before the length is checked, or this answer would
        // be refused too.
        answer("/us", 200, "US\n", "text/plain");
        answer("/de", 200, R"({"country_code":"de"})", "application/json");
        server.Server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the request open until the gate opens. The 30 seconds are longer than the 20
            // that the time-out test waits, so this handler cannot rescue that test by answering.
            // FR is a valid code that neither hang test expects, so accepting it would be noticed.
            gate.Wait(std::chrono::seconds(30));
            res.set_content("FR", "text/plain");
        });
        ASSERT_TRUE(server.Start());
        obtained = IPLocation::LocationObtained.Attach(
            [this](const IPLocation::IPLocationData& d) { raised.push_back(d.Country); });
    }
    void TearDown() override {
        // The gate opens first, so that a handler still waiting in it can finish; otherwise
        // stopping the server could be held up by it. The subscription is dropped before the
        // fixture goes, since its handler writes into raised.
        gate.Open();
        IPLocation::LocationObtained.Detach(obtained);
        IPLocation::Reset();
        engine::Http::CancelAll();
        server.Stop();
        AnalyticsTest::TearDown();
    }
    std::string Url(const char* path) { return server.Url(path); }
    // A status alone is not enough: a request may still be open after an impression has settled
    // the country. Both conditions together mean that nothing more is on its way.
    static bool Settled() {
        return IPLocation::Data().Status != Status::NotFetched && engine::Http::PendingCount() == 0;
    }
    static void Impression(std::string country) {
        heist::sdk::mediation::ImpressionData data;
        data.Country = std::move(country);
        // Raises the SDK's own event, so the lookup hears of an impression through the same route
        // as in the game, without an ad being shown.
        heist::sdk::mediation::MoPubManager::OnImpressionTrackedEvent.Raise("unit", data);
    }
    static int CountryDiffs() {
        const auto names = Names(GameAnalyticsEvents());
        return static_cast<int>(std::count(names.begin(), names.end(), "CountryDiff"));
    }

    nettest::LoopbackServer server;
    nettest::RefusingPort refused;
    nettest::Gate gate;
    engine::Subscription obtained;
    std::vector<std::string> raised;
};

TEST_F(IPLocationTest, EveryBadAnswerMovesOnToTheNextService) {
    // Of the twelve entries with an address, the first ten must fail in turn. The eleventh answers
    // US, and the twelfth would give DE, so a DE result would mean that the good answer had been
    // passed over.
    IPLocation::SetPossibleServices({
        {refused.Url("/"), ""},
        {"", "ignored"},
        {Url("/500"), "countryCode"},
        {Url("/badjson"), "country_code"},
        {Url("/absent"), "country_code"},
        {Url("/null"), "country"},
        {Url("/number"), "country_code"},
        {Url("/emptyfield"), "country_code"},
        {Url("/emptybody"), ""},
        {Url("/html"), ""},
        {Url("/big"), ""},
        {Url("/us"), ""},
        {Url("/de"), "country_code"},
    });
    EXPECT_EQ(IPLocation::possibleServices().size(), 12u) << "an empty address is left out";
    IPLocation::FetchCountry(nullptr);
    ASSERT_TRUE(nettest::DrainUntil(Settled));
    EXPECT_EQ(IPLocation::Data().Status, Status::Obtained);
    EXPECT_EQ(IPLocation::Data().Country, "US");
    // Ten failures before the success still leave exactly one event.
    EXPECT_EQ(raised, std::vector<std::string>{"US"});
}

TEST_F(IPLocationTest, ASilentServiceIsCutOffAndTheNextAsked) {
    IPLocation::SetPossibleServices({{Url("/hang"), ""}, {Url("/de"), "country_code"}});
    IPLocation::FetchCountry(nullptr);
    // The wait has to cover the lookup's own time-out on the silent service. The next service
    // answers in lower case, and the stored country is DE.
    ASSERT_TRUE(nettest::DrainUntil(Settled, std::chrono::seconds(20)));
    EXPECT_EQ(IPLocation::Data().Country, "DE");
    EXPECT_EQ(raised, std::vector<std::string>{"DE"});
}

TEST_F(IPLocationTest, AllFailingGivesFailedAndNoEvent) {
    IPLocation::SetPossibleServices(
        {{refused.Url("/"), ""}, {Url("/500"), "countryCode"}, {Url("/big"), ""}});
    IPLocation::FetchCountry(nullptr);
    ASSERT_TRUE(nettest::DrainUntil(Settled));
    EXPECT_EQ(IPLocation::Data().Status, Status::Failed);
    // Failure stores a dash, not an empty text, and raises no event. Code that has to know about a
    // failure must read Status.
    EXPECT_EQ(IPLocation::Data().Country, "-");
    EXPECT_TRUE(raised.empty());
}

TEST_F(IPLocationTest, AnImpressionDuringAHangStopsItAndTheLateAnswerIsIgnored) {
    IPLocation::SetPossibleServices({{Url("/hang"), ""}, {Url("/us"), ""}});
    IPLocation::FetchCountry(nullptr);
    // Waits until the server has the request in hand, so the impression is sure to arrive in the
    // middle of a lookup and not before it.
    ASSERT_TRUE(gate.WaitEntered(1));
    Impression("x1"); // not a country: the lookup goes on, the hook is spent
    EXPECT_EQ(IPLocation::Data().Status, Status::NotFetched);
    // The first impression used up the hook even though its text was no country, so a reset is
    // needed before a second impression can count.
    IPLocation::Reset();
    IPLocation::SetPossibleServices({{Url("/hang"), ""}, {Url("/us"), ""}});
    IPLocation::FetchCountry(nullptr);
    // The gate counts entries over the whole test, so 2 is the request of the second lookup.
    ASSERT_TRUE(gate.WaitEntered(2));
    Impression(" gb ");
    EXPECT_EQ(IPLocation::Data().Status, Status::Obtained);
    EXPECT_EQ(IPLocation::Data().Country, "GB");
    gate.Open();
    // The condition is never true, so this runs for the full second and gives the late FR, or a
    // request to the next service, time to do harm if it were not ignored.
    nettest::DrainUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_EQ(IPLocation::Data().Country, "GB");
    EXPECT_EQ(raised, std::vector<std::string>{"GB"});
}

TEST_F(IPLocationTest, ADifferentImpressionCountrySendsOneCountryDiff) {
    BringUpAnalytics();
    IPLocation::SetPossibleServices({{Url("/us"), ""}});
    IPLocation::FetchCountry(nullptr);
    ASSERT_TRUE(nettest::DrainUntil(Settled));
    Impression("DE");
    // FR differs from US as well, but the first impression has already been compared, so the count
    // below stays at 1.
    Impression("FR");
    Frames(2);
    EXPECT_EQ(CountryDiffs(), 1);
    // The comparison only reports. The country found by the lookup is kept and not replaced by DE.
    EXPECT_EQ(IPLocation::Data().Country, "US");
}

TEST_F(IPLocationTest, AMatchingImpressionSendsNothing) {
    BringUpAnalytics();
    IPLocation::SetPossibleServices({{Url("/us"), ""}});
    IPLocation::FetchCountry(nullptr);
    ASSERT_TRUE(nettest::DrainUntil(Settled));
    // The impression's text is brought into the same form as the stored country before comparing,
    // so us and US are no difference.
    Impression("us");
    Frames(2);
    EXPECT_EQ(CountryDiffs(), 0);
}

TEST_F(IPLocationTest, DoAfterCountyObtainedRunsOnceEvenWhenAlreadyObtained) {
    int runs = 0;
    IPLocation::FetchCountry(nullptr);
    // Registered before a country is known, this waits for the first impression and runs once; the
    // second impression does not run it again. The later registration finds the country already
    // there and runs at once, so the total is 1 + 1 = 2.
    IPLocation::DoAfterCountyObtained([&] { ++runs; });
    Impression("NL");
    Impression("BE");
    IPLocation::DoAfterCountyObtained([&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(IPLocationCode, OnlyTwoAsciiLettersOnceTrimmedCount) {
    // Blanks are removed at the ends but not inside, so "U S" fails. The last case has two
    // non-ASCII bytes before the A; its literal is split because A is a hex digit and would
    // otherwise be read as part of the escape.
    struct Case {
        std::string In;
        std::optional<std::string> Out;
    } cases[] = {{"US\n", "US"},
                 {" de ", "DE"},
                 {"Gb", "GB"},
                 {"", std::nullopt},
                 {"USA", std::nullopt},
                 {"U", std::nullopt},
                 {"U S", std::nullopt},
                 {"1A", std::nullopt},
                 {"\xc3\x9c"
                  "A",
                  std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(IPLocation::CheckCountryCode(c.In), c.Out) << c.In;
}

TEST(IPLocationServices, AddressesTakeTheAnswerFormsInOrderAndOnlySafeSchemes) {
    using S = IPLocation::Service;
    // Seven answer forms meet eight addresses below, paired by position. An empty address still
    // uses up its place: the third address takes the third form, country_code, and not the second.
    const std::vector<S> settings = {
        {"", ""},        {"", "countryCode"},  {"", "country_code"}, {"", "country_code"},
        {"", "country"}, {"", "country_code"}, {"", "country_code"}};
    std::vector<std::string> refused;
    // Plain http is accepted for a loopback host, and other hosts need https. The host has to be
    // parsed properly: in the entry with an @ the loopback part is just user information, and the
    // real host comes after it.
    const auto services = IPLocation::ServicesFromSettings(
        settings,
        {"https://a.example/", "", "http://127.0.0.1:8080/x", "http://evil.example/", "ftp://x",
         "http://localhost/c", "http://127.0.0.1:80@evil.example/", "http://localhost.evil.example/"},
        &refused);
    EXPECT_EQ(services, (std::vector<S>{{"https://a.example/", ""},
                                        {"http://127.0.0.1:8080/x", "country_code"},
                                        {"http://localhost/c", "country_code"}}));
    // The eighth has no answer form; an authored address goes through the same check.
    EXPECT_EQ(refused, (std::vector<std::string>{"http://localhost.evil.example/", "http://evil.example/",
                                                 "ftp://x", "http://127.0.0.1:80@evil.example/"}));
    // Emptied so that the second list holds just what the next call refuses.
    refused.clear();
    // With no addresses passed in, the settings' own are used, and the entry that is kept retains
    // its own answer form, cc, although the one before it was dropped.
    EXPECT_EQ(IPLocation::ServicesFromSettings({{"http://evil.example/", ""}, {"https://b.example/", "cc"}},
                                               {}, &refused),
              (std::vector<S>{{"https://b.example/", "cc"}}));
    EXPECT_EQ(refused, (std::vector<std::string>{"http://evil.example/"}));
}

} // namespace
