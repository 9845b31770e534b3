/*
 * Hands CommandLine::Parse lists of arguments and reads the result it returns. An empty Error
 * means the line was accepted, so the tests of good lines assert that before they look at an
 * option. Refused lines leave text in the same field, which is matched by fragment. The tests
 * share no state, though one writes a small file first, because a file address must name something
 * readable.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace engine;

TEST(CommandLine, GoodLinesSetTheHostOptions) {
    // Mixes the two spellings of a value, `--frames 120` as two arguments and `--seed=42` as one,
    // so both must stay accepted.
    auto c = CommandLine::Parse({"--headless", "--frames", "120", "--seed=42", "--data-dir", "/tmp/x",
                                 "--print-state", "--size", "540x960", "--offline"});
    ASSERT_EQ(c.Error, "");
    EXPECT_TRUE(c.Headless);
    EXPECT_EQ(c.Frames, 120);
    EXPECT_EQ(c.Host.Seed, 42u);
    EXPECT_EQ(c.Host.DataDir, "/tmp/x");
    EXPECT_TRUE(c.PrintState);
    EXPECT_EQ(c.Host.Width, 540);
    EXPECT_EQ(c.Host.Height, 960);
    EXPECT_TRUE(c.Host.Offline);
    EXPECT_EQ(c.Host.Clock, ClockKind::Stepped) << "headless steps the clock";
    // The line has no --render, so the back end follows from --headless here. A later test shows
    // --screenshot changing it to "offscreen".
    EXPECT_EQ(c.Host.RenderBackend, "null");
}

TEST(CommandLine, CountryServicesKeepTheirOrder) {
    auto c =
        CommandLine::Parse({"--country-service", "https://a/", "--country-service", "http://127.0.0.1:9/b"});
    ASSERT_EQ(c.Error, "");
    EXPECT_EQ(c.CountryServices, (std::vector<std::string>{"https://a/", "http://127.0.0.1:9/b"}));
}

TEST(CommandLine, LevelTimeoutTakesGameSecondsWithAutoplay) {
    auto c =
        CommandLine::Parse({"--headless", "--autoplay", "--level-timeout", "2.5", "--exit-on-first-level"});
    ASSERT_EQ(c.Error, "");
    EXPECT_DOUBLE_EQ(c.LevelTimeout, 2.5);
    EXPECT_TRUE(c.ExitOnFirstLevel);
    // A negative timeout stands for no limit. It cannot be mistaken for a request, since the flag
    // takes seconds above 0.
    EXPECT_LT(CommandLine::Parse({"--autoplay"}).LevelTimeout, 0) << "no bound unless asked";
}

TEST(CommandLine, ARemoteConfigFileAddressNamesTheLocalFile) {
    // The file has to exist before Parse runs. The temporary stream closes at the end of its
    // statement, which flushes the text to disk.
    std::string path = ::testing::TempDir() + "/remote_config_flag.json";
    { std::ofstream(path) << "{}"; }
    auto file = CommandLine::Parse({"--remote-config", "file://" + path});
    ASSERT_EQ(file.Error, "");
    EXPECT_EQ(file.RemoteConfig, path);
    auto web = CommandLine::Parse({"--remote-config", "https://config.example/rc"});
    ASSERT_EQ(web.Error, "");
    EXPECT_EQ(web.RemoteConfig, "https://config.example/rc");
}

TEST(CommandLine, ScreenshotRendersOffscreenEvenHeadless) {
    auto c = CommandLine::Parse({"--headless", "--screenshot", "shot.png"});
    ASSERT_EQ(c.Error, "");
    EXPECT_EQ(c.Host.RenderBackend, "offscreen");
    EXPECT_EQ(c.Screenshot, "shot.png");
}

TEST(CommandLine, BadLinesGiveAClearErrorNamingTheFlag) {
    // Expected is a fragment of the message, not the whole of it. The seed 99999999999 is made of
    // digits alone and is still refused, so the range is checked as well as the form.
    struct Case {
        std::vector<std::string> Args;
        const char* Expected;
    } cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--seed", "99999999999"}, "--seed needs"},
        {{"--render=vulkan"}, "--render takes"},
        {{"--size", "720"}, "--size takes"},
        {{"--size", "0x0"}, "--size takes"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--record", "a", "--replay", "b"}, "cannot be used together"},
        {{"--country-service"}, "--country-service needs"},
        {{"--country-service", "ftp://x"}, "--country-service takes"},
        {{"--autoplay", "--level-timeout", "0"}, "--level-timeout takes seconds above 0"},
        {{"--autoplay", "--level-timeout", "ten"}, "--level-timeout takes"},
        {{"--autoplay", "--level-timeout", "nan"}, "--level-timeout takes"},
        {{"--level-timeout", "600"}, "--level-timeout goes with --autoplay"},
        {{"--remote-config", "ftp://x"}, "--remote-config takes"},
        {{"--remote-config", "file:///no/such/config.json"}, "no readable file"},
        {{"--remote-config", "file://"}, "no readable file"},
    };
    for (auto& c : cases) {
        // Labels a failure with the row's first argument, so a row needs at least one. Rows that
        // share a flag are told apart by the printed error.
        SCOPED_TRACE(c.Args[0]);
        auto r = CommandLine::Parse(c.Args);
        EXPECT_NE(r.Error.find(c.Expected), std::string::npos) << r.Error;
    }
}
