/*
 * Keeps one stored copy of the settings, made at first use, behind a mutex. Current returns a
 * copy, so a reader's values stay consistent while Set replaces the stored ones.
 */
#include "services/web/WebQuerySettings.h"

#include <mutex>

namespace {

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

WebQuerySettings& Stored() {
    static WebQuerySettings settings;
    return settings;
}

} // namespace

WebQuerySettings WebQuerySettings::Current() {
    std::lock_guard<std::mutex> lock(SettingsMutex());
    return Stored();
}

void WebQuerySettings::Set(const WebQuerySettings& settings) {
    std::lock_guard<std::mutex> lock(SettingsMutex());
    Stored() = settings;
}
