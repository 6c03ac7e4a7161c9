// The profile instances: the system profile (a module-wide pointer made at module load) and the
// account, default account and character profiles (empty until the login screens load them).
#pragma once

#include "game/screens/UIProfile.h"

extern UIProfile* g_ProfileSystem;
extern UIProfile g_ProfileAccount;
extern UIProfile g_ProfileAccountDefault;
extern UIProfile g_ProfileCharacter;

// Creates the system profile: loads "..\\Profiles\\SystemSetting.xml", or creates its folder and a new
// file. Answers the profile (loaded or not).
UIProfile* LoadSystemProfile();
void FreeSystemProfile();
