/*
 * Forwards the calls to g_GuideOptions and holds no state itself, so binding here also reloads the
 * guide switch, and setting a state also saves that switch.
 */
#include "game/settings/UIStateStore.h"

#include "game/settings/GuideOptions.h"

UIStateStore& UIStateStore::Instance() {
    static UIStateStore store;
    return store;
}

void UIStateStore::Bind(UIProfile* profile) {
    g_GuideOptions.Bind(profile);
}

UIProfile* UIStateStore::GetProfile() const {
    return g_GuideOptions.GetProfile();
}

bool UIStateStore::Get(int ppi, const char* name, std::string& value) const {
    return g_GuideOptions.GetUIState(ppi, name, value);
}

bool UIStateStore::Set(int ppi, const char* name, const std::string& value) {
    return g_GuideOptions.SetUIState(ppi, name, value);
}
