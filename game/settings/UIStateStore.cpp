#include "game/settings/UIStateStore.h"

#include "game/screens/UIProfile.h"

UIStateStore& UIStateStore::Instance() {
    static UIStateStore store;
    return store;
}

void UIStateStore::Bind(UIProfile* profile) {
    profile_ = profile;
    showGuide_ = 1;
    if (profile_ && profile_->IsLoaded()) profile_->GetSetting("ShowGuide", showGuide_);
}

bool UIStateStore::Get(int ppi, const char* name, std::string& value) const {
    return profile_ && profile_->GetUIState(ppi, name, value);
}

bool UIStateStore::Set(int ppi, const char* name, const std::string& value) {
    if (!profile_ || !profile_->SetUIState(ppi, name, value)) return false;
    profile_->SetSetting("ShowGuide", showGuide_);
    return profile_->Save();
}

bool UIStateStore::Save() {
    if (!profile_ || !profile_->SetSetting("ShowGuide", showGuide_)) return false;
    return profile_->Save();
}
