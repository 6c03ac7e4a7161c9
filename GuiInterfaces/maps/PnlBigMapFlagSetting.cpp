/*
 * Turns six check boxes into the bit mask by which MapManager filters signs. Loading finds, checks
 * and hooks up the boxes, then creates the score panel as a child; a Checked event rebuilds the
 * whole mask through GetFlags and passes it to MapManager.
 */
#include "GuiInterfaces/maps/PnlBigMapFlagSetting.h"

#include "GuiInterfaces/maps/PnlMiniMapPVPScore.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/common/CreatePanelFromLayout.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "platform/Format.h"

namespace {

struct Box {
    const char* name;
    // The bits taken out of the mask while the box is unchecked; the mission box takes out five at
    // once, 0x100 to 0x1000.
    std::uint32_t clearBits;
    // The one bit SetFlags looks at to decide the box's state, so 0x200 alone leaves the mission
    // box unchecked.
    std::uint32_t checkBit;
};

constexpr Box kBoxes[PnlBigMapFlagSetting::kBoxCount] = {
    {"DlgBigMap_ChkFunNPC", 0x4, 0x4},         {"DlgBigMap_ChkMissionNPC", 0x1F00, 0x100},
    {"DlgBigMap_ChkTeammate", 0x2, 0x2},       {"DlgBigMap_ChkTransmitNPC", 0x20, 0x20},
    {"DlgBigMap_ChkMonster", 0x40, 0x40},      {"DlgBigMap_ChkPVP", 0x10, 0x10},
};

} // namespace

PnlBigMapFlagSetting::PnlBigMapFlagSetting(CHUDWindow* parent) : CHUDPanel(parent) {}

PnlBigMapFlagSetting::~PnlBigMapFlagSetting() = default;

bool PnlBigMapFlagSetting::OnLayoutLoaded() {
    for (int i = 0; i < kBoxCount; ++i) {
        boxes_[i] = dynamic_cast<CHUDCheckBox*>(FindChildByName(kBoxes[i].name));
        if (!boxes_[i]) return false;
        // Checked before the handler is bound, so this cannot reach OnBoxChanged for the box.
        boxes_[i]->SetCheck(1);
        boxes_[i]->BindNativeEvent(this, HUDEvent::Checked, &PnlBigMapFlagSetting::OnBoxChanged);
    }
    auto* score = CreatePanelFromLayout<PnlMiniMapPVPScore>("DlgBigMap_PVPInfo.xml", this);
    if (!score) {
        CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("Load Control Failed %s, File %s, Line %d",
                                                                   "m_pPnlPVPScore",
                                                                   "GuiInterfaces\\PnlBigMapFlagSetting", 44)
                                                .c_str());
        return false;
    }
    pvpScore_ = score;
    return true;
}

std::uint32_t PnlBigMapFlagSetting::GetFlags() const {
    std::uint32_t mask = 0xFFFFFFFFu;
    // Bits that belong to no box stay set: with just the mission box unchecked the result is
    // 0xFFFFE0FF. A box not bound yet counts as checked.
    for (int i = 0; i < kBoxCount; ++i)
        if (boxes_[i] && !boxes_[i]->GetCheck()) mask &= ~kBoxes[i].clearBits;
    return mask;
}

void PnlBigMapFlagSetting::SetFlags(std::uint32_t mask) {
    lastMask_ = mask;
    for (int i = 0; i < kBoxCount; ++i)
        if (boxes_[i]) boxes_[i]->SetCheck((mask & kBoxes[i].checkBit) ? 1 : 0);
}

void PnlBigMapFlagSetting::RefreshPvpScore() {
    if (pvpScore_) pvpScore_->Refresh();
}

void PnlBigMapFlagSetting::OnBoxChanged(CHUDEventArgs*) {
    MapManager::Instance().SetSignFilter(GetFlags());
}
