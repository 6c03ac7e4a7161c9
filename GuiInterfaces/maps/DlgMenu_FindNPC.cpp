/*
 * Fills and runs a two-level popup menu of NPCs that the player can walk to. Build filters the
 * data layer's records by level and map, finds or makes a category item for each, and adds the
 * entry to that category's sub menu. Each entry keeps its record, from which OnItemClick takes the
 * NPC to walk to. The layout's controls are templates: items copy their styles, size and icon
 * place, and the frame grows with each item.
 */
#include "GuiInterfaces/maps/DlgMenu_FindNPC.h"

#include <string>
#include <vector>

#include "GuiInterfaces/common/MenuBaseItem.h"
#include "datalayer/GameData.h"
#include "datalayer/CWorldInfoSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDWidgetFactory.h"
#include "services/text/TextConversion.h"

namespace {

std::wstring Wide(const std::string& utf8) {
    std::wstring out;
    MultiByteToWide(utf8.c_str(), out, true);
    return out;
}

// The menu grows by its newest item: the item area's height replaces the frame's, and the frame takes
// the item area's size.
void GrowWith(MenuBase& menu, CHUDWindow* frame) {
    // Only the difference is added, so the call can follow each new item. With a menu 100 high, a
    // frame 60 high and an item area of 84, the menu becomes 124 and the frame 84; the next item
    // then counts from 84. Without a frame the whole area height is added.
    const HUD_RECT& area = menu.GetItemArea();
    const int frameHeight = frame ? frame->GetSize().height : 0;
    const HUD_SIZE size = menu.GetSize();
    menu.SetSize(size.width, size.height + area.size.height - frameHeight);
    if (frame) frame->SetSize(area.size);
}

// The item's icon takes the icon template's place relative to the template button, its size and its
// background style.
void PlaceIconLike(MenuBaseItem& item, const CHUDWindow* iconTemplate, const CHUDWindow* templateButton) {
    if (!iconTemplate) return;
    // A template button at (10, 40) and an icon at (14, 44) give each item's icon the offset (4,
    // 4).
    const HUD_POSITION base = templateButton ? templateButton->GetPos() : HUD_POSITION();
    item.SetIconPlacement(iconTemplate->GetPos() - base, iconTemplate->GetSize());
    if (item.GetIcon()) item.GetIcon()->SetBGStyle(iconTemplate->GetBGStyle());
}

} // namespace

DlgMenu_FindNPC::DlgMenu_FindNPC(CHUDWindow*) {
    // The parent is not used; the window that owns the popup is given later to PopupAt.
    CHUDWidgetFactory_Instance().LoadUi(this, kLayout);
}

int DlgMenu_FindNPC::OnInitDialog() {
    frame_ = FindChildByName("DlgMenu_FindNPC_Frm");
    templateButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMenu_FindNPC_Btn"));
    iconTemplate_ = FindChildByName("DlgMenu_FindNPC_Pic");
    closeButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMenu_FindNPC_BtnClose"));
    if (!frame_ || !templateButton_ || !iconTemplate_ || !closeButton_) return 0;
    // The item area starts as the layout's frame, and items take the template button's size.
    SetItemArea(frame_->GetRect());
    frameSize_ = frame_->GetSize();
    SetItemSize(templateButton_->GetSize());
    closeButton_->BindNativeEvent(this, HUDEvent::Click, &DlgMenu_FindNPC::OnCloseClicked);
    return 1;
}

