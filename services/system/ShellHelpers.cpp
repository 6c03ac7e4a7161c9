/*
 * Passes shell, taskbar and environment requests on to the platform layer or to a handler
 * installed by the host. The flash handler is shared state, guarded by a mutex both when it is set
 * and when it is fetched.
 */
#include "services/system/ShellHelpers.h"

#include <cstring>
#include <mutex>
#include <string>

#include "platform/SystemSinks.h"

namespace {

constexpr int kShellOpened = 42;
constexpr int kShellAccessDenied = 5;

constexpr unsigned kFlashTrayUntilForeground = 14;
constexpr unsigned kFlashCount = 3;
constexpr unsigned kFlashIntervalMs = 500;

std::mutex g_flashMutex;
TaskbarFlashHandler g_flashHandler;

} // namespace

int ShellOpen(const char* target) {
    if (target == nullptr || !platform::IsOpenableUrl(target)) return kShellAccessDenied;
    return platform::ShellOpenUrl(target) ? kShellOpened : kShellAccessDenied;
}

void SetTaskbarFlashHandler(TaskbarFlashHandler handler) {
    std::lock_guard<std::mutex> lock(g_flashMutex);
    g_flashHandler = std::move(handler);
}

int FlashTaskbarButton(void* window) {
    // The handler is copied under the lock and called after it is released. It may thus install
    // another handler without a deadlock, and a replacement from another thread cannot destroy it
    // while it runs.
    TaskbarFlashHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_flashMutex);
        handler = g_flashHandler;
    }
    if (!handler) return 0;
    return handler(window, kFlashTrayUntilForeground, kFlashCount, kFlashIntervalMs) != 0 ? 1 : 0;
}

bool SetEnvVar(const char* name, const char* value) {
    if (name == nullptr || name[0] == '\0') return false;
    return platform::SetEnvVar(name, value != nullptr ? value : "");
}

std::size_t GetEnvVar(const char* name, char* buffer, std::size_t size) {
    if (name == nullptr) return 0;
    std::string value;
    if (!platform::GetEnvVar(name, value)) return 0;
    // For "abc" a size of 4 copies the text and returns 3, while a size of 3 returns 4 and leaves
    // the buffer untouched. An empty value that fits returns 0, the same as an unset variable.
    if (buffer == nullptr || value.size() + 1 > size) return value.size() + 1;
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return value.size();
}
