// The country lookup's authored services: the shipped file, and broken ones
// that must give a clear error and no services rather than half a list.
#include "content/CountryServiceSettings.h"

#include <gtest/gtest.h>

namespace {

using heist::content::LoadCountryServiceSettings;
using heist::content::ParseCountryServiceSettings;
using Service = Tesselark::Quillgate::IPLocation::IPLocation::Service;

// The lists are compared as vectors, so order and repeats count: merging the entries that share
// country_code, or moving one, fails the test.
TEST(CountryServiceSettings, TheShippedFileHasSevenAnswerFormsAndNoAddress) {
    auto settings = LoadCountryServiceSettings();
    // Fatal, so a file that did not load stops here with its first error. The message is built
    // only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(settings.Errors.empty()) << settings.Errors.front();
    EXPECT_EQ(settings.Services, (std::vector<Service>{{"", ""},
                                                       {"", "countryCode"},
                                                       {"", "country_code"},
                                                       {"", "country_code"},
                                                       {"", "country"},
                                                       {"", "country_code"},
                                                       {"", "country_code"}}));
}

TEST(CountryServiceSettings, BrokenFilesGiveAnErrorAndNoServices) {
    struct Case {
        const char* Text;
        const char* ErrorPart;
    };
    // Each text breaks one level of the format: the syntax, the root type, the list, an entry's
    // field, a later entry, the list's key. The fifth puts an object before the bare string "x",
    // so entries read before the error must be dropped too.
    const Case cases[] = {
        {"not json", ""},
        {"[1, 2]", "JSON object"},
        {R"({"services": []})", "services"},
        {R"({"services": [{"address": "https://a.example/", "field": 3}]})", "field"},
        {R"({"services": [{"address": "https://a.example/", "field": ""}, "x"]})", "address"},
        {R"({"servers": [{"address": "", "field": ""}]})", "services"},
    };
    for (const Case& c : cases) {
        auto settings = ParseCountryServiceSettings(c.Text, "CountryServices.json");
        EXPECT_TRUE(settings.Services.empty()) << c.Text;
        // Fatal because the next line takes the first error.
        ASSERT_FALSE(settings.Errors.empty()) << c.Text;
        EXPECT_NE(settings.Errors.front().find(c.ErrorPart), std::string::npos) << settings.Errors.front();
    }
}

} // namespace
