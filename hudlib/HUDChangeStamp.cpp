#include "hudlib/HUDChangeStamp.h"

#include <cstdlib>
#include <cstring>

#include "hudlib/HUDManager.h"

namespace {

// On in the sanitizer build; elsewhere when the environment asks for it (a test that runs the module).
bool VerifyByDefault() {
#ifdef ZOR_HUD_VERIFY_MARKS
    return true;
#else
    const char* value = std::getenv("ZOR_HUD_VERIFY_MARKS");
    return value && *value && std::strcmp(value, "0") != 0;
#endif
}

} // namespace

bool CHUDChangeStamp::verify_ = VerifyByDefault();

void CHUDChangeStamp::NoteMissedMark(const std::string& what) {
    ++missed_;
    lastMiss_ = what;
    CHUDManager_Instance().DebugPrintLine("HUD frame changed without a change mark: " + what);
}
