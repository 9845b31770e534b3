// The deal of the prints to the cards, and the prints that cannot deal a
// level: rejected with an error naming the level and the type, nothing dealt.
#include "tests/minigames/FingerPrint/FingerPrintRig.h"

#include <set>

namespace heist::testing {
namespace {

class FingerPrintDeal : public FingerPrintRig {};

TEST_F(FingerPrintDeal, EverySeedDealsAPermutationOfSixDistinctPrints) {
    // One set of columns for each row, filled over all the seeds to show where the right card has
    // landed.
    std::set<int> correctPlaces[2];
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before Start, because the deal happens in there; the same seed then gives the
        // same deal on each run.
        engine::Random::InitState(seed);
        Start({{"CA", {PrintTypes::C, PrintTypes::A}}}, RigPrints());
        ASSERT_EQ(Stage(), Stages::PaintStage1);
        std::set<std::string> shown;
        for (int r = 0; r < 2; ++r) {
            // Row 0 belongs to the level's first phase, which wants C, and row 1 to the second,
            // which wants A.
            PrintTypes wanted = r == 0 ? PrintTypes::C : PrintTypes::A;
            int correct = 0;
            for (int c = 0; c < 3; ++c) {
                const FingerPrint_Print* print = Gameplay()->DealtPrint(r, c);
                ASSERT_NE(print, nullptr);
                FingerPrint_PickCell* cell = Pick(r)->_cells[size_t(c)].Get();
                EXPECT_EQ(cell->_print->Sprite, print->_sprite);
                // A set drops repeats, so two rows of three cells give six names only if all the
                // prints differ.
                shown.insert(print->Name);
                if (cell->isCorrect) {
                    ++correct;
                    correctPlaces[r].insert(c);
                    // The first authored print of the wanted type.
                    EXPECT_EQ(print->Name, r == 0 ? "C" : "A");
                } else {
                    // A wrong cell must avoid both wanted types, not just that of its own row: a C
                    // in the second row would fail too.
                    EXPECT_NE(print->Type, PrintTypes::C);
                    EXPECT_NE(print->Type, PrintTypes::A);
                }
            }
            EXPECT_EQ(correct, 1);
            EXPECT_EQ(Paint(r)->stageCompletedPaintValue, RigThreshold);
            EXPECT_EQ(Gameplay()->CorrectPrints()[size_t(r)].Type, wanted);
        }
        EXPECT_EQ(shown.size(), 6u) << "no print shows twice";
        EXPECT_EQ(Gameplay()->Prints().size(), 2u);
        // Ends this level so that the next seed deals from a fresh start.
        Stop();
    }
    // Columns run from 0 to 2, so a size of 3 means the right card was seen in each of them.
    EXPECT_EQ(correctPlaces[0].size(), 3u) << "the right card lands on every place";
    EXPECT_EQ(correctPlaces[1].size(), 3u);
}

TEST_F(FingerPrintDeal, TheRightPrintIsTheFirstOfItsTypeWhenTwoPhasesWantOne) {
    auto prints = RigPrints();
    // Placed second in the list, since list order decides: the first phase takes A, and the second
    // takes the next print of that type instead of A again.
    prints.insert(prints.begin() + 1, RigPrint("A2", PrintTypes::A));
    Start({{"AA", {PrintTypes::A, PrintTypes::A}}}, prints);
    ASSERT_EQ(Stage(), Stages::PaintStage1);
    EXPECT_EQ(Gameplay()->CorrectPrints()[0].Name, "A");
    EXPECT_EQ(Gameplay()->CorrectPrints()[1].Name, "A2");
}

TEST_F(FingerPrintDeal, PrintsThatCannotDealALevelAreRejected) {
    // Copies the full set and drops the named prints, so the cases do not affect each other.
    auto without = [](std::vector<std::string> names) {
        auto prints = RigPrints();
        std::erase_if(prints, [&](const FingerPrint_Print& p) {
            return std::find(names.begin(), names.end(), p.Name) != names.end();
        });
        return prints;
    };
    auto with = [](FingerPrint_Print extra) {
        auto prints = RigPrints();
        prints.push_back(std::move(extra));
        return prints;
    };
    auto noSprite = RigPrints();
    // Index 6 has to be Decoy3 in the rig's order, because the error is expected to name that
    // print.
    noSprite[6]._sprite = nullptr;
    // Says is a fragment of the expected error. For the shortage case, two rows with two wrong
    // cells each need four prints of other types.
    const struct {
        const char* Name;
        FingerPrint_Level Level;
        std::vector<FingerPrint_Print> Prints;
        const char* Says;
    } cases[] = {
        {"no print of a wanted type", {"Lv", {PrintTypes::A, PrintTypes::C}}, without({"C"}), "type C"},
        {"both phases want one type, one print of it",
         {"Lv", {PrintTypes::B, PrintTypes::B}},
         RigPrints(),
         "type B"},
        {"a second print of a wanted type",
         {"Lv", {PrintTypes::A, PrintTypes::C}},
         with(RigPrint("A2", PrintTypes::A)),
         "a wrong cell would show the right type"},
        {"too few for the wrong cells",
         {"Lv", {PrintTypes::A, PrintTypes::C}},
         without({"B", "D", "Decoy1", "Decoy2", "Decoy3"}),
         "wrong cells"},
        {"one phase only", {"Lv", {PrintTypes::A}}, RigPrints(), "2 phases"},
        {"a print without a sprite", {"Lv", {PrintTypes::A, PrintTypes::C}}, noSprite, "Decoy3"},
        {"no prints at all", {"Lv", {PrintTypes::A, PrintTypes::C}}, {}, "type A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Asked without starting a level, so the messages can be read apart from the attempt to
        // play it below.
        auto errors = FingerPrint_Gameplay::CheckDeal(c.Level, c.Prints);
        ASSERT_FALSE(errors.empty());
        std::string all;
        for (auto& e : errors)
            all += e + "\n";
        EXPECT_NE(all.find("level Lv"), std::string::npos) << all;
        // The errors are searched as one joined text, so a case may raise several and the fragment
        // can sit in any of them.
        EXPECT_NE(all.find(c.Says), std::string::npos) << all;
        // Played anyway, the level deals nothing and starts nothing.
        Start({c.Level}, c.Prints);
        EXPECT_EQ(Stage(), Stages::Default);
        EXPECT_FALSE(Brush()->IsStageRunning());
        Stop();
    }
    // The counterpart to the table: the same level with the full set gives no error, so the errors
    // above come from what each case changed.
    EXPECT_TRUE(FingerPrint_Gameplay::CheckDeal({"Lv", {PrintTypes::A, PrintTypes::C}}, RigPrints()).empty());
}

TEST_F(FingerPrintDeal, ALevelIndexEqualToTheCountPlaysTheFirstLevel) {
    // The last argument is the level index. With two levels the valid ones are 0 and 1, so 2 goes
    // back to 0, whose first phase wants A; the second level would give B.
    Start({{"AC", {PrintTypes::A, PrintTypes::C}}, {"BD", {PrintTypes::B, PrintTypes::D}}}, RigPrints(), 2);
    EXPECT_EQ(Gameplay()->CurrentLevelIndex(), 0);
    EXPECT_EQ(Gameplay()->CorrectPrints()[0].Name, "A");
}

TEST_F(FingerPrintDeal, AnEmptyLevelListIsLoggedAndPlaysNothing) {
    Start({}, RigPrints());
    // Default is also the stage left by a rejected deal: nothing has begun.
    EXPECT_EQ(Stage(), Stages::Default);
}

} // namespace
} // namespace heist::testing
