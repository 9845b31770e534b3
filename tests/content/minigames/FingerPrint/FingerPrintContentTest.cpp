// FingerPrint's authored data: every level loads and can be dealt, the
// prints are distinct and passable, and bad files are refused with errors
// that say where and why.
#include "content/minigames/FingerPrint/FingerPrintLevelData.h"
#include "tests/content/minigames/FingerPrint/FingerPrintContentFixture.h"

namespace heist::testing {
namespace {

class FingerPrintContent : public FingerPrintContentFixture {};

TEST_F(FingerPrintContent, TheLevelsPlayAThenCAndBThenD) {
    const auto& levels = FPC::Levels();
    ASSERT_EQ(levels.size(), 2u);
    // Comparing vectors checks the order too: C followed by A would fail.
    EXPECT_EQ(levels[0]._stages, (std::vector<PrintTypes>{PrintTypes::A, PrintTypes::C}));
    EXPECT_EQ(levels[1]._stages, (std::vector<PrintTypes>{PrintTypes::B, PrintTypes::D}));
    auto prints = FPC::MakePrints(FPC::Prints());
    ASSERT_EQ(prints.size(), 8u);
    // An empty result means the level can be dealt from these prints.
    for (auto& level : levels)
        EXPECT_TRUE(FingerPrint_Gameplay::CheckDeal(level, prints).empty()) << level.Name;
}

TEST_F(FingerPrintContent, EveryPrintIsDistinctAndItsThresholdCanBePassed) {
    const auto& set = FPC::Prints();
    auto prints = FPC::MakePrints(set);
    ASSERT_EQ(prints.size(), 8u);
    for (size_t i = 0; i < prints.size(); ++i) {
        SCOPED_TRACE(prints[i].Name);
        // The limits depend on how many ridge pixels the print really has, so they follow the
        // pattern when it is redrawn. With 3000 ridges the threshold has to lie above 1000 and
        // below 2400.
        int ridges = FPC::RidgeCount(*prints[i].UV);
        EXPECT_GT(prints[i]._completeThresold, ridges / 3) << "a few strokes must not pass it";
        EXPECT_LT(prints[i]._completeThresold, ridges * 4 / 5)
            << "the brush reaches the oval, not every ridge";
        // Starting below i compares each pair once and never a print with itself, which makes 28
        // comparisons for eight prints.
        for (size_t j = 0; j < i; ++j) {
            int differ = 0;
            const auto& a = prints[i].UV->GetPixels();
            const auto& b = prints[j].UV->GetPixels();
            // A pixel counts as ridge when its alpha is above 127, and the loop counts the pixels
            // where the two prints disagree on that. Indexing both by the size of the first relies
            // on the prints sharing one size, as they do within one set.
            for (size_t k = 0; k < a.size(); ++k)
                differ += (a[k].a > 127) != (b[k].a > 127) ? 1 : 0;
            // More than a tenth of the pixels must disagree; for a 16 by 16 print that means at
            // least 26 of 256.
            EXPECT_GT(differ, int(a.size()) / 10) << "looks like " << prints[j].Name;
        }
    }
}

TEST_F(FingerPrintContent, BadFilesAreRefusedWithWhereAndWhy) {
    // Prints picks the parser and the file name, and Says is a fragment the errors must contain.
    // The threshold case asks for 255 ridge pixels out of 256, more than a whorl with gaps between
    // its ridges can offer.
    const struct {
        const char* Name;
        bool Prints;
        const char* Text;
        const char* Says;
    } cases[] = {
        {"a level naming one type", false, R"({"name": "L", "stages": ["A"]})", "stages"},
        {"a level naming three", false, R"({"name": "L", "stages": ["A", "B", "C"]})", "two phases"},
        {"an unknown type", false, R"({"name": "L", "stages": ["A", "E"]})",
         "must be A, B, C, D or DontPick"},
        {"a level without a name", false, R"({"stages": ["A", "B"]})", "name"},
        {"not JSON", false, R"({"name": )", "L.json"},
        {"an unknown pattern", true,
         R"({"width": 16, "height": 16, "prints": [{"name": "A", "type": "A", "pattern": "spiral",
            "frequency": 5, "twist": 0, "tilt": 0, "wobble": 0, "threshold": 1}]})",
         "pattern"},
        {"a threshold past the ridges", true,
         R"({"width": 16, "height": 16, "prints": [{"name": "A", "type": "A", "pattern": "whorl",
            "frequency": 5, "twist": 0, "tilt": 0, "wobble": 0, "threshold": 255}]})",
         "can never be passed"},
        {"two prints of one name", true,
         R"({"width": 16, "height": 16, "prints": [
            {"name": "A", "type": "A", "pattern": "whorl", "frequency": 5, "twist": 0, "tilt": 0, "wobble": 0, "threshold": 1},
            {"name": "A", "type": "B", "pattern": "arch", "frequency": 5, "twist": 0, "tilt": 0, "wobble": 0, "threshold": 1}]})",
         "two prints are named A"},
        {"a negative threshold", true,
         R"({"width": 16, "height": 16, "prints": [{"name": "A", "type": "A", "pattern": "whorl",
            "frequency": 5, "twist": 0, "tilt": 0, "wobble": 0, "threshold": -1}]})",
         "threshold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> errors =
            c.Prints ? FPC::ParsePrints(c.Text, "P.json").Errors : FPC::ParseLevel(c.Text, "L.json").Errors;
        ASSERT_FALSE(errors.empty());
        // Errors are joined before the search, so the file name and the reason may stand in
        // different messages, and a failure prints them all.
        std::string all;
        for (auto& e : errors)
            all += e + "\n";
        // The name given to the parser has to come back in its errors, which is how an author
        // finds the bad file.
        EXPECT_NE(all.find(c.Prints ? "P.json" : "L.json"), std::string::npos) << all;
        EXPECT_NE(all.find(c.Says), std::string::npos) << all;
    }
}

TEST_F(FingerPrintContent, TheTemplateAuthorsNoRestartFlagsAndTwoOfEachStage) {
    Start(0);
    EXPECT_FALSE(Game()->HideRestartButton());
    EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(Game()->HasOwnRestartSystem());
    // Two of each kind match the two phases that a level has to name.
    EXPECT_EQ(Gameplay()->_paintStages.size(), 2u);
    EXPECT_EQ(Gameplay()->_pickingStages.size(), 2u);
    EXPECT_EQ(Gameplay()->_levelCanvas.Get(), Game()->MiniGameCanvas());
    // Start has stepped one frame, so the game must already have entered its first painting stage
    // without any input.
    EXPECT_EQ(Stage(), Stages::PaintStage1);
}

} // namespace
} // namespace heist::testing
