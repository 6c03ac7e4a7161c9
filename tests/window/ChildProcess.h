// A program the window tests start: its own process group, output to a file, waited for with a time-out
// and ended by its id when it outlives the test.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace windowtest {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    // Starts the program (found on PATH when the name has no '/'), with these variables set ("" unsets
    // one), its output and errors into outputFile, and keepFd (when not -1) left open in it.
    bool Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               const std::string& outputFile, int keepFd = -1) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        output_ = outputFile;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            setpgid(0, 0);
            // Ends with the test when the test ends first.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);
            for (const auto& [name, value] : env) {
                if (value.empty())
                    unsetenv(name.c_str());
                else
                    setenv(name.c_str(), value.c_str(), 1);
            }
            const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            const int null = open("/dev/null", O_RDONLY);
            if (null >= 0) dup2(null, 0);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keepFd) close(fd);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        return true;
    }

    pid_t Pid() const { return pid_; }
    bool Running() const { return pid_ > 0 && !exited_; }

    // Waits up to the time-out; true with ExitCode() when the program ended.
    bool Wait(std::chrono::milliseconds timeout) {
        if (pid_ <= 0) return false;
        if (exited_) return true;
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return true;
            }
            if (r < 0 || std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    int ExitCode() const { return exitCode_; }

    void Signal(int signal) {
        if (Running()) kill(pid_, signal);
    }

    // Ends the program (politely, then for good) and collects it.
    void Stop() {
        if (!Running()) return;
        kill(pid_, SIGTERM);
        if (!Wait(std::chrono::seconds(5))) {
            kill(-pid_, SIGKILL);
            kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(5));
        }
    }

    std::string Output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs a program to its end (at most the time-out); its exit code, -1 when it had to be ended.
    static int Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                   const std::string& outputFile, std::string* output = nullptr,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        ChildProcess child;
        if (!child.Start(args, env, outputFile)) return -1;
        const bool ended = child.Wait(timeout);
        if (!ended) child.Stop();
        if (output) *output = child.Output();
        return ended ? child.ExitCode() : -1;
    }

    // Whether a program of that name is on PATH.
    static bool OnPath(const std::string& name) {
        const char* path = std::getenv("PATH");
        std::stringstream folders(path ? path : "");
        std::string folder;
        while (std::getline(folders, folder, ':'))
            if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
        return false;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int exitCode_ = -1;
    std::string output_;
};

} // namespace windowtest
