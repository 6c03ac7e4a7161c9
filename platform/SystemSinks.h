// Host-level sinks the system reaches through the platform: environment, message boxes, opening URLs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Environment variables (empty and false when unset).
bool GetEnvVar(const std::string& name, std::string& out);
bool SetEnvVar(const std::string& name, const std::string& value);

// Message boxes go to the log and standard error; tests replace the sink. Answers 1 (IDOK) by default.
using MessageBoxSink = std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags = 0);
void SetMessageBoxSink(MessageBoxSink sink); // empty sink restores the default

// Opens a web address with the desktop opener (xdg-open), started without a shell. Only http:// and
// https:// addresses without control characters are accepted; false otherwise. Tests replace the sink.
using ShellOpenSink = std::function<bool(const std::string& url)>;
bool ShellOpenUrl(const std::string& url);
bool IsOpenableUrl(const std::string& url);
void SetShellOpenSink(ShellOpenSink sink);

// Starts a program by absolute path with arguments, without a shell; does not wait. False when it
// cannot be started (missing or not executable).
bool StartProgram(const std::string& path, const std::vector<std::string>& args);

} // namespace platform
