/*
 * Shows one page of a building's levels in five slots and marks the level the building stands at.
 * OnLayoutLoaded binds the slot controls and hides what has no data yet. ShowPage picks the levels
 * of the page and hands them to FillSlot, which resets a slot's construction bar.
 * UpdateBuildProgress then enables the bar of the level being raised, so it has to run after
 * ShowPage, and again after each later ShowPage.
 */
#include "GuiInterfaces/gang/PnlGangBuildingItem.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/GangBuildingEntry.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"

namespace {

// Serves two purposes: the style record that marks an unknown picture id in FillSlot, and the
// colour of an unknown state.
constexpr int kDefaultStyle = 10000;

// A string table key and a colour style id; a null key stands for an empty caption.
struct StateLook {
    const char* key;
    int colour;
};

// The state label of the current level: 1 destroyed, 2 empty, 3 good, 4 under construction.
StateLook LookOf(std::int32_t state) {
    switch (state) {
    case 1: return {"IDS_DLG_GANGBUILDITEM_LBLSTATEDESTROYED", 1287};
    case 2: return {"IDS_DLG_GANGBUILDITEM_LBLSTATENULL", 1283};
    case 3: return {"IDS_DLG_GANGBUILDITEM_LBLSTATEGOOD", 1282};
    case 4: return {"IDS_DLG_GANGBUILDITEM_LBLSTATEBUILD", 1280};
    default: return {nullptr, kDefaultStyle};
    }
}

// Puts the slot number into the control name, so slot 3 binds "..._3". The result can be null, and
// OnLayoutLoaded tests it.
template <class T>
T* BindSlotControl(CHUDPanel* panel, const char* format, int slot) {
    return BindPanelControl<T>(panel, platform::FormatNarrow(format, slot).c_str(), nullptr, nullptr, 0);
}

} // namespace

