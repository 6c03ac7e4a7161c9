// Small readers the option pages share.
#pragma once

class CHUDCheckBox;

namespace optionpages {

// A box that exists and is checked.
bool Checked(const CHUDCheckBox* box);
// The system profile's stored value of the key; false without a loaded profile or without the key.
bool Stored(const char* key, int& value);

} // namespace optionpages
