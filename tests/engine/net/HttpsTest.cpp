/*
 * Checks that an https request ends as a network error with an empty body when the server's
 * certificate is self-signed or the server speaks no TLS. Each request goes out on the engine's
 * client to a real loopback server, and the helper drains the main-thread queue until the callback
 * has stored a result.
 */
#include "engine/net/Http.h"

#include "engine/sync/MainThreadQueue.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace engine;
using nettest::DrainUntil;

namespace {

// A timeout records a failure without stopping the test; the caller then gets a default
// HttpResult.
HttpResult Fetch(const std::string& url) {
    std::optional<HttpResult> got;
    Http::Get(url).OnComplete([&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(DrainUntil([&] { return got.has_value(); })) << url;
    return got.value_or(HttpResult{});
}

// A server whose certificate nobody vouches for must be refused: the
// transfer never reaches the handler's body.
TEST(Https, SelfSignedServerIsRefused) {
    heist::testing::TempDir dir("heist-net-tls");
    ASSERT_TRUE(dir.Ok());
    auto cert = dir.File("cert.pem");
    auto key = dir.File("key.pem");
    std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                      " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                      key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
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
        // Checking the text keeps an unrelated network error, such as a refused connection, from
        // passing.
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
    // Both servers have left scope and joined their threads before this last clearing.
    MainThreadQueue::Clear();
}

} // namespace
