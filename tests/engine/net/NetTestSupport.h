#pragma once
// Loopback servers and a drain loop for the net tests. Every server binds
// 127.0.0.1 on a port the kernel picks, so tests run side by side.
#include "engine/sync/MainThreadQueue.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// Runs the frame loop's queue phase until done() holds or a generous
// deadline passes; the deadline only turns a hang into a failure.
inline bool DrainUntil(const std::function<bool()>& done,
                       std::chrono::seconds deadline = std::chrono::seconds(30)) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::Drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Waits, without draining, until a worker has posted something.
inline bool WaitUntilPosted(std::chrono::seconds deadline = std::chrono::seconds(30)) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (engine::MainThreadQueue::Empty()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds server handlers until released. A handler that gives up waiting
// records it, so a test can tell "the client let go" from "the server did".
class Gate {
public:
    void Wait(std::chrono::seconds limit) {
        std::unique_lock lock(_mutex);
        ++_entered;
        _changed.notify_all();
        if (!_changed.wait_for(lock, limit, [&] { return _open; })) _gaveUp = true;
    }
    bool WaitEntered(int count, std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _entered >= count; });
    }
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    bool GaveUp() {
        std::lock_guard lock(_mutex);
        return _gaveUp;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _entered = 0;
    bool _open = false;
    bool _gaveUp = false;
};

class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _owned(std::move(server)), Server(*_owned) {
        Server.set_keep_alive_timeout(1);
    }
    ~LoopbackServer() { Stop(); }

    // Call after the routes are set.
    bool Start() {
        Port = Server.bind_to_any_port("127.0.0.1");
        if (Port <= 0) return false;
        _thread = std::thread([this] { Server.listen_after_bind(); });
        // stop() is ignored until the loop runs, so a quick test could
        // otherwise leave the listener behind and hang at join.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Server.is_running()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Stop() {
        Server.stop();
        if (_thread.joinable()) _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(Port) + path;
    }

private:
    std::unique_ptr<httplib::Server> _owned;

public:
    httplib::Server& Server;
    int Port = 0;

private:
    std::thread _thread;
};

// A socket bound to a loopback port that never listens: connecting to it is
// refused for as long as it lives, with no race for the port.
class RefusingPort {
public:
    RefusingPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        socklen_t len = sizeof addr;
        if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) Port = ntohs(addr.sin_port);
    }
    ~RefusingPort() {
        if (_fd >= 0) ::close(_fd);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(Port) + path;
    }
    int Port = 0;

private:
    int _fd = -1;
};

// Answers every connection with the same raw bytes and closes it: for
// answers a well-behaved server library will not send.
class RawServer {
public:
    explicit RawServer(std::string reply) : _reply(std::move(reply)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(_fd, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
        Port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        if (_fd >= 0) ::shutdown(_fd, SHUT_RDWR);
        if (_thread.joinable()) _thread.join();
        if (_fd >= 0) ::close(_fd);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(Port) + path;
    }
    int Port = 0;

private:
    void Serve() {
        for (;;) {
            int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) return;
            // Read the request head first, so closing does not reset the
            // connection under unread bytes.
            std::string head;
            char buf[1024];
            while (head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
            }
            size_t sent = 0;
            while (sent < _reply.size()) {
                ssize_t n = ::send(client, _reply.data() + sent, _reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(client, SHUT_WR);
            while (::recv(client, buf, sizeof buf, 0) > 0) {
            }
            ::close(client);
        }
    }

    std::string _reply;
    int _fd = -1;
    std::thread _thread;
};

} // namespace nettest
