// Launch deep links: outside input that must never disturb start-up.
#include "tests/services/ServicesTestSupport.h"

#include "services/deeplinks/DeepLinkManager.h"

namespace servicestest {
namespace {

using Tesselark::Quillgate::DeepLinkManager;

// Checks how a launch link is cut into parameters and which link wins when several arrive. A link
// injected before a DeepLinkManager is constructed counts as the launch link; without one, the
// reader takes the first link to arrive later. Answers come from the static GetDeepLinkParameter,
// so the order of injecting and constructing decides the outcome, and that order is what the
// fixture tests vary.
class DeepLinks : public ServicesTest {};

struct LinkCase {
    const char* Name;
    std::string Link;
    // An expected "" cannot tell an absent key from one with an empty value, as both read the
    // same.
    std::vector<std::pair<std::string, std::string>> Expected; // key, value ("" for absent)
};

class DeepLinkParse : public DeepLinks, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(DeepLinkParse, ReadsWhatItCanAndSkipsTheRest) {
    engine::Application::InjectDeepLink(GetParam().Link);
    DeepLinkManager reader;
    for (auto& [key, value] : GetParam().Expected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(DeepLinkManager::GetDeepLinkParameter(key), value);
    }
}

// Segments split at slashes, and the key ends at the first comma. Braces are trimmed from both
// ends, so }{w{} reads as w. In the last case a,1 is well formed, yet the length refuses the whole
// link.
INSTANTIATE_TEST_SUITE_P(
    Links, DeepLinkParse,
    ::testing::Values(
        LinkCase{"Plain", "heist://open?a,1/b,{2}", {{"a", "1"}, {"b", "2"}, {"c", ""}}},
        LinkCase{"BracesTrimmedWhiteSpaceKept", "x://y?{{k}}, v /n,}{w{}", {{"k", " v "}, {"n", "w"}}},
        LinkCase{"OnlyBetweenTheFirstTwoQuestionMarks", "x://y?a,1?b,2", {{"a", "1"}, {"b", ""}}},
        LinkCase{"PiecesAfterASecondComma", "x://y?a,1,2", {{"a", "1"}}},
        LinkCase{"DuplicateKeyKeepsTheFirst", "x://y?a,1/a,2/b,3", {{"a", "1"}, {"b", "3"}}},
        LinkCase{"MalformedSegmentsSkipped", "x://y?a/,/b,2//{},3/", {{"a", ""}, {"b", "2"}, {"", ""}}},
        LinkCase{"NoQuestionMark", "x://y/a,1", {{"a", ""}}},
        LinkCase{"TooLong", "x://y?a,1/" + std::string(DeepLinkManager::MaxLinkBytes, 'z'), {{"a", ""}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeepLinks, WithoutALaunchLinkTheFirstArrivingLinkIsReadAndNoOther) {
    DeepLinkManager reader;
    EXPECT_EQ(DeepLinkManager::GetDeepLinkParameter("a"), "");
    engine::Application::InjectDeepLink("x://y?a,1");
    engine::Application::InjectDeepLink("x://y?a,2/b,3");
    EXPECT_EQ(DeepLinkManager::GetDeepLinkParameter("a"), "1");
    // b occurs only in the second link, so this shows that link is not merged in either.
    EXPECT_EQ(DeepLinkManager::GetDeepLinkParameter("b"), "");
}

TEST_F(DeepLinks, ASecondReaderChangesNothing) {
    engine::Application::InjectDeepLink("x://y?a,1");
    DeepLinkManager first;
    engine::Application::InjectDeepLink("x://y?a,2");
    DeepLinkManager second;
    EXPECT_EQ(DeepLinkManager::GetDeepLinkParameter("a"), "1");
}

TEST_F(DeepLinks, NothingIsAnsweredBeforeAReaderExists) {
    engine::Application::InjectDeepLink("x://y?a,1");
    EXPECT_EQ(DeepLinkManager::GetDeepLinkParameter("a"), "");
}

} // namespace
} // namespace servicestest
