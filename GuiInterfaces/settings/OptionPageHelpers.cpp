/*
 * Null-tolerant reads for the option pages: a missing check box counts as unchecked, and a missing
 * profile counts as no stored value.
 */
#include "GuiInterfaces/settings/OptionPageHelpers.h"

#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDCheckBox.h"

namespace optionpages {

bool Checked(const CHUDCheckBox* box) {
    return box && box->GetCheck() != 0;
}

bool Stored(const char* key, int& value) {
    return g_ProfileSystem && g_ProfileSystem->IsLoaded() && g_ProfileSystem->GetSetting(key, value);
}

} // namespace optionpages
