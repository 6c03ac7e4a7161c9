// The distributor's overrides: web pages, the gold-rate format switch and camera distances. Two ini
// files carry them, read at every use: "UseVendorCfg.ini" in the update folder switches the
// distributor's settings on, "OperatorSet.ini" beside the program holds them.
#pragma once

#include <string>

// The program's folder with everything from its last "bin\" (or "bin/") replaced by "update".
std::string& GetUpdateFolder(std::string& out);
bool IsVendorConfigEnabled();
// The text of key in section "VendorSetting" (at most 1023 bytes); empty when absent.
std::string GetVendorSetting(const char* key);
// The integer of key in section "Game_Camera_Param", or the default.
int GetCameraParam(const char* key, int defaultValue);
bool UseCustomGoldRateFormat();
// Open the page with the desktop opener (http and https addresses only): the distributor's page when
// the settings are on and name one, else the page of the UI string table.
void OpenChargePage();
void OpenAccountCenterPage();
void OpenOfficialPage();

// Tests and tools: the folder used instead of the program's folder (empty: the program's again).
void SetVendorModuleFolder(const std::string& folder);
