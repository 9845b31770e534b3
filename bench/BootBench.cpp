// Boot to the first minigame frame, headless (null renderer, real clock at
// 60 frames a second), through the boot scene, remote configuration and the
// real main scene. The remote-configuration source is a loopback server that
// answers at once, a refused port (down), a server that accepts and never
// answers (the 2 s deadline decides), and the bundled file.
//   BM_BootToFirstMinigameFrame_*: in this process, from Host::Start to the
//     end of the first frame the minigame plays (in-memory store).
//   BM_ProcessStartToFirstMinigameFrame_*: the heist executable beside this
//     one, run as `heist --render=null --exit-on-first-level --remote-config URL`,
//     from the spawn to its exit right after that frame.
#include "content/HeistContent.h"
#include "content/MainScene.h"
#include "engine/app/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/Config/GameConfig.h"
#include "services/ServicesState.h"
#include "services/boot/BootScene.h"
#include "services/boot/FirstLevelExit.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A loopback config server: answers every request with one JSON document, or
// holds every connection open without a word.
class ConfigServer {
public:
    // Hang and Refuse stall the client at different points: Hang lets it connect and withholds the
    // reply, Refuse fails the connect itself.
    enum class Mode { Answer, Hang, Refuse };

    // Any failed socket call returns early and leaves _accept without a thread, a state the
    // destructor allows for with its joinable and _fd checks.
    explicit ConfigServer(Mode mode) : _mode(mode) {
        const std::string body =
            R"({"ConfigID":"bench-1","InterstitialShowGap":30,"RateUsShowInEachXCall":"5"})";
        // Content-Length is taken from the body, so the JSON can be edited freely. Connection:
        // close matches Serve, which gives one reply and then closes.
        _reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still zero, so the system picks a free one; getsockname then reads
        // back which it was.
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        socklen_t len = sizeof addr;
        if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
        Port = ntohs(addr.sin_port);
        // Bound but never listening: every connection is refused.
        if (mode == Mode::Refuse) return;
        if (::listen(_fd, 16) != 0) return;
        // Started in the constructor body and not in the initializer list: _mutex, _clients and
        // _connections are declared after _accept and must exist before Accept touches them.
        _accept = std::thread([this] { Accept(); });
    }
    // The order matters. Shutting down the listening socket makes the blocked accept fail, which
    // ends the accept thread; once that is joined no new connection can appear, and the open ones
    // are woken out of recv before their threads are joined.
    ~ConfigServer() {
        _stopping = true;
        if (_fd >= 0) ::shutdown(_fd, SHUT_RDWR);
        if (_accept.joinable()) _accept.join();
        {
            std::lock_guard lock(_mutex);
            for (int c : _clients)
                ::shutdown(c, SHUT_RDWR);
        }
        // No lock is needed here, because the only thread that adds to _connections has already
        // been joined.
        for (auto& t : _connections)
            t.join();
        // Closed last, so the descriptor number cannot be reused while the accept thread might
        // still be using it.
        if (_fd >= 0) ::close(_fd);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port) + "/config"; }
    // Stays 0 until the bind has succeeded and the chosen port is known.
    int Port = 0;

private:
    // Gives each connection a thread of its own, so a client held open in Hang mode does not keep
    // the next one waiting. The first failing accept ends the loop.
    void Accept() {
        for (;;) {
            int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard lock(_mutex);
            _clients.push_back(client);
            _connections.emplace_back([this, client] { Serve(client); });
        }
    }
    void Serve(int client) {
        std::string head;
        char buf[1024];
        // Searches all the text so far and not just the latest piece, since the blank line that
        // ends the headers may be split over two reads.
        while (head.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, size_t(n));
        }
        // MSG_NOSIGNAL turns a client that has already gone into a failed send instead of a
        // SIGPIPE that would end the process. Hang sends nothing and keeps reading until the
        // client closes or the destructor shuts the socket down.
        if (_mode == Mode::Answer)
            ::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
        else
            while (!_stopping && ::recv(client, buf, sizeof buf, 0) > 0) {
            }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    Mode _mode;
    std::string _reply;
    int _fd = -1;
    // Atomic because the destructor sets it while connection threads read it without the mutex.
    std::atomic<bool> _stopping{false};
    std::thread _accept;
    std::mutex _mutex;
    std::vector<int> _clients;
    std::vector<std::thread> _connections;
};

// One boot; seconds from Host::Start to the end of the first minigame frame,
// or nothing when that frame did not come within ten seconds of frames.
std::optional<double> BootOnce(const std::string& source) {
    using clock = std::chrono::steady_clock;
    engine::HostOptions options;
    options.RenderBackend = "null";
    options.Clock = engine::ClockKind::Real;
    options.Store = engine::StoreKind::Memory;
    options.LogToFile = false;
    // The process id keeps two benchmark processes running at once out of each other's directory.
    options.DataDir =
        (std::filesystem::temp_directory_path() / ("heist-bootbench-" + std::to_string(::getpid()))).string();

    // The span opens here, so it covers registration and the scene load as well as the host's
    // start, but not the option setup above.
    auto start = clock::now();
    if (!engine::Host::Start(options)) return std::nullopt;
    // Several boots share this process. Services and configuration are put back first, so that a
    // later boot does not begin with what the previous one left.
    heist::services::ResetServicesState();
    GameConfig::ResetToDefaults();
    heist::content::RegisterAll();
    heist::services::RegisterBootScene({.MainSceneName = heist::content::MainSceneName,
                                        .RemoteConfigSource = source,
                                        .ExitOnFirstLevel = true});
    std::optional<clock::time_point> firstFrame;
    // The handler writes to a local by reference, so it must be detached before this function
    // returns.
    auto sub =
        heist::services::FirstLevelExit::FirstLevelFrameEnded.Attach([&] { firstFrame = clock::now(); });
    engine::SceneManager::LoadSceneNow(std::string(heist::services::BootSceneName));
    // An upper limit: 600 frames at 60 a second are ten seconds.
    engine::Host::Run(600);
    heist::services::FirstLevelExit::FirstLevelFrameEnded.Detach(sub);
    // The teardown runs whether or not the frame came, and adds nothing to the result, since the
    // end time was taken in the handler.
    engine::Host::Stop();
    heist::services::ResetServicesState();
    if (!firstFrame) return std::nullopt;
    return std::chrono::duration<double>(*firstFrame - start).count();
}