void DlgMenu_FindNPC::Build() {
    // Old items go first, since the player's level or map may have changed since the last filling.
    ClearItems();
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    std::vector<const FindNpcRecord*> records;
    if (g_pDataTemplate) records = g_pDataTemplate->GetFindNpcMenu();
    const CHUDRes& res = CHUDRes_Instance();
    bool added = false;
    for (const FindNpcRecord* record : records) {
        // Without a local player no record fits, and the menu ends with the blank item below.
        if (!record || !player) continue;
        const std::int32_t level = player->Level();
        const std::int32_t map = CWorldInfoSpec::MapIdOfCode(player->AttrU(PlayerRecord::kMapCode));
        // Both bounds are inclusive: a record for levels 10 to 20 fits a player of level 10 and
        // one of level 20.
        if (level < record->minLevel || level > record->maxLevel) continue;
        // A map id of -1 fits each map.
        if (record->mapId != map && record->mapId != -1) continue;

        // Records with the same category id share one item, so categories stand in the order of
        // their first fitting record.
        MenuBaseItem* category = FindItem(record->categoryId);
        if (!category) {
            category = AddItem(Wide(record->categoryName), record->categoryId);
            added = true;
            if (templateButton_) {
                category->SetColorStyle(templateButton_->GetColorStyle());
                category->SetBGStyle(templateButton_->GetBGStyle());
                category->SetSplitStyle(templateButton_->GetSplitStyle());
            } else {
                category->SetColorStyle(res.GetColorStyle(kDefaultColorStyle));
                category->SetBGStyle(res.GetBGStyle(kDefaultBGStyle));
                category->SetSplitStyle(res.GetSplitStyle(kDefaultSplitStyle));
            }
            PlaceIconLike(*category, iconTemplate_, templateButton_);
            GrowWith(*this, frame_);
        }

        MenuBase* sub = category->GetSubMenu();
        if (!sub) {
            // Opening the sub menu is what creates it. Its layout is loaded just this once, before
            // the first entry, because the entries take their area and size from it.
            OpenSubMenuAt(category->GetIndex(), 0);
            sub = category->GetSubMenu();
            if (!sub) continue;
            CHUDWidgetFactory_Instance().LoadUi(sub, kSubMenuLayout);
            if (CHUDWindow* subFrame = sub->FindChildByName("DlgSubMenu_FindNPC_Frm"))
                sub->SetItemArea(subFrame->GetRect());
            if (CHUDWindow* subButton = sub->FindChildByName("DlgSubMenu_FindNPC_Btn"))
                sub->SetItemSize(subButton->GetSize());
        }
        // An entry id already in this category's sub menu is skipped, so the first record with
        // that id wins.
        if (sub->FindItem(record->entryId)) continue;
        MenuBaseItem* entry = sub->AddItem(Wide(record->entryName), record->entryId);
        added = true;
        entry->SetRecord(*record);
        if (!record->tip.empty()) entry->SetTips(Wide(record->tip));
        CHUDWindow* subButton = sub->FindChildByName("DlgSubMenu_FindNPC_Btn");
        if (subButton) entry->SetSplitStyle(subButton->GetSplitStyle());
        GrowWith(*sub, sub->FindChildByName("DlgSubMenu_FindNPC_Frm"));
        PlaceIconLike(*entry, sub->FindChildByName("Dialog_Pic"), subButton);
        // The click is bound to this outer menu and not to the sub menu. The member is virtual, so
        // the override in this class runs.
        entry->BindNativeEvent<MenuBase, CHUDEventArgs>(this, HUDEvent::Click, &MenuBase::OnItemClick);
    }
    // With no fitting record, one blank item gives the menu a row to show.
    if (!added) {
        AddItem(std::wstring(), 1);
        GrowWith(*this, frame_);
    }
}

void DlgMenu_FindNPC::OnItemClick(CHUDEventArgs* args) {
    MenuBase* sub = GetOpenSubMenu();
    MenuBaseItem* entry = sub ? sub->FindItem(args->senderId) : nullptr;
    if (!entry || !entry->GetRecord()) return;
    // Copied before Close, so the walk does not depend on the entry or its record after the popups
    // are gone.
    const std::int32_t npc = entry->GetRecord()->npcId;
    Close();
    GoToNpc(npc);
}

void DlgMenu_FindNPC::Close() {
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->ClosePopups();
}

bool DlgMenu_FindNPC::IsOpen() const {
    const CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen && screen->IsPopup(this);
}

void DlgMenu_FindNPC::Toggle(const HUD_POSITION& at, CHUDWindow* owner) {
    if (IsOpen()) {
        Close();
        return;
    }
    Build();
    PopupAt(at, owner);
}

void DlgMenu_FindNPC::OnCloseClicked(CHUDEventArgs*) {
    Close();
}
