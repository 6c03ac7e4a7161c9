// A small HTTP/1.0 server on 127.0.0.1 (an ephemeral port) in a thread of the test process: it serves the
// files of one folder by plain name (the query is ignored), or answers a path as a test sets it. One request
// per connection. Tests that start the sample client use SampleWeb(), which serves sample/web and hands its
// root to the client in "env_region_tag", so that the server list fills and no failure box waits.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace testweb {

class LocalWebServer {
public:
    // How a path is answered when a test set it: a status and body, or the connection closed unanswered.
    struct Answer {
        int status = 200;
        std::string body;
        bool hangUp = false;
        int delayMs = 0; // a pause before answering (ended early when the server stops)
    };

    explicit LocalWebServer(std::string folder) : folder_(std::move(folder)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) return;
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(listener_);
            listener_ = -1;
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~LocalWebServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
    }

    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    bool Ready() const { return port_ > 0; }
    // The root address, ending with '/'.
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void SetAnswer(const std::string& name, const Answer& answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[name] = answer;
    }
    void ClearAnswers() {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.clear();
    }
    // Requests served so far for that name.
    int Hits(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[name];
    }
    // The request target of the last request for that name (with its query).
    std::string LastTarget(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_[name];
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            close(client);
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[2048];
        for (int turns = 0; request.find("\r\n\r\n") == std::string::npos && turns < 100; ++turns) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::istringstream line(request);
        std::string method, target;
        line >> method >> target;
        std::string name = target.substr(0, target.find('?'));
        while (!name.empty() && name.front() == '/') name.erase(name.begin());
        Answer answer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++hits_[name];
            targets_[name] = target;
            auto it = answers_.find(name);
            if (it != answers_.end()) {
                answer = it->second;
            } else if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
                       !ReadFile(folder_ + "/" + name, answer.body)) {
                answer.status = 404;
                answer.body = "not found";
            }
        }
        for (int waited = 0; waited < answer.delayMs && !stop_; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (answer.hangUp) return;
        std::string head = "HTTP/1.0 " + std::to_string(answer.status) + (answer.status == 200 ? " OK" : " Error") +
                           "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        const std::string whole = head + answer.body;
        std::size_t sent = 0;
        while (sent < whole.size()) {
            const ssize_t n = send(client, whole.data() + sent, whole.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }

    static bool ReadFile(const std::string& path, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream data;
        data << in.rdbuf();
        out = data.str();
        return true;
    }

    std::string folder_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::string> targets_;
};

// The process's server of sample/web, made on first use; every call sets "env_region_tag" to its root again.
inline LocalWebServer& SampleWeb() {
    static LocalWebServer server(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    setenv("env_region_tag", server.Root().c_str(), 1);
    return server;
}

} // namespace testweb
