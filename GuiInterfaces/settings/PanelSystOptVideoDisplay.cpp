/*
 * Ties the display controls to the system profile and to the running game. Loading the layout sets
 * start values, fills the combo boxes from the profile's lists, writes the default keys and then
 * loads the stored choice. After that Load and Save move values between controls and profile,
 * while Apply passes the model and partner switches on at once. Resolution, colour depth,
 * antialiasing and window mode are not applied here, only compared by NeedsRestart. The model
 * boxes form a hierarchy whose enabled state decides what is applied, but not what is stored.
 */
#include "GuiInterfaces/settings/PanelSystOptVideoDisplay.h"

#include <iterator>
#include <string>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "GuiInterfaces/settings/OptionPageHelpers.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/GameData.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/SystemSettings.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"

PanelSystOptVideoDisplay* g_pPanelSystOptVideoDisplay = nullptr;

namespace {

using optionpages::Checked;

constexpr const char* kPanelSystOptVideoDisplayLogFile = "GuiInterfaces\\PanelSystOptVideoDisplay";
// The keys whose missing default makes the page write its start values as the stored choice.
constexpr const char* kBootstrapKeys[] = {"ScreenDepth", "Antialiasing", "Window", "ShowModel", "ShowPartner01"};

// A box that is ticked but greyed out counts as off. This is what separates the applied mask from
// the stored one.
bool CheckedAndEnabled(const CHUDCheckBox* box) {
    return Checked(box) && box->IsEnable();
}

bool Stored(const std::string& key, int& value) {
    return optionpages::Stored(key.c_str(), value);
}

// Each row carries its position in the list as data, and that number is what the profile stores:
// choosing the third entry stores 2. Reordering a list therefore changes the meaning of values
// already saved. Without a profile or list the box stays empty.
void Fill(CHUDComboBox* box, const char* list) {
    box->DeleteAllItems();
    std::vector<std::string> entries;
    if (!g_ProfileSystem || !g_ProfileSystem->GetStringList(list, entries)) return;
    for (std::size_t i = 0; i < entries.size(); ++i)
        box->InsertItem(platform::Utf8ToWide(entries[i]), static_cast<std::int32_t>(i));
}

// Selects the row carrying the value; out-of-list values select nothing.
void SelectValue(CHUDComboBox* box, int value) {
    for (int i = 0; i < box->GetItemCount(); ++i)
        if (box->GetItem(i) && box->GetItem(i)->GetData() == value) {
            box->SelectItem(i);
            return;
        }
}

// Leaves value untouched when no row is selected, so the caller's start value must be one it can
// tell apart from a row number.
bool Selection(const CHUDComboBox* box, int& value) {
    const CHUDListItem* item = box ? box->GetSelectedItem() : nullptr;
    if (!item) return false;
    value = item->GetData();
    return true;
}

} // namespace

PanelSystOptVideoDisplay::PanelSystOptVideoDisplay(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelSystOptVideoDisplay = this;
}

PanelSystOptVideoDisplay::~PanelSystOptVideoDisplay() {
    // A page built later may already have taken the pointer, and then it must stay.
    if (g_pPanelSystOptVideoDisplay == this) g_pPanelSystOptVideoDisplay = nullptr;
}

