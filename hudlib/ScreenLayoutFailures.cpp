/*
 * Keeps one layout per screen id in a map created on first use.
 */
#include "hudlib/ScreenLayoutFailures.h"

#include <map>

namespace {

std::map<int, std::string>& Failures() {
    static std::map<int, std::string> failures;
    return failures;
}

} // namespace

void NoteScreenLayoutFailure(int screenId, const std::string& layout) {
    // emplace leaves an existing entry alone, so the first layout stays.
    Failures().emplace(screenId, layout);
}

std::string ScreenLayoutFailure(int screenId) {
    const auto it = Failures().find(screenId);
    return it == Failures().end() ? std::string() : it->second;
}

void ClearScreenLayoutFailures() {
    Failures().clear();
}
