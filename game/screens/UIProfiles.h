// The profile instances: the system profile (a module-wide pointer made at module load) and the
// account, default account and character profiles (empty until the login screens load them).
#pragma once

#include <string>

#include "game/screens/UIProfile.h"

extern UIProfile* g_ProfileSystem;
extern UIProfile g_ProfileAccount;
extern UIProfile g_ProfileAccountDefault;
extern UIProfile g_ProfileCharacter;

// Creates the system profile: loads "..\\Profiles\\SystemSetting.xml", or creates its folder and a new
// file. Answers the profile (loaded or not).
UIProfile* LoadSystemProfile();
void FreeSystemProfile();
// The module's end: the account, default account and character profiles forgotten (not saved; every change
// was saved when made), so a module started again in the same process begins with none loaded.
void CloseAccountProfiles();

// The name as a file name: ASCII letters, digits, '_', '-' and bytes from 0x80 up stay; every other
// byte (separators, ':', '.', spaces, control characters) becomes '%' and two upper-case hex digits.
std::string MakeSafeFileName(const std::string& name);
// The profile file of an account on a server ("..\\Profiles\\Server%02d\\<account>.xml"), or with a
// character number of 0 or more that character's file ("..\\Profiles\\Server%02d\\<account>\\<n>.xml").
// The account name always goes through MakeSafeFileName.
std::string GetProfileFileName(int serverNumber, const std::string& account, int characterNumber = -1);