bool PanelSystOptVideoDisplay::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, m_pCbxDefinition, "DlgSystOpt_Video_Display_CbxDefinition", kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, m_pCbxColor, "DlgSystOpt_Video_Display_CbxColor", kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, m_pCbxAntialiasing, "DlgSystOpt_Video_Display_CbxAntialiasing", kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkPlayerModelsDraw, "DlgSystOpt_Video_Display_ChkPlayerModelsDraw",
                           kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkAlliance, "DlgSystOpt_Video_Display_ChkAlliance", kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkAllianceParty, "DlgSystOpt_Video_Display_ChkAllianceParty", kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkAllianceGuild, "DlgSystOpt_Video_Display_ChkAllianceGuild", kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkAllianceOthers, "DlgSystOpt_Video_Display_ChkAllianceOthers",
                           kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkPartner, "DlgSystOpt_Video_Display_ChkPartner", kPanelSystOptVideoDisplayLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkWindowed, "DlgSystOpt_Video_Display_ChkWindowed", kPanelSystOptVideoDisplayLogFile);

    // These start values are more than a first look: Save(true) below writes them as the defaults,
    // so changing one changes what the defaults button restores.
    m_pChkPlayerModelsDraw->SetCheck(1);
    m_pChkPlayerModelsDraw->Enable(1);
    for (CHUDCheckBox* box : {m_pChkAlliance, m_pChkAllianceParty, m_pChkAllianceGuild, m_pChkAllianceOthers})
        box->SetCheck(1);
    m_pChkPartner->SetCheck(0);
    m_pChkPartner->Enable(1);
    m_pChkWindowed->SetCheck(1);
    UpdateEnables();
    // Bound after the start values are set, so setting them cannot run these handlers.
    m_pChkPlayerModelsDraw->BindNativeEvent(this, HUDEvent::Checked, &PanelSystOptVideoDisplay::OnPlayerModels);
    m_pChkAlliance->BindNativeEvent(this, HUDEvent::Checked, &PanelSystOptVideoDisplay::OnAlliance);

    const std::pair<CHUDComboBox*, const char*> combos[] = {
        {m_pCbxDefinition, "PPI"}, {m_pCbxColor, "ScreenDepth"}, {m_pCbxAntialiasing, "Antialiasing"}};
    for (const auto& combo : combos) {
        Fill(combo.first, combo.second);
        int value = 0;
        // The combo boxes start from their stored defaults, so Save(true) writes the same rows
        // back. A box left without a selection has its key skipped by Save.
        if (Stored(SystemSettings::Key(combo.second, true), value)) SelectValue(combo.first, value);
    }
    // The display keys' defaults are the page's values every time; the choice only when a default was new.
    if (SystemSettings::AnyDefaultMissing(kBootstrapKeys, int(std::size(kBootstrapKeys)))) Save(false);
    // Has to follow the test above, because it writes default keys that the test looks for.
    Save(true);
    // Replaces the start values in the controls with the player's stored choice; without it the
    // page would open showing the defaults.
    Load(false);
    return true;
}

// The players box governs the alliance box, and both together govern the party, guild and others
// boxes. With players ticked and alliance not, the alliance box is enabled and the three below it
// are grey. Ticks are left alone, so switching a parent back on brings the earlier selection back.
void PanelSystOptVideoDisplay::UpdateEnables() {
    const bool players = Checked(m_pChkPlayerModelsDraw);
    m_pChkAlliance->Enable(players ? 1 : 0);
    const bool groups = players && Checked(m_pChkAlliance);
    for (CHUDCheckBox* box : {m_pChkAllianceParty, m_pChkAllianceGuild, m_pChkAllianceOthers}) box->Enable(groups ? 1 : 0);
}

void PanelSystOptVideoDisplay::OnPlayerModels(CHUDEventArgs*) {
    UpdateEnables();
}

void PanelSystOptVideoDisplay::OnAlliance(CHUDEventArgs*) {
    // The players box need not be asked, since UpdateEnables keeps the alliance box enabled only
    // while that one is ticked.
    const int on = Checked(m_pChkAlliance) ? 1 : 0;
    for (CHUDCheckBox* box : {m_pChkAllianceParty, m_pChkAllianceGuild, m_pChkAllianceOthers}) box->Enable(on);
}

// Changes the controls only; Apply and Save remain the caller's business. False means the profile
// is not loaded or the controls are not bound yet, and then no control has been touched.
bool PanelSystOptVideoDisplay::Load(bool defaults) {
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded() || !m_pCbxDefinition) return false;
    int value = 0;
    const std::pair<CHUDComboBox*, const char*> combos[] = {
        {m_pCbxDefinition, "PPI"}, {m_pCbxColor, "ScreenDepth"}, {m_pCbxAntialiasing, "Antialiasing"}};
    for (const auto& combo : combos)
        if (Stored(SystemSettings::Key(combo.second, defaults), value)) SelectValue(combo.first, value);
    if (Stored(SystemSettings::Key("Window", defaults), value)) m_pChkWindowed->SetCheck(value ? 1 : 0);
    if (Stored(SystemSettings::Key("ShowPartner01", defaults), value)) m_pChkPartner->SetCheck(value ? 1 : 0);
    if (Stored(SystemSettings::Key("ShowModel", defaults), value)) {
        // The mask is split into its five boxes. A stored 73 is 64 + 8 + 1, which ticks players,
        // alliance and party and clears guild and others.
        m_pChkAllianceParty->SetCheck((value & kModelParty) ? 1 : 0);
        m_pChkAllianceGuild->SetCheck((value & kModelGuild) ? 1 : 0);
        m_pChkAllianceOthers->SetCheck((value & kModelOthers) ? 1 : 0);
        m_pChkAlliance->SetCheck((value & kModelAlliance) ? 1 : 0);
        m_pChkPlayerModelsDraw->SetCheck((value & kModelPlayers) ? 1 : 0);
    }
    // Comes after all the ticks are set, because the enabled states follow from the players and
    // alliance boxes together.
    UpdateEnables();
    return true;
}

