// GET to main-thread delivery on loopback, and an async file read to
// delivery. The drain loop spins, so the figures are the engine's own
// latency; in the game a result waits for the next queue phase on top.
#include "engine/net/File.h"
#include "engine/net/Http.h"
#include "engine/sync/MainThreadQueue.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A keep-alive server that answers every request with one fixed reply,
// written in a single send so no Nagle or delayed-ACK stall is measured.
class KeepAliveServer {
public:
    // The server backs the GET benchmark: the constructor opens a loopback listener and starts the
    // accept thread, which starts one Serve thread per connection. Both benchmarks then use one
    // pattern: start an asynchronous request, then drain the main-thread queue until its callback
    // sets a flag. A failed setup leaves Port at 0, which is the caller's only sign of it.
    explicit KeepAliveServer(const std::string& body) {
        // The connection stays open after a reply, so Content-Length is what tells the client
        // where the body ends; a 256-byte body gives 256 here.
        _reply =
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(_fd, 16) != 0)
            return;
        socklen_t len = sizeof addr;
        // The address was bound with port 0, so the system picked a free port; this reads back
        // which one.
        if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
        Port = ntohs(addr.sin_port);
        // Started last, when the reply and the listening socket are ready for the thread to use.
        _accept = std::thread([this] { Accept(); });
    }
    ~KeepAliveServer() {
        // Shutting the listener down makes the blocked accept fail, which ends the accept thread;
        // once it is joined no more connections can be added.
        if (_fd >= 0) ::shutdown(_fd, SHUT_RDWR);
        if (_accept.joinable()) _accept.join();
        {
            std::lock_guard lock(_mutex);
            // Ends the recv each Serve thread may be blocked in, so that the joins below can
            // finish.
            for (int c : _clients)
                ::shutdown(c, SHUT_RDWR);
        }
        for (auto& t : _connections)
            t.join();
        if (_fd >= 0) ::close(_fd);
    }
    int Port = 0;

private:
    void Accept() {
        for (;;) {
            int c = ::accept(_fd, nullptr, nullptr);
            if (c < 0) return;
            int one = 1;
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::lock_guard lock(_mutex);
            _clients.push_back(c);
            _connections.emplace_back([this, c] { Serve(c); });
        }
    }
    void Serve(int c) {
        std::string in;
        char buf[4096];
        for (;;) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
            size_t end;
            // A blank line ends a request. Two requests in one recv get two replies, and a partial
            // one stays in the buffer until the rest arrives.
            while ((end = in.find("\r\n\r\n")) != std::string::npos) {
                in.erase(0, end + 4);
                // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE
                // that would end the process.
                if (::send(c, _reply.data(), _reply.size(), MSG_NOSIGNAL) < 0) break;
            }
        }
        ::close(c);
    }

    std::string _reply;
    int _fd = -1;
    std::thread _accept;
    std::mutex _mutex;
    std::vector<int> _clients;
    std::vector<std::thread> _connections;
};

void BM_EngineNetLoopbackGet(benchmark::State& state) {
    KeepAliveServer server(std::string(static_cast<size_t>(state.range(0)), 'x'));
    if (server.Port <= 0) {
        state.SkipWithError("no loopback server");
        return;
    }
    std::string url = "http://127.0.0.1:" + std::to_string(server.Port) + "/config?id=bench";
    engine::MainThreadQueue::Clear();
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        // The callback writes to locals by reference; they stay alive because the loop below
        // doesn't leave the iteration until done is set.
        engine::Http::Get(url).OnComplete([&](const engine::HttpResult& r) {
            done = true;
            ok = !r.NetworkError && !r.HttpError;
        });
        while (!done)
            engine::MainThreadQueue::Drain();
        if (!ok) {
            state.SkipWithError("request failed");
            break;
        }
    }
    engine::Http::CancelAll();
    // Counts the body only, 256 or 65536 bytes per request, not the headers.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Real time, because much of the wait is spent on other threads, which this thread's CPU time
// would miss.
BENCHMARK(BM_EngineNetLoopbackGet)->Arg(256)->Arg(64 << 10)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EngineNetFileReadAsync(benchmark::State& state) {
    // The process id keeps two runs at the same time from sharing the file.
    auto path =
        std::filesystem::temp_directory_path() / ("heist-netbench-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first read.
    std::ofstream(path, std::ios::binary) << std::string(static_cast<size_t>(state.range(0)), 'x');
    engine::MainThreadQueue::Clear();
    for (auto _ : state) {
        bool done = false;
        engine::File::ReadAsync(path.string()).OnComplete([&](const engine::FileResult&) { done = true; });
        while (!done)
            engine::MainThreadQueue::Drain();
    }
    engine::File::CancelAll();
    std::error_code ec;
    // With an error code the removal doesn't throw when it fails.
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_EngineNetFileReadAsync)->Arg(4 << 10)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
