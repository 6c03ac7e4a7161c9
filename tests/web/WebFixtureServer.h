// Starts web_fixture_server.py on 127.0.0.1 for a test and stops it afterwards.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/TempFolder.h"

namespace testweb {

// Owns the child process, both pipes to it and the folder it works in. Construction blocks until
// the ports are known or the start has failed; it reports failure through Ready() and not by
// throwing.
class WebFixtureServer {
public:
    WebFixtureServer() {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        const std::string script = std::string(ZOR_SOURCE_DIR) + "/tests/web/web_fixture_server.py";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            // If the child kept this write end, its own standard input could never reach end of
            // file.
            close(toChild[1]);
            close(fromChild[0]);
            execlp("python3", "python3", script.c_str(), folder_.Path().c_str(), static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit skips the exit handlers and stream buffers
            // inherited from the test process.
            _exit(127);
        }
        close(toChild[0]);
        // Without this close, read would not report end of file when the child dies early, and the
        // loop below would sit out its timeout.
        close(fromChild[1]);
        stdin_ = toChild[1];
        stdout_ = fromChild[0];
        // The first line names the ports; the server needs a moment to make its certificate.
        std::string line;
        pollfd p{stdout_, POLLIN, 0};
        // The line may arrive in pieces, so they are gathered up to the newline. The 30 seconds
        // apply to each wait, not to the whole loop.
        while (line.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0) {
            char c[256];
            const ssize_t n = read(stdout_, c, sizeof(c));
            if (n <= 0) break;
            line.append(c, static_cast<std::size_t>(n));
        }
        int http = 0;
        int https = 0;
        // Both numbers must be present. "PORTS 8000 0" gives a ready server for which HasTls() is
        // false.
        if (std::sscanf(line.c_str(), "PORTS %d %d", &http, &https) == 2) {
            httpPort_ = http;
            httpsPort_ = https;
        }
    }

    ~WebFixtureServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waiting reaps the child and makes sure it has ended before folder_ is destroyed.
            waitpid(pid_, &status, 0);
        }
        if (stdin_ >= 0) close(stdin_);
        if (stdout_ >= 0) close(stdout_);
    }

    // A copy would stop the same child and close the same descriptors a second time.
    WebFixtureServer(const WebFixtureServer&) = delete;
    WebFixtureServer& operator=(const WebFixtureServer&) = delete;

    bool Ready() const { return httpPort_ > 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(httpPort_) + path; }
    std::string HttpsUrl(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(httpsPort_) + path;
    }
    int HttpPort() const { return httpPort_; }
    int HttpsPort() const { return httpsPort_; }
    bool HasTls() const { return httpsPort_ > 0; }
    std::string CertificateFile() const { return folder_.Path() + "/cert.pem"; }

private:
    TempFolder folder_;
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    int httpPort_ = 0;
    int httpsPort_ = 0;
};

} // namespace testweb