PnlGangBuildingItem::PnlGangBuildingItem(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlGangBuildingItem::OnLayoutLoaded() {
    for (int s = 0; s < kSlots; ++s) {
        Slot& slot = slots_[s];
        slot.hp = BindSlotControl<CHUDProgressBar>(this, "DlgGangBuilding_Item_PbrHP_%d", s);
        slot.picture = BindSlotControl<CHUDPicture>(this, "DlgGangBuilding_Item_Pic_%d", s);
        slot.name = BindSlotControl<CHUDLabel>(this, "DlgGangBuilding_Item_LblName_%d", s);
        slot.state = BindSlotControl<CHUDLabel>(this, "DlgGangBuilding_Item_LblState_%d", s);
        slot.build = BindSlotControl<CHUDProgressBar>(this, "DlgGangBuilding_Item_PbrBuild_%d", s);
        // One missing control fails the load, because FillSlot and UpdateBuildProgress use the
        // slot controls without testing them.
        if (!slot.hp || !slot.picture || !slot.name || !slot.state || !slot.build) return false;
        slot.hp->SetProgressRange(0, 100, 1);
        // Durability and state stay hidden until FillSlot meets the level the building stands at.
        slot.hp->Show(0);
        slot.name->SetCaption(CHUDString());
        slot.state->Show(0);
        // No bar until a level fills the slot: a place with no level (a building with six levels leaves four
        // on its second row) shows nothing under it, not an empty track.
        slot.build->SetProgressRange(0, 100);
        slot.build->SetProgress(0);
        slot.build->Show(0);
    }
    return true;
}

// Without the template data or the building's record it returns early, and the row keeps its
// former building, page and contents.
void PnlGangBuildingItem::ShowPage(const GangBuildingEntry& state, int page) {
    if (!g_pDataTemplate) return;
    const GangBuildingTemplate* building = g_pDataTemplate->GetGangBuildingTemplate(state.buildingId);
    if (!building) return;
    const std::vector<GangBuildingLevel>& levels = g_pDataTemplate->GetGangBuildingLevels();
    if (levels.empty()) return;
    buildingId_ = state.buildingId;
    page_ = page;
    // Counts matching levels, not level numbers. FillSlot takes slot s to hold level page * 5 + s
    // + 1, so the levels of a building must come in ascending order without gaps.
    int next = 0;
    for (const GangBuildingLevel& level : levels) {
        // Keeps surplus records for the same page from running past the end of slots_.
        if (next >= kSlots) break;
        if (level.buildingId != state.buildingId) continue;
        // Levels count from 1 but pages from 0, hence the + 1 in the lower bound.
        if (level.level < page * kSlots + 1 || level.level > page * kSlots + kSlots) continue;
        FillSlot(state, *building, level, next++);
    }
}

void PnlGangBuildingItem::FillSlot(const GangBuildingEntry& state, const GangBuildingTemplate& building,
                                   const GangBuildingLevel& level, int s) {
    Slot& slot = slots_[s];
    // Old tips go first, since the picture tip is set again only for a known style and the
    // durability tip only for the current level.
    slot.picture->SetTipsText(nullptr, 1);
    slot.hp->SetTipsText(nullptr, 1);
    slot.build->SetTipsText(nullptr, 1);

    const std::wstring name =
        platform::FormatWide(GetHUDString("IDS_DLG_GANGBUILDLEVEL_NAME"), hints::Wide(building.name), level.level);
    const CHUDRes& res = CHUDRes_Instance();
    const CHUDBGStyle* style = res.GetBGStyle(level.pictureStyle);
    if (style != res.GetBGStyle(kDefaultStyle)) { // an unknown id answers the default record
        slot.picture->SetBGStyle(style);
        slot.picture->SetTips(platform::FormatWide(L"%s\n%s", name, hints::Wide(level.description)));
    } else {
        slot.picture->SetBGStyle(nullptr);
    }
    slot.name->SetCaption(name);

    // A filled slot starts with a disabled bar at 1 of 100; UpdateBuildProgress gives the level
    // under construction its real range.
    slot.build->Show(1);
    slot.build->SetProgressRange(0, 100);
    slot.build->SetProgress(1);
    slot.build->Enable(0);

    // On page 1, slot 2 stands for level 5 + 2 + 1 = 8, so a building of level 8 shows its
    // durability and state there and the other slots hide theirs.
    if (state.level == page_ * kSlots + s + 1) {
        slot.hp->Show(1);
        slot.hp->SetProgressRange(0, level.maxDurability);
        slot.hp->SetProgress(state.durability);
        slot.hp->SetTips(platform::FormatWide(GetHUDString("IDS_DLG_GANGBUILDLEVEL_WEARDEGREE"), state.durability,
                                              level.maxDurability));
        const StateLook look = LookOf(state.state);
        slot.state->Show(1);
        slot.state->SetCaption(look.key ? GetHUDString(look.key) : std::wstring());
        slot.state->SetColorStyle(CHUDRes_Instance().GetColorStyle(look.colour));
    } else {
        slot.hp->Show(0);
        slot.state->Show(0);
    }
}

// Compares the page but not the building id, so the caller has to pass the entry of the building
// this row shows.
void PnlGangBuildingItem::UpdateBuildProgress(const GangBuildingEntry& state) {
    // The test for a negative level is needed: -1 / 5 is 0 and would pass as page 0, and -1 % 5
    // would index before the array.
    if (state.state != 4 || state.level < 0 || state.level / kSlots != page_ || !g_pDataTemplate) return;
    const GangBuildingLevel* level = g_pDataTemplate->GetGangBuildingLevel(state.buildingId, state.level);
    if (!level) return;
    // The bar belongs to the level after the current one. At level 7, 7 % 5 = 2 is the slot of
    // level 8; at level 5 the bar is slot 0 of page 1, which is level 6. The degree to reach comes
    // from the record of the current level.
    Slot& slot = slots_[state.level % kSlots];
    slot.build->Enable(1);
    slot.build->SetProgressRange(0, level->nextDegree);
    slot.build->SetProgress(state.degree);
    slot.build->SetTips(platform::FormatWide(GetHUDString("IDS_DLG_GANGBUILDLEVEL_BUILDDEGREE"), state.degree,
                                             level->nextDegree));
}
