// heist-faultserver: a loopback remote-configuration server that misbehaves
// on purpose, one way per run, for the start-up fault checks.
//   heist-faultserver MODE [--port N]
// prints "listening <port>" once it accepts (or, for down, once the port is
// held shut) and serves GET /config until killed. Modes:
//   ok         a good document whose level order starts away from the built-in first
//   slow       the same, after 5 seconds
//   down       nothing listens: connections are refused
//   500        an HTTP 500
//   truncated  a Content-Length the body never reaches
//   malformed  a document that is not JSON
//   deep       100,000 nested arrays
//   huge       64 MiB of one document
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The first level is Fa, where the built-in order starts at Ca.
const char* const OkDocument =
    R"({"ConfigID":"faultserver-ok","LevelOrder":"\"Fa\",\"Ca\",\"Ja\",\"3Pa\",\"Ra\",\"Va\""})";

constexpr size_t DeepLevels = 100000;
constexpr size_t HugeBytes = size_t(64) << 20;

int Usage() {
    std::fputs("usage: heist-faultserver ok|slow|down|500|truncated|malformed|deep|huge [--port N]\n",
               stderr);
    return 2;
}

void Announce(int port) {
    std::printf("listening %d\n", port);
    std::fflush(stdout);
}

// A port bound and never listened on: every connection is refused at once.
int HoldDown(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        std::perror("heist-faultserver: bind");
        return 1;
    }
    Announce(ntohs(addr.sin_port));
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    int port = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else
            return Usage();
    }
    if (mode == "down") return HoldDown(port);

    httplib::Server server;
    auto ok = [](httplib::Response& res) { res.set_content(OkDocument, "application/json"); };
    if (mode == "ok") {
        server.Get("/config", [&](const httplib::Request&, httplib::Response& res) { ok(res); });
    } else if (mode == "slow") {
        server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            ok(res);
        });
    } else if (mode == "500") {
        server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("internal error", "text/plain");
        });
    } else if (mode == "truncated") {
        server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            const std::string body = OkDocument;
            // Promises the whole document, sends half, and drops the connection.
            res.set_content_provider(body.size(), "application/json",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= body.size() / 2) return false;
                                         sink.write(body.data(), body.size() / 2);
                                         return true;
                                     });
        });
    } else if (mode == "malformed") {
        server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"ConfigID":"faultserver-malformed","LevelOrder":"\"Fa\"",)",
                            "application/json");
        });
    } else if (mode == "deep") {
        server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(DeepLevels, '[') + std::string(DeepLevels, ']'), "application/json");
        });
    } else if (mode == "huge") {
        server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            // One JSON object: a key, then a 64 MiB text value.
            const std::string head = R"({"ConfigID":")", tail = R"("})";
            const std::string filler(64 * 1024, 'x');
            res.set_content_provider(HugeBytes, "application/json",
                                     [=](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) return sink.write(head.data(), head.size());
                                         size_t left = HugeBytes - offset;
                                         if (left <= tail.size())
                                             return sink.write(tail.data() + (tail.size() - left), left);
                                         size_t n = std::min(filler.size(), left - tail.size());
                                         return sink.write(filler.data(), n);
                                     });
        });
    } else {
        return Usage();
    }
    int bound = port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                         : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::fprintf(stderr, "heist-faultserver: cannot bind 127.0.0.1:%d\n", port);
        return 1;
    }
    Announce(bound);
    return server.listen_after_bind() ? 0 : 1;
}
