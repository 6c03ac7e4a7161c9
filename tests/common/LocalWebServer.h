// A small HTTP/1.0 server on 127.0.0.1 (an ephemeral port) in a thread of the test process. It answers a
// request "path?query" with what a test set for "path?query", else for "path" (any query), else from the
// files of its folder by the sample's rule (docs/host.md, "The sample web pages"): the file "path@query"
// beside "path" when the query names one, else "path". Names that leave the folder ("..", an escaped "/"
// at the start, a symbolic link out) get 403, missing files and folders 404. Every request is logged
// (method, target, headers) for tests to read. One request per connection. Tests that start the sample
// client use SampleWeb(), which serves sample/web and hands its root to the client in "env_region_tag", so
// that the server list fills and no failure box waits.
#pragma once

#include <arpa/inet.h>
#include <limits.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    // One request as it arrived: the header lines in their order, names as sent.
    struct Request {
        std::string method;
        std::string target; // path and query, as sent
        std::vector<std::pair<std::string, std::string>> headers;
        // The value of the first header of that name (ASCII case ignored), empty when absent.
        std::string Header(const std::string& name) const {
            for (const auto& header : headers)
                if (SameName(header.first, name)) return header.second;
            return std::string();
        }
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

    // The answer for a path ("rank.php": any query) or for one query of it ("rank.php?page=2", the query as
    // the client sends it); the second comes first.
    void SetAnswer(const std::string& name, const Answer& answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[name] = answer;
    }
    void ClearAnswers() {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.clear();
    }
    // Requests served so far for that path (any query).
    int Hits(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[name];
    }
    // The request target of the last request for that path (with its query).
    std::string LastTarget(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_[name];
    }
    // Every request so far, oldest first.
    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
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
        Request logged = Parse(request);
        const std::size_t mark = logged.target.find('?');
        std::string name = logged.target.substr(0, mark);
        const std::string query = mark == std::string::npos ? std::string() : logged.target.substr(mark + 1);
        while (!name.empty() && name.front() == '/') name.erase(name.begin());
        Answer answer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(logged);
            ++hits_[name];
            targets_[name] = logged.target;
            auto it = query.empty() ? answers_.end() : answers_.find(name + "?" + query);
            if (it == answers_.end()) it = answers_.find(name);
            if (it != answers_.end()) answer = it->second;
            else answer = FromFolder(logged.target, query);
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

    static bool SameName(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    static Request Parse(const std::string& request) {
        Request parsed;
        std::istringstream lines(request);
        std::string line;
        std::getline(lines, line);
        std::istringstream first(line);
        first >> parsed.method >> parsed.target;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) break;
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(value.begin());
            parsed.headers.emplace_back(line.substr(0, colon), value);
        }
        return parsed;
    }

    static Answer Status(int status, const char* body) {
        Answer answer;
        answer.status = status;
        answer.body = body;
        return answer;
    }

    // A file of the folder by the sample's rule: "path@query" when the query names one, else "path".
    Answer FromFolder(const std::string& target, const std::string& query) const {
        std::string raw = target.substr(0, target.find('?'));
        if (raw.empty() || raw.front() != '/') return Status(404, "not found");
        // Leading slashes count as one: the client joins its root ("http://host/") and "/page" as they stand.
        raw.erase(0, raw.find_first_not_of('/'));
        const std::string path = Unescape(raw);
        if (path.empty()) return Status(404, "not found");
        if (path.front() == '/' || path.find('\0') != std::string::npos) return Status(403, "refused");
        std::istringstream parts(path);
        for (std::string part; std::getline(parts, part, '/');)
            if (part == "..") return Status(403, "refused");
        char resolved[PATH_MAX];
        if (!realpath(folder_.c_str(), resolved)) return Status(404, "not found");
        const std::string root = resolved;
        std::vector<std::string> names;
        if (!query.empty() && query.find('/') == std::string::npos) names.push_back(path + "@" + query);
        names.push_back(path);
        for (const std::string& candidate : names) {
            if (!realpath((root + "/" + candidate).c_str(), resolved)) continue;
            const std::string real = resolved;
            if (real != root && real.compare(0, root.size() + 1, root + "/") != 0) return Status(403, "refused");
            struct stat info {};
            Answer answer;
            if (stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !ReadFile(real, answer.body)) continue;
            return answer;
        }
        return Status(404, "not found");
    }

    // Percent escapes decoded; a broken escape stays as it is.
    static std::string Unescape(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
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
    std::vector<Request> requests_;
};

// The process's server of sample/web, made on first use; every call sets "env_region_tag" to its root again,
// and points the browsers' content module at it for the sample layouts' site, as scripts/run.sh does.
inline LocalWebServer& SampleWeb() {
    static LocalWebServer server(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    setenv("env_region_tag", server.Root().c_str(), 1);
    setenv("ZOR_WIDGET_ALIAS", ("http://127.0.0.1:8088/=" + server.Root()).c_str(), 1);
    return server;
}

} // namespace testweb
