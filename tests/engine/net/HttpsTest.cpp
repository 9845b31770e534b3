#include "engine/net/Http.h"

#include "engine/sync/MainThreadQueue.h"
#include "tests/engine/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace engine;
using nettest::DrainUntil;

namespace {

HttpResult Fetch(const std::string& url) {
    std::optional<HttpResult> got;
    Http::Get(url).OnComplete([&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(DrainUntil([&] { return got.has_value(); })) << url;
    return got.value_or(HttpResult{});
}

// A server whose certificate nobody vouches for must be refused: the
// transfer never reaches the handler's body.
TEST(Https, SelfSignedServerIsRefused) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("heist-net-tls-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    auto cert = (dir / "cert.pem").string();
    auto key = (dir / "key.pem").string();
    std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                      " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                      key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "openssl command line tool not available";
    }
    MainThreadQueue::Clear();
    {
        nettest::LoopbackServer tls(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
        tls.Server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        ASSERT_TRUE(tls.Start());
        std::string url = "https://127.0.0.1:" + std::to_string(tls.Port) + "/ok";
        HttpResult r = Fetch(url);
        EXPECT_TRUE(r.NetworkError);
        EXPECT_EQ(r.Body, "");
        EXPECT_NE(r.Error.find("tls failure"), std::string::npos) << r.Error;

        // Plain HTTP spoken to the same port fails too, rather than hanging.
        nettest::LoopbackServer plain;
        plain.Server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("plain", "text/plain");
        });
        ASSERT_TRUE(plain.Start());
        HttpResult mismatch = Fetch("https://127.0.0.1:" + std::to_string(plain.Port) + "/ok");
        EXPECT_TRUE(mismatch.NetworkError);
        EXPECT_EQ(mismatch.Body, "");
        Http::CancelAll();
    }
    MainThreadQueue::Clear();
    std::filesystem::remove_all(dir);
}

} // namespace
