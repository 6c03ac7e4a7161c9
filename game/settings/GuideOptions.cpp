/*
 * Keeps the guide switch and the dialogs' UI states of one character in the bound profile. Bind
 * must come first: until then the saves and lookups answer false. The profile is borrowed and
 * never deleted here.
 */
#include "game/settings/GuideOptions.h"

#include "game/screens/UIProfile.h"

GuideOptions g_GuideOptions;

void GuideOptions::Bind(UIProfile* profile) {
    profile_ = profile;
    // A character without the key starts from the default, not from the previous character's choice.
    showGuide_ = kDefaultShowGuide;
    if (profile_ && profile_->IsLoaded()) profile_->GetSetting("ShowGuide", showGuide_);
}

bool GuideOptions::Save() {
    if (!profile_) return false;
    profile_->SetSetting("ShowGuide", showGuide_);
    return profile_->Save();
}

bool GuideOptions::SetUIState(int ppi, const char* name, const std::string& value) {
    if (!profile_) return false;
    const bool stored = profile_->SetUIState(ppi, name, value);
    profile_->SetSetting("ShowGuide", showGuide_);
    // The save's result is not passed on; the answer tells only whether the state was stored.
    profile_->Save();
    return stored;
}

bool GuideOptions::GetUIState(int ppi, const char* name, std::string& value) const {
    return profile_ && profile_->IsLoaded() && profile_->GetUIState(ppi, name, value);
}
