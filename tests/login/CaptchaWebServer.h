// A small web server on 127.0.0.1 for the verification tests: each request is answered by the route
// whose path prefix it starts with (status and body), after an optional hold; every requested path is
// kept. A held answer is dropped when the server stops.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace shelltest {

// Serves canned HTTP answers over loopback: the constructor binds and starts an accept thread,
// which hands each connection to its own worker thread. Workers read the request head, record its
// path and copy the matching route under the mutex, then wait and send without holding it. Threads
// poll with short timeouts so that the stop flag, set by the destructor, is noticed soon.
class CaptchaWebServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        bool hold = false; // answered only after Release()
    };

    CaptchaWebServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back the chosen one
        // for Root().
        address.sin_port = 0;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listen_, 16) != 0)
            return;
        socklen_t size = sizeof(address);
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The accept thread is joined first because it alone appends to workers_; after that the
    // vector can be walked without a lock. The listening socket closes last, when no thread polls
    // it any more.
    ~CaptchaWebServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (std::thread& t : workers_)
            if (t.joinable()) t.join();
        if (listen_ >= 0) close(listen_);
    }

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Set(const std::string& prefix, Route route) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[prefix] = std::move(route);
    }
    // The release is never taken back: held answers go out, and routes held later no longer wait.
    void Release() { released_ = true; }
    std::vector<std::string> Paths() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }
    std::size_t Count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const std::string& p : Paths())
            if (p.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms timeout bounds how long a quiet socket can delay the check of stop_.
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            workers_.emplace_back([this, client] { Answer(client); });
        }
    }
    void Answer(int client) {
        std::string request;
        char buffer[1024];
        // A request head may arrive in pieces, so bytes are gathered until the blank line that
        // ends it. A body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // The path lies between the first two spaces: "GET /a/b HTTP/1.1" gives "/a/b".
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        // Sent when no prefix matches: status 404, an empty body and no hold.
        Route route{404, "", false};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            paths_.push_back(path);
            // The longest matching prefix wins, whatever the map order. For "/a/b/c" with routes
            // "/a" and "/a/b", the lengths are 2 and 4, so "/a/b" answers.
            std::size_t best = 0;
            for (const auto& r : routes_)
                if (path.compare(0, r.first.size(), r.first) == 0 && r.first.size() >= best) {
                    route = r.second;
                    best = r.first.size();
                }
        }
        while (route.hold && !released_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!stop_) {
            const std::string head = "HTTP/1.0 " + std::to_string(route.status) + " X\r\nContent-Length: " +
                                     std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n";
            const std::string all = head + route.body;
            // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process
            // with SIGPIPE.
            send(client, all.data(), all.size(), MSG_NOSIGNAL);
        }
        close(client);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> paths_;
};

} // namespace shelltest