void Run(benchmark::State& state, const std::string& source) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        auto seconds = BootOnce(source);
        // Leaving the loop here also keeps the empty optional from being dereferenced below.
        if (!seconds) {
            state.SkipWithError("the first minigame frame never came");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    engine::Log::SetLevel(engine::LogLevel::Info);
}

// The heist executable beside the benchmark, when there is one.
std::string HeistExecutable() {
    std::error_code ec;
    // Resolves the running binary's own path, so the lookup does not depend on the working
    // directory. A failure gives an empty string, which RunProcess reports as an error.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto heist = self.parent_path() / "heist";
    return std::filesystem::is_regular_file(heist, ec) ? heist.string() : std::string();
}

// Runs heist to its exit; the wall time, or nothing when it did not end on the first minigame frame.
std::optional<double> SpawnOnce(const std::string& exe, const std::string& source,
                                const std::string& dataDir) {
    using clock = std::chrono::steady_clock;
    std::vector<std::string> args = {exe, "--render=null", "--exit-on-first-level", "--data-dir", dataDir};
    if (!source.empty()) {
        args.push_back("--remote-config");
        args.push_back(source);
    }
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    // Taken before the fork, so process creation and loading count towards the result.
    auto start = clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // execv finds the end of the array by this null and returns only on failure. _exit then
        // ends the child without running exit handlers or flushing stdio buffers copied from the
        // parent.
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    // Drained to the end before waitpid: a child that filled the pipe would block on its write and
    // never exit. End of file arrives only because the parent has closed its own write end.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto end = clock::now();
    // The exit code is not compared; a normal exit together with the printed line counts as
    // success. A failed fork also ends up here, after a read that meets end of file at once.
    if (pid < 0 || !WIFEXITED(status) || text.find("first minigame frame done") == std::string::npos)
        return std::nullopt;
    return std::chrono::duration<double>(end - start).count();
}

void RunProcess(benchmark::State& state, const std::string& source) {
    std::string exe = HeistExecutable();
    if (exe.empty()) {
        state.SkipWithError("no heist executable beside the benchmark");
        return;
    }
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("heist-bootbench-proc-" + std::to_string(::getpid())))
            .string();
    for (auto _ : state) {
        // Cleared before each spawn, so no run finds files saved by the one before.
        std::filesystem::remove_all(dataDir);
        auto seconds = SpawnOnce(exe, source, dataDir);
        if (!seconds) {
            state.SkipWithError("heist did not boot through the boot scene to the first minigame frame");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    std::filesystem::remove_all(dataDir);
}

void BM_ProcessStartToFirstMinigameFrame_ConfigServerAnswering(benchmark::State& state) {
    ConfigServer server(ConfigServer::Mode::Answer);
    RunProcess(state, server.Url());
}

void BM_ProcessStartToFirstMinigameFrame_ConfigServerDown(benchmark::State& state) {
    // The server holds its port bound until RunProcess returns, so no other program can take it
    // over and answer during the runs.
    ConfigServer server(ConfigServer::Mode::Refuse);
    RunProcess(state, server.Url());
}

void BM_ProcessStartToFirstMinigameFrame_ConfigServerSilent(benchmark::State& state) {
    ConfigServer server(ConfigServer::Mode::Hang);
    RunProcess(state, server.Url());
}

void BM_ProcessStartToFirstMinigameFrame_BundledFile(benchmark::State& state) {
    RunProcess(state, "");
}

void BM_BootToFirstMinigameFrame_ConfigServerAnswering(benchmark::State& state) {
    // Built before the timed boots and destroyed after them, so neither its setup nor the joining
    // of its threads is measured.
    ConfigServer server(ConfigServer::Mode::Answer);
    Run(state, server.Url());
}

void BM_BootToFirstMinigameFrame_ConfigServerDown(benchmark::State& state) {
    ConfigServer server(ConfigServer::Mode::Refuse);
    Run(state, server.Url());
}

void BM_BootToFirstMinigameFrame_ConfigServerSilent(benchmark::State& state) {
    ConfigServer server(ConfigServer::Mode::Hang);
    Run(state, server.Url());
}

void BM_BootToFirstMinigameFrame_BundledFile(benchmark::State& state) {
    Run(state, "");
}

} // namespace

// UseManualTime makes the report use the seconds given to SetIterationTime, which leaves out the
// teardown between boots.
BENCHMARK(BM_BootToFirstMinigameFrame_ConfigServerAnswering)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootToFirstMinigameFrame_ConfigServerDown)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// Each boot here sits out the 2 s deadline, so three iterations already mean about 6 s of waiting.
BENCHMARK(BM_BootToFirstMinigameFrame_ConfigServerSilent)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootToFirstMinigameFrame_BundledFile)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToFirstMinigameFrame_ConfigServerAnswering)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToFirstMinigameFrame_ConfigServerDown)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToFirstMinigameFrame_ConfigServerSilent)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToFirstMinigameFrame_BundledFile)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