// Takes the ticks whether or not the boxes are enabled, so the selection below a switched-off
// parent is remembered. With all five ticked the mask is 79; unticking players stores 15, while
// AppliedModelMask gives 0 because the other four are grey.
int PanelSystOptVideoDisplay::StoredModelMask() const {
    return (Checked(m_pChkPlayerModelsDraw) ? kModelPlayers : 0) | (Checked(m_pChkAlliance) ? kModelAlliance : 0) |
           (Checked(m_pChkAllianceParty) ? kModelParty : 0) | (Checked(m_pChkAllianceGuild) ? kModelGuild : 0) |
           (Checked(m_pChkAllianceOthers) ? kModelOthers : 0);
}

int PanelSystOptVideoDisplay::AppliedModelMask() const {
    return (CheckedAndEnabled(m_pChkPlayerModelsDraw) ? kModelPlayers : 0) |
           (CheckedAndEnabled(m_pChkAlliance) ? kModelAlliance : 0) |
           (CheckedAndEnabled(m_pChkAllianceParty) ? kModelParty : 0) |
           (CheckedAndEnabled(m_pChkAllianceGuild) ? kModelGuild : 0) |
           (CheckedAndEnabled(m_pChkAllianceOthers) ? kModelOthers : 0);
}

// A combo box without a selection leaves its key as it was, while the check boxes are written on
// each call. The result is that of saving the profile, so false can also mean that the values were
// set but not saved.
bool PanelSystOptVideoDisplay::Save(bool defaults) {
    if (!g_ProfileSystem || !m_pCbxDefinition) return false;
    int value = 0;
    const std::pair<CHUDComboBox*, const char*> combos[] = {
        {m_pCbxDefinition, "PPI"}, {m_pCbxColor, "ScreenDepth"}, {m_pCbxAntialiasing, "Antialiasing"}};
    for (const auto& combo : combos)
        if (Selection(combo.first, value))
            g_ProfileSystem->SetSetting(SystemSettings::Key(combo.second, defaults).c_str(), value);
    g_ProfileSystem->SetSetting(SystemSettings::Key("Window", defaults).c_str(), Checked(m_pChkWindowed) ? 1 : 0);
    g_ProfileSystem->SetSetting(SystemSettings::Key("ShowModel", defaults).c_str(), StoredModelMask());
    g_ProfileSystem->SetSetting(SystemSettings::Key("ShowPartner01", defaults).c_str(), Checked(m_pChkPartner) ? 1 : 0);
    return g_ProfileSystem->Save();
}

bool PanelSystOptVideoDisplay::NeedsRestart() const {
    const std::pair<const CHUDComboBox*, const char*> combos[] = {
        {m_pCbxDefinition, "PPI"}, {m_pCbxColor, "ScreenDepth"}, {m_pCbxAntialiasing, "Antialiasing"}};
    for (const auto& combo : combos) {
        // An empty selection stays at -1, which is no row number and so differs from a stored row.
        int stored = 0, selected = -1;
        if (!Stored(combo.second, stored)) return true;
        Selection(combo.first, selected);
        if (stored != selected) return true;
    }
    int window = 0;
    // The stored number is reduced to on or off before comparing, so a stored 2 agrees with a
    // ticked box. The model and partner keys are not compared, as Apply passes them on without a
    // restart.
    return !Stored("Window", window) || (window != 0) != Checked(m_pChkWindowed);
}

void PanelSystOptVideoDisplay::Apply() {
    if (!m_pCbxDefinition) return;
    const int mask = AppliedModelMask();
    if (g_pMiscSpec) {
        g_pMiscSpec->SetDisplayFlags(mask);
        g_pMiscSpec->SetShadowMode(Checked(m_pChkPartner) ? 1 : 0);
    }
    const int groups = kModelParty | kModelGuild | kModelOthers;
    // Players count as hidden unless party, guild and others are all being drawn. A mask of 79
    // keeps all three group bits (7) and gives 0; without guild it is 77, the group bits are 5,
    // and the result is 1.
    if (g_pDlgMiddlePromptState) g_pDlgMiddlePromptState->SetHidePlayers((mask & groups) == groups ? 0 : 1);
}

void PanelSystOptVideoDisplay::SetPlayerModels(bool on) {
    if (!m_pChkPlayerModelsDraw) return;
    m_pChkPlayerModelsDraw->SetCheck(on ? 1 : 0);
    // Must come before Apply, whose mask reads the enabled states: switching players off greys the
    // boxes below, and only then do they drop out of the mask.
    UpdateEnables();
    Apply();
    // Writes all the page's controls, so other changes not yet saved on this page are stored along
    // with the players box.
    Save(false);
}
