// Shell, taskbar and environment.
#pragma once

#include <cstddef>
#include <functional>

// Opens a web address with the desktop opener. Greater than 32 when it was handed over; 5 (access
// denied) for anything that is not an http:// or https:// address, or when the opener refused it.
int ShellOpen(const char* target);

// Flashes the window's taskbar button 3 times at 500 ms until it comes to the foreground. 1 when the
// window was active before. The host window installs the handler; without one nothing flashes (0).
using TaskbarFlashHandler = std::function<int(void* window, unsigned flags, unsigned count, unsigned intervalMs)>;
void SetTaskbarFlashHandler(TaskbarFlashHandler handler);
int FlashTaskbarButton(void* window);

// True when the variable was set.
bool SetEnvVar(const char* name, const char* value);
// The value's length when it fits the buffer (copied, terminated); the size needed (terminator
// included) when it does not; 0 when the variable is not set.
std::size_t GetEnvVar(const char* name, char* buffer, std::size_t size);
