/*
 * Runs the furnace page for one character at a time, the local player or another one: it draws the
 * slots, lists fitting bag items in pages and turns clicks and drops into requests to the server.
 * Results come back through OnMessage, which calls RefreshState and then DrawFurnace; that order
 * matters, as the first recounts opened_, which bounds the second. A mode picked by button is held
 * in mode_ and fixes the cursor, while without one the cursor follows the slot under the pointer.
 * Clicks read their operation back from the cursor, so the cursor is part of the page's state.
 */
#include "GuiInterfaces/partner/PnlFellowRefining.h"

#include <algorithm>
#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/partner/DlgFellowFriends.h"
#include "GuiInterfaces/partner/PnlFellowRefiningPet.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDAORefine.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/SocialityPerson.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/RefineSlotRecord.h"
#include "engine/LTMessage.h"
#include "game/common/utlCommon.h"
#include "game/hints/FellowProductHint.h"
#include "game/hints/FellowRefineHint.h"
#include "game/hints/HintText.h"
#include "game/items/HeldItem.h"
#include "game/slots/SlotDragData.h"
#include "game/partner/FurnaceActions.h"
#include "game/partner/FurnaceMaterials.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/CursorMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

PnlFellowRefining* g_pPnlFellowRefining = nullptr;

namespace {

constexpr const char* kPnlFellowRefiningFile = "GuiInterfaces\\PnlFellowRefining";
constexpr const char* kRefiningProp = "IsRefiningRurance";
constexpr std::uint32_t kMsgItemUpdate = 258;
constexpr std::uint32_t kMsgPartnerUpdate = 645;
constexpr std::uint32_t kMsgRefineExp = 650;
// Both the constructor and the destructor walk this list, so an id added here is subscribed and
// unsubscribed together. It also needs a case in OnMessage, which returns 0 for ids it does not
// know.
constexpr std::uint32_t kPnlFellowRefiningMessages[] = {kMsgFurnace,    kMsgProduct, kMsgPartnerUpdate,
                                                        kMsgItemUpdate, kMsgLogout,  kMsgRefineExp};
constexpr int kOpenLook = 2210;
constexpr int kCleanLook = 2219;
constexpr int kMaterialPressed = 2238;
constexpr int kCatalystPressed = 2239;
constexpr int kErrorLocked = 17573;
constexpr int kErrorNotMaterial = 17327;
constexpr int kErrorSlotState = 17572;
constexpr std::uint32_t kColour = 0xFFFFFFFF;
constexpr int kFont = 10000;
constexpr int kTalentPointAttr = 152;
// The order follows the flag bits 1, 2 and 4 that DrawFurnace tests, which places these sprites on
// the top, the picture itself and the bottom.
constexpr const char* kBadness[3] = {"hud\\Sprite\\CompanionSpr\\C_A_Badness_1.spr",
                                     "hud\\Sprite\\CompanionSpr\\C_A_Badness_2.spr",
                                     "hud\\Sprite\\CompanionSpr\\C_A_Badness_3.spr"};
constexpr const char* kSucceed = "hud\\Sprite\\CompanionSpr\\C_A_Succeed.spr";

// Gives 0 while the object manager does not exist.
std::uint32_t LocalId() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

const CHUDBGStyle* Look(int style) {
    return CHUDRes_Instance().GetBGStyle(style);
}

// The slot look of an item kind; 0 for kinds without one.
int KindLook(std::int32_t itemTemplateId) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(itemTemplateId) : nullptr;
    if (!t) return 0;
    switch (t->kind) {
    case 1: return 2211;
    case 2: return 2213;
    case 11: return 2212;
    case 49: return 2214;
    default: return 0;
    }
}

// Takes a null item. The result -1 marks an item without a trump record, as distinct from a grade
// read from one.
std::int32_t TrumpGradeOf(const ItemInstanceRecord* item) {
    const TrumpRecord* trump = item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
    return trump ? TrumpGrade(trump) : -1;
}

// Wraps the rule lookup as a callback for FurnaceMaterials. The template global is read on each
// call, so missing templates give a null rule.
FurnaceMaterials::RuleLookup Rules() {
    return [](std::int32_t kind, std::int32_t sub, std::int32_t grade, std::int32_t quality) {
        return g_pDataTemplate ? g_pDataTemplate->GetFellowRefineRule(kind, sub, grade, quality) : nullptr;
    };
}

std::string KeyText(const char* key) {
    return hints::Utf8(GetHUDString(key));
}

template <class... Args>
std::string KeyFormat(const char* key, const Args&... args) {
    return hints::Utf8(platform::FormatWide(GetHUDString(key), args...));
}

// Escaped because the name goes into markup, where a raw "<" or "&" would be read as syntax. Id 0
// and unknown items give an empty name.
std::wstring ItemName(std::int32_t id) {
    const ItemTemplate* t = id != 0 && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
    std::wstring name = t ? hints::Wide(t->name) : std::wstring();
    XmlEscape(name);
    return name;
}

// Takes the text back out of the builder as one finished paragraph, which lets a caller use the
// same builder for every line of a box.
void Paragraph(std::string& doc, RichTextBuilder& builder, const std::string& text) {
    std::string p;
    builder.AddText(text, kColour, kFont);
    builder.TakeParagraph(p);
    doc += p;
}

// Returns only once the box is closed, while frames go on running. Callers have to check again
// whatever they read before the call, as OnOpen and PutMaterial do.
bool Confirmed(const std::string& paragraphs) {
    const int answer = ShowRichMessageBox(RichMarkup_Open(1) + paragraphs + RichMarkup_Close(1), CHUDString(), 9,
                                          nullptr, true);
    // Only OK goes on; Cancel, a box closed otherwise and one that could not be shown refuse.
    return answer == 1;
}

} // namespace

PnlFellowRefining::PnlFellowRefining(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPnlFellowRefining = this;
    // The handlers hold this panel, so the destructor has to unsubscribe the same ids before the
    // panel goes.
    for (std::uint32_t id : kPnlFellowRefiningMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlFellowRefining::OnMessage));
}

PnlFellowRefining::~PnlFellowRefining() {
    for (std::uint32_t id : kPnlFellowRefiningMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still names this panel, since a newer one may have replaced it.
    if (g_pPnlFellowRefining == this) g_pPnlFellowRefining = nullptr;
}

bool PnlFellowRefining::OnLayoutLoaded() {
    // A failed array load ends the loading, because the loops below use the elements without a
    // null check.
    if (!LoadControlArray(this, reinterpret_cast<CHUDWindow**>(m_ui.m_pFurnace), "DlgFellow_Property_Make_PicFurnace_%02d", 0, 14) ||
        !LoadControlArray(this, reinterpret_cast<CHUDWindow**>(m_ui.m_pSprTop), "DlgFellow_Property_Make_PicFurnaceSprTop_%02d", 0, 14) ||
        !LoadControlArray(this, reinterpret_cast<CHUDWindow**>(m_ui.m_pSprBot), "DlgFellow_Property_Make_PicFurnaceSprBot_%02d", 0, 14) ||
        !LoadControlArray(this, reinterpret_cast<CHUDWindow**>(m_ui.m_pMaterial), "DlgFellow_Property_Make_SlotItem_%d", 0, 6))
        return false;
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblEnergy, "DlgFellow_Property_Make_LblEnergy", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblEXercise, "DlgFellow_Property_Make_LblEXercise", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_ui.m_pPbrEnergy, "DlgFellow_Property_Make_PbrEnergy", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTalPoint, "DlgFellow_Property_Make_LblTalPoint", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnBack, "DlgFellow_Property_Make_BtnBack", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnMall, "DlgFellow_Property_Make_BtnMall", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPagePrev, "DlgFellow_Property_Make_BtnLeft", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPageNext, "DlgFellow_Property_Make_BtnRight", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnListMaterial, "DlgFellow_Property_Make_BtnOperate_0", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnListCatalyze, "DlgFellow_Property_Make_BtnOperate_1", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblCleanUp, "DlgFellow_Property_Make_LblCleanUp", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblOperate_0, "DlgFellow_Property_Make_LblOperate_0", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblOperate_1, "DlgFellow_Property_Make_LblOperate_1", kPnlFellowRefiningFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtn2List, "DlgFellow_Property_Make_Btn2List", kPnlFellowRefiningFile);
    static const char* const kOperations[5] = {"DlgFellow_Property_Make_BtnPickUp", "DlgFellow_Property_Make_BtnCleanUp",
                                               "DlgFellow_Property_Make_BtnState_1", "DlgFellow_Property_Make_BtnState_2",
                                               "DlgFellow_Property_Make_BtnState_3"};
    for (int i = 0; i < 5; ++i) {
        CHUDButton* pBtn = nullptr;
        ZOR_BIND_PANEL_CONTROL(CHUDButton, pBtn, kOperations[i], kPnlFellowRefiningFile);
        m_ui.m_pBtnOperations[i] = pBtn;
        // The index is the mode number that OnOperation hands to ChooseMode, so the order of the
        // names above is tied to the actions 0 to 4 and must not be changed alone.
        pBtn->SetWindowData(i);
        pBtn->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnOperation);
    }
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOpen, "DlgFellow_Property_Make_BtnOpen", kPnlFellowRefiningFile);

    for (int i = 0; i < kFurnaceSlots; ++i) {
        m_ui.m_pFurnace[i]->GetPropDynamic().SetBool(kRefiningProp, true);
        m_ui.m_pFurnace[i]->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnFurnaceClick);
        m_ui.m_pFurnace[i]->BindNativeEvent(this, HUDEvent::MouseEnter, &PnlFellowRefining::OnFurnaceEnter);
        m_ui.m_pFurnace[i]->BindNativeEvent(this, HUDEvent::MouseLeave, &PnlFellowRefining::OnFurnaceLeave);
    }
    for (HUDSlot* slot : m_ui.m_pMaterial) {
        slot->BindNativeEvent(this, HUDEvent::DragOver, &PnlFellowRefining::OnMaterialDragOver);
        slot->BindNativeEvent(this, HUDEvent::Drop, &PnlFellowRefining::OnMaterialDrop);
    }
    // The layout's own looks are saved before Reset, whose DrawFurnace repaints the pictures and
    // already needs notOpenLook_ for the closed slots.
    notOpenLook_ = m_ui.m_pFurnace[0]->GetBGStyle();
    materialLook_ = m_ui.m_pBtnListMaterial->GetBGStyle();
    catalystLook_ = m_ui.m_pBtnListCatalyze->GetBGStyle();
    m_ui.m_pBtnOpen->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnOpen);
    m_ui.m_pBtnBack->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnBack);
    m_ui.m_pBtnMall->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnMall);
    m_ui.m_pBtnPagePrev->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnPrev);
    m_ui.m_pBtnPageNext->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnNext);
    m_ui.m_pBtnListMaterial->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnListMaterial);
    m_ui.m_pBtnListCatalyze->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::OnListCatalyze);
    m_ui.m_pBtn2List->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefining::On2List);
    Reset();
    return true;
}

// A negative viewed_ stands for the local player and is resolved on each call, so no local id is
// stored that could go out of date.
std::uint32_t PnlFellowRefining::ViewedId() const {
    return viewed_ < 0 ? LocalId() : static_cast<std::uint32_t>(viewed_);
}

// Also true when viewed_ holds the local player's id outright, so choosing oneself by id gives the
// same page as -1.
bool PnlFellowRefining::ViewingOwn() const {
    return viewed_ < 0 || static_cast<std::uint32_t>(viewed_) == LocalId();
}

// Changes visibility only. The slots' contents, the list flags and materialMode_ are the callers'
// business.
void PnlFellowRefining::ShowMaterialSlots(bool show) {
    for (HUDSlot* slot : m_ui.m_pMaterial)
        if (slot) slot->Show(show ? 1 : 0);
    if (m_ui.m_pBtnPagePrev) m_ui.m_pBtnPagePrev->Show(show ? 1 : 0);
    if (m_ui.m_pBtnPageNext) m_ui.m_pBtnPageNext->Show(show ? 1 : 0);
}

// Returns the page to the local player with no list open. It runs at the end of loading and at
// logout, so it has to work without a partner record.
void PnlFellowRefining::Reset() {
    viewed_ = -1;
    materialMode_ = 0;
    ShowMaterialSlots(false);
    m_ui.m_pBtnBack->Enable(0);
    listMaterials_ = listCatalysts_ = false;
    opened_ = 0;
    RefreshState();
    // RefreshState shows the open button if a record is still present; passing false hides it
    // again.
    UpdateFurnaceVisibility(false);
    DrawFurnace();
    materials_.clear();
    for (HUDSlot* slot : m_ui.m_pMaterial) slot->SetObject(nullptr);
}

// Empties the energy bar and sets opened_ to 0 before looking for a record, so a character without
// one does not inherit the values of the character viewed before.
void PnlFellowRefining::RefreshState() {
    m_ui.m_pPbrEnergy->SetProgressRange(0, 100);
    m_ui.m_pPbrEnergy->SetProgress(0);
    m_ui.m_pLblTalPoint->SetCaption(L"");
    opened_ = 0;
    const PartnerRecord* record = g_pDaoFellow ? g_pDaoFellow->GetFellow(ViewedId()) : nullptr;
    if (record) {
        // The energy maximum grows by each worn partner equipment's energy bonus (its whole part).
        int maximum = 100;
        for (std::int32_t equipment : record->equipment) {
            const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(equipment) : nullptr;
            // The limits keep the conversion to int in range. Each bonus is cut on its own: 10.7
            // and 5.6 raise the maximum from 100 to 115, not 116.
            if (item && item->energyBonus > 0 && item->energyBonus < 1e6f) maximum += static_cast<int>(item->energyBonus);
        }
        m_ui.m_pPbrEnergy->SetProgressRange(0, maximum);
        m_ui.m_pPbrEnergy->SetProgress(record->energy);
        m_ui.m_pPbrEnergy->SetTips(platform::FormatWide(GetHUDString("IDS_HINT_FELLOW_REFINE_ENERGY"), record->energy, maximum), 1);
        // Clamped because opened_ is used as an index into the furnace pictures, and a record's
        // count could be negative or larger than their number.
        opened_ = std::max(0, std::min(record->furnaceSlots, kFurnaceSlots));
        // Has to follow the new opened_, which decides where the open button is placed.
        UpdateFurnaceVisibility(true);
    }
    std::int32_t points = 0;
    // Own points come from the player record, those of another character from the sociality data;
    // when neither is at hand the label shows 0.
    if (ViewingOwn()) {
        const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
        points = local ? local->Attr(kTalentPointAttr) : 0;
    } else if (const SocialityPerson* friendRecord = g_pSocialitySpec ? g_pSocialitySpec->GetCharacterName(ViewedId()) : nullptr) {
        points = friendRecord->talentPoints;
    }
    m_ui.m_pLblTalPoint->SetCaption(platform::FormatWide(L"%d", points));
}

// Shows as many pictures as the partner's template allows stoves. Without a record or template the
// count is 0 and all of them are hidden.
void PnlFellowRefining::UpdateFurnaceVisibility(bool allowOpen) {
    m_ui.m_pBtnOpen->Show(0);
    const PartnerRecord* record = g_pDaoFellow ? g_pDaoFellow->GetFellow(ViewedId()) : nullptr;
    const PartnerTemplate* tmpl = record && g_pDataTemplate ? g_pDataTemplate->GetFellowTemplate(record->templateId) : nullptr;
    const int count = tmpl ? tmpl->maxStoves : 0;
    if (count >= kFurnaceSlots) return;
    if (opened_ < count && allowOpen) {
        // opened_ is also the index of the first closed slot. With 3 slots open and a limit of 5,
        // the button covers picture 3 and pictures 0 to 4 are shown.
        m_ui.m_pBtnOpen->SetPos(m_ui.m_pFurnace[opened_]->GetPos());
        m_ui.m_pBtnOpen->Show(1);
    }
    for (int i = 0; i < kFurnaceSlots; ++i) m_ui.m_pFurnace[i]->Show(i < count ? 1 : 0);
}

// Paints in passes: the plain look for each slot, the empty tooltip for open slots, then the
// refining records and last the finished products. A slot found in both lists therefore ends with
// its product's look and tooltip.
void PnlFellowRefining::DrawFurnace() {
    for (int i = 0; i < kFurnaceSlots; ++i) {
        // Sprites and tooltips are cleared first, since the passes below only set them where a
        // record asks for it and old ones would otherwise stay.
        m_ui.m_pFurnace[i]->SetBGStyle(i < opened_ ? Look(kOpenLook) : notOpenLook_);
        m_ui.m_pFurnace[i]->SetTipsText(nullptr, 1);
        m_ui.m_pFurnace[i]->ShowSprite(0);
        m_ui.m_pSprTop[i]->Show(0);
        m_ui.m_pSprBot[i]->Show(0);
    }
    const std::uint32_t id = ViewedId();
    if (!g_pDaoFellow || !g_pDaoFellow->GetFellow(id)) return;
    for (int i = 0; i < opened_ && i < kFurnaceSlots; ++i) {
        RefineSlotRecord empty;
        empty.slotIndex = i;
        m_ui.m_pFurnace[i]->SetTipsText(ShowFellowRefineHint(&empty), 1);
    }
    if (const std::vector<FurnaceSlot>* record = g_pDaoFellowRefine ? g_pDaoFellowRefine->GetRefineRecord(id) : nullptr) {
        for (const FurnaceSlot& s : *record) {
            // Records are bounded by the opened slots as well as by the array, so one with an odd
            // slot number is skipped instead of indexing past the pictures.
            if (s.slot < 0 || s.slot >= opened_ || s.slot >= kFurnaceSlots) continue;
            CHUDPicture* pic = m_ui.m_pFurnace[s.slot];
            // A slot in use tells its product and remaining time when the furnace message carried them;
            // without them it shows no tooltip rather than the empty slot's.
            if (s.state != 0) {
                RichTooltip* tip = nullptr;
                if (s.detailed) {
                    RefineSlotRecord inUse;
                    inUse.slotIndex = s.slot;
                    inUse.productTemplateId = s.productTemplateId;
                    inUse.itemTemplateId = s.itemTemplateId;
                    inUse.state = s.state;
                    inUse.flags = s.flags;
                    // A time that has already run below zero is shown as 0.
                    inUse.remainingSeconds = std::max(0, s.remainingSeconds);
                    tip = ShowFellowRefineHint(&inUse);
                }
                pic->SetTipsText(tip, 1);
            }
            // State 0 has the open look, 1 to 4 the look of the item's kind and 5 the clean look.
            // Another state keeps the open look from the first pass, and a kind without a look
            // gets a null style.
            if (s.state == 0) {
                pic->SetBGStyle(Look(kOpenLook));
            } else if (s.state >= 1 && s.state <= 4) {
                const int look = KindLook(s.itemTemplateId);
                pic->SetBGStyle(look ? Look(look) : nullptr);
            } else if (s.state == 5) {
                pic->SetBGStyle(Look(kCleanLook));
            }
            if (s.state >= 1 && s.state <= 3) {
                // The bits combine: flags 5 shows the first sprite on top and the third at the
                // bottom, and leaves the picture's own sprite off. They count only in states 1 to
                // 3, as state 4 uses the picture's sprite for the success sign.
                if (s.flags & 1) {
                    m_ui.m_pSprTop[s.slot]->SetSprite(kBadness[0]);
                    m_ui.m_pSprTop[s.slot]->ShowSprite(1);
                    m_ui.m_pSprTop[s.slot]->Show(1);
                }
                if (s.flags & 2) {
                    pic->SetSprite(kBadness[1]);
                    pic->ShowSprite(1);
                }
                if (s.flags & 4) {
                    m_ui.m_pSprBot[s.slot]->SetSprite(kBadness[2]);
                    m_ui.m_pSprBot[s.slot]->ShowSprite(1);
                    m_ui.m_pSprBot[s.slot]->Show(1);
                }
            } else if (s.state == 4) {
                pic->SetSprite(kSucceed);
                pic->ShowSprite(1);
            }
            // A redraw can change what a click on the slot would do while the pointer rests on it,
            // and no enter event follows, so the cursor is brought up to date here. A chosen mode
            // keeps its own cursor.
            if (mode_ == FurnaceActions::kNone && pic->IsHovered())
                SetModeCursor(FurnaceActions::SlotAction(record, s.slot, opened_));
        }
    }
    if (g_pDaoFellowRefine)
        for (const RefineProductEntry& p : g_pDaoFellowRefine->GetRefineProduct(id)) {
            if (p.slot < 0 || p.slot >= opened_ || p.slot >= kFurnaceSlots) continue;
            const int look = KindLook(p.itemTemplateId);
            m_ui.m_pFurnace[p.slot]->SetBGStyle(look ? Look(look) : nullptr);
            // Null unless details came with the product, so the empty slot's tooltip set earlier
            // is removed in either case.
            RichTooltip* tip = nullptr;
            if (p.detailed) {
                RefineProductRecord product;
                product.productTemplateId = p.productTemplateId;
                product.itemTemplateId = p.itemTemplateId;
                for (int k = 0; k < RefineProductRecord::kProductCount; ++k) product.products[k] = p.products[k];
                tip = ShowFellowProductHint(&product);
            }
            m_ui.m_pFurnace[p.slot]->SetTipsText(tip, 1);
            // A refining record for the same slot may have shown these two sprites a moment ago.
            m_ui.m_pSprTop[p.slot]->Show(0);
            m_ui.m_pSprBot[p.slot]->Show(0);
            m_ui.m_pFurnace[p.slot]->SetSprite(kSucceed);
            m_ui.m_pFurnace[p.slot]->ShowSprite(1);
        }
}

// Both branches unlock first, since an earlier call may have left the cursor locked. Only actions
// 0 to 4 lock it again; a value outside that range ends with the default cursor, unlocked. As
// ClickSlot reads the cursor, this call also decides what the next click sends.
void PnlFellowRefining::SetModeCursor(int action) {
    CursorMgr& cursors = CursorMgr_Instance();
    if (action >= 0 && action <= 4) {
        cursors.Unlock();
        cursors.SetCursor(FurnaceActions::CursorOf(action));
        cursors.Lock();
    } else {
        cursors.Unlock();
        cursors.SetDefaultCursor();
    }
}

// The 64-bit parameter leaves room for -1, the local player, beside every 32-bit id. viewed_ is
// set first because ViewingOwn, RefreshState and DrawFurnace all depend on it.
void PnlFellowRefining::ViewCharacter(std::int64_t characterId) {
    viewed_ = characterId;
    const bool own = ViewingOwn();
    m_ui.m_pBtnBack->Enable(own ? 0 : 1);
    // Cleaning, opening slots and the two item lists are for the owner only. The other operation
    // buttons are left as they are for another character's furnace.
    for (CHUDWindow* w : std::initializer_list<CHUDWindow*>{m_ui.m_pBtnOperations[1], m_ui.m_pLblCleanUp, m_ui.m_pBtnListMaterial,
                                                           m_ui.m_pLblOperate_0, m_ui.m_pBtnListCatalyze, m_ui.m_pLblOperate_1,
                                                           m_ui.m_pBtnOpen})
        w->Enable(own ? 1 : 0);
    // The lists are filled from the local player's bag, so they are closed on each change of
    // character.
    materialMode_ = 0;
    ShowMaterialSlots(false);
    listMaterials_ = listCatalysts_ = false;
    RefreshState();
    DrawFurnace();
}

void PnlFellowRefining::OnShow() {
    CHUDPanel::OnShow();
    ViewCharacter(-1);
    // ToggleList flips this flag, so it has to be false for the call to open the list rather than
    // close it.
    listMaterials_ = false;
    ToggleList(1);
    // Sets the cursor for the furnace as a whole, as no slot is known yet. mode_ is not touched,
    // so without a chosen mode the next slot entered sets the cursor anew.
    SetModeCursor(FurnaceActions::DefaultAction(
        g_pDaoFellowRefine ? g_pDaoFellowRefine->GetRefineRecord(ViewedId()) : nullptr, opened_));
}

// Drops the mode together with the cursor; a cursor left locked would go on showing a furnace
// action after the page is hidden.
void PnlFellowRefining::OnHide() {
    CHUDPanel::OnHide();
    listMaterials_ = listCatalysts_ = false;
    mode_ = FurnaceActions::kNone;
    SetModeCursor(FurnaceActions::kNone);
    ShowMaterialSlots(false);
}

void PnlFellowRefining::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDPanel::OnMouseEnter(msg);
    // Leaving the page gives up the cursor but keeps mode_, so a chosen mode gets its cursor back
    // on return.
    if (mode_ != FurnaceActions::kNone) SetModeCursor(mode_);
}

void PnlFellowRefining::OnMouseLeave() {
    CHUDPanel::OnMouseLeave();
    // With no mode and the default cursor already showing there is nothing to undo, and the cursor
    // manager is left alone.
    if (mode_ == FurnaceActions::kNone && CursorMgr_Instance().GetCurrent() == FurnaceActions::kDefaultCursor) return;
    SetModeCursor(FurnaceActions::kNone);
}

// A right click cancels the chosen mode, the same result as pressing its button a second time.
void PnlFellowRefining::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDPanel::OnRightButtonDown(msg);
    mode_ = FurnaceActions::kNone;
    SetModeCursor(FurnaceActions::kNone);
}

// Returns 1 for each id it knows, even when the message is cut short or concerns another
// character, and 0 for the rest.
int PnlFellowRefining::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgLogout:
        mode_ = FurnaceActions::kNone;
        SetModeCursor(FurnaceActions::kNone);
        Reset();
        return 1;
    case kMsgItemUpdate: {
        if (!reader) return 1;
        const std::uint32_t container = reader->TakeBits(32);
        // The bag matters only once a list has been chosen; materialMode_ 0 means none has been
        // since the last change of character.
        if (!reader->Overrun() && container == ItemContainer::kBag && materialMode_ != 0) RebuildMaterials();
        return 1;
    }
    case kMsgFurnace:
    case kMsgProduct:
    case kMsgPartnerUpdate: {
        if (!reader) return 1;
        // The three updates share this path because each begins with a character id. One about a
        // character who is not on view changes nothing here.
        const std::uint32_t id = reader->TakeBits(32);
        // The partner record after the id is the data layer's; a record it did not take refreshes nothing.
        if (RefuseCutMessage(*reader, messageId, "PnlFellowRefining") ||
            RefuseCutIntake(messageId, "PnlFellowRefining") || id != ViewedId())
            return 1;
        RefreshState();
        DrawFurnace();
        return 1;
    }
    case kMsgRefineExp: {
        if (!reader) return 1;
        // The reads have to keep this order and these widths: slot, experience, naza. The overrun
        // test after them covers all three before any value is used.
        const std::int32_t slot = static_cast<std::int32_t>(reader->TakeBits(32));
        const std::int64_t experience = static_cast<std::int64_t>(reader->TakeBits64(64));
        const std::int32_t naza = static_cast<std::int32_t>(reader->TakeBits(32));
        if (reader->Overrun() || slot < 0 || slot >= kFurnaceSlots || !m_ui.m_pFurnace[slot]) return 1;
        // Each slot has its own growth_ entry, so gains in two slots do not replace each other.
        growth_[slot].Show(this, m_ui.m_pFurnace[slot]->GetPos(), experience, naza);
        return 1;
    }
    default:
        return 0;
    }
}

// Compares addresses, so a window that is not a furnace picture gives -1. Drop and click handlers
// use this as their test for a furnace target.
int PnlFellowRefining::SlotOf(const CHUDWindow* window) const {
    for (int i = 0; i < kFurnaceSlots; ++i)
        if (m_ui.m_pFurnace[i] == window) return i;
    return -1;
}

// The server expects character, slot, operation and argument in this order, 32 bits each. The
// character is the one on view, so a click on another player's furnace names that player.
void PnlFellowRefining::Send(int slot, int operation, int argument) {
    MessageWriterHolder message = NewGameMessage(6, kMsgOperate);
    if (!message) return;
    message->PutBits(ViewedId(), 32);
    message->PutBits(static_cast<std::uint32_t>(slot), 32);
    message->PutBits(static_cast<std::uint32_t>(operation), 32);
    message->PutBits(static_cast<std::uint32_t>(argument), 32);
    SendToServer(message, 0);
}

// Works out the request from the cursor now showing, whether a mode or the hovered slot put it
// there, and from whose furnace it is. A negative operation means the cursor stands for no
// request.
void PnlFellowRefining::ClickSlot(int slot) {
    const FurnaceActions::Request r = FurnaceActions::RequestForCursor(CursorMgr_Instance().GetCurrent(), ViewingOwn());
    if (r.operation < 0 || slot < 0) return;
    Send(slot, r.operation, r.argument);
}

void PnlFellowRefining::OnFurnaceClick(CHUDEventArgs* args) {
    if (args) ClickSlot(SlotOf(args->sender));
}

void PnlFellowRefining::OnFurnaceEnter(CHUDEventArgs* args) {
    const int slot = args ? SlotOf(args->sender) : -1;
    // A chosen mode keeps its cursor over every slot, and closed slots leave the cursor as it is.
    if (mode_ != FurnaceActions::kNone || slot < 0 || slot >= opened_) return;
    SetModeCursor(FurnaceActions::SlotAction(g_pDaoFellowRefine ? g_pDaoFellowRefine->GetRefineRecord(ViewedId()) : nullptr,
                                             slot, opened_));
}

void PnlFellowRefining::OnFurnaceLeave(CHUDEventArgs*) {
    // Undoes only what entering a slot set; the cursor of a chosen mode stays.
    if (mode_ == FurnaceActions::kNone) SetModeCursor(FurnaceActions::kNone);
}

// Works as a toggle: choosing mode 2 twice sets it and then clears it, while choosing 3 after 2
// switches over directly.
void PnlFellowRefining::ChooseMode(int mode) {
    if (mode == mode_) {
        mode_ = FurnaceActions::kNone;
        SetModeCursor(FurnaceActions::kNone);
        return;
    }
    mode_ = mode;
    SetModeCursor(mode);
}

void PnlFellowRefining::OnOperation(CHUDEventArgs* args) {
    if (args && args->sender) ChooseMode(args->sender->GetWindowData());
}

void PnlFellowRefining::OnOpen(CHUDEventArgs*) {
    if (!g_pDaoFellow || !g_pDaoFellow->GetFellow(ViewedId()) || !g_pDataTemplate) return;
    // opened_ is the index of the slot to open next, so with 3 open the cost of index 3 is asked
    // for. Without a cost entry no box appears.
    const SlotOpenCost* cost = g_pDataTemplate->GetFellowInnateSlotCost(1, opened_);
    if (!cost) return;
    RichTextBuilder builder;
    std::string doc;
    Paragraph(doc, builder, KeyText("IDS_PRM_REFINE_OPEN_REQUIRE"));
    Paragraph(doc, builder, KeyFormat("IDS_PRM_REFINE_OPEN_REQUIRE_LEVEL", cost->level));
    Paragraph(doc, builder, KeyFormat("IDS_PRM_REFINE_OPEN_REQUIRE_NAZA", cost->naza));
    for (std::size_t i = 0; i < cost->itemIds.size(); ++i) {
        const std::int32_t item = cost->itemIds[i];
        if (item == 0) continue;
        // The two lists may differ in length; an item without a matching count reads as 0 instead
        // of running past the end.
        const std::int32_t count = i < cost->itemCounts.size() ? cost->itemCounts[i] : 0;
        const std::wstring name = ItemName(item);
        Paragraph(doc, builder, name.empty() ? std::string() : KeyFormat("IDS_PRM_REFINE_OPEN_REQUIRE_ITEM", name, count));
    }
    // The box runs frames in which the furnace or the partner viewed may change: the slot whose cost was
    // shown is the one asked for, and only for the same partner.
    const std::uint32_t id = ViewedId();
    const int slot = opened_;
    if (Confirmed(doc) && ViewedId() == id) Send(slot, FurnaceActions::kOpOpenSlot, 0);
}

// Brings the pet panel and the friends window back to the local player too, so that the windows do
// not show different characters. Either may not exist, hence the null checks.
void PnlFellowRefining::OnBack(CHUDEventArgs*) {
    if (g_pPnlFellowRefiningPet) g_pPnlFellowRefiningPet->ViewOwn();
    ViewCharacter(-1);
    listMaterials_ = false;
    ToggleList(1);
    if (g_pDlgFellowFriends) g_pDlgFellowFriends->SelectCharacter(LocalId());
}

void PnlFellowRefining::OnMall(CHUDEventArgs*) {
    if (!g_pMallGuiProxy) return;
    // An open mall is hidden first, so that it comes back on top.
    if (g_pMallGuiProxy->IsVisible()) g_pMallGuiProxy->Show(0);
    g_pMallGuiProxy->Show(1);
}

void PnlFellowRefining::On2List(CHUDEventArgs*) {
    if (g_pDlgFellowFriends) g_pDlgFellowFriends->Show(g_pDlgFellowFriends->IsVisible() ? 0 : 1);
}

// Mode 1 is the material list, any other value the catalyst list. At most one is on: opening one
// clears the other's flag and restores its button. Does nothing on another character's furnace.
void PnlFellowRefining::ToggleList(int mode) {
    if (!ViewingOwn()) return;
    // A reference, so the assignments below change the member flag itself.
    bool& on = mode == 1 ? listMaterials_ : listCatalysts_;
    CHUDButton* button = mode == 1 ? m_ui.m_pBtnListMaterial : m_ui.m_pBtnListCatalyze;
    CHUDButton* other = mode == 1 ? m_ui.m_pBtnListCatalyze : m_ui.m_pBtnListMaterial;
    if (!on) {
        on = true;
        (mode == 1 ? listCatalysts_ : listMaterials_) = false;
        button->SetBGStyle(Look(mode == 1 ? kMaterialPressed : kCatalystPressed));
        other->SetBGStyle(mode == 1 ? catalystLook_ : materialLook_);
        ShowMaterialSlots(true);
        // Mode and page are set before the rebuild that reads them. A page kept from the other
        // list could begin past the end of this one.
        materialMode_ = mode;
        materialPage_ = 0;
        RebuildMaterials();
    } else {
        on = false;
        button->SetBGStyle(mode == 1 ? materialLook_ : catalystLook_);
        ShowMaterialSlots(false);
    }
}

void PnlFellowRefining::OnListMaterial(CHUDEventArgs*) {
    ToggleList(1);
}

void PnlFellowRefining::OnListCatalyze(CHUDEventArgs*) {
    ToggleList(2);
}

// Starts from the bag each time: filter by mode, sort, keep the bag slot numbers, then fill one
// page. When the data is missing or the furnace is another's, the list stays empty and so do the
// slots.
void PnlFellowRefining::RebuildMaterials() {
    for (HUDSlot* slot : m_ui.m_pMaterial) slot->SetObject(nullptr);
    materials_.clear();
    if (ViewingOwn() && g_pItemDAO && g_pDataTemplate && g_pDaoFellow && g_pDaoFellow->GetFellow(ViewedId())) {
        std::vector<FurnaceMaterials::Candidate> list;
        const FurnaceMaterials::RuleLookup rules = Rules();
        for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(ItemContainer::kBag)) {
            if (item.templateId == 0) continue;
            const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item.templateId);
            if (!t) continue;
            const std::int32_t trumpGrade = TrumpGradeOf(&item);
            // A material needs a refining rule for its kind and grade, while a catalyst is
            // recognised from its template alone.
            const bool fits = materialMode_ == 1 ? FurnaceMaterials::IsMaterial(*t, trumpGrade, rules)
                                                 : FurnaceMaterials::IsCatalyst(*t);
            if (fits) list.push_back({item.slot, t->kind, t->quality, FurnaceMaterials::RuleGrade(*t, trumpGrade)});
        }
        FurnaceMaterials::Sort(list);
        // Kind, quality and grade serve the sorting only; afterwards the bag slot is enough to
        // find the item again.
        for (const auto& c : list) materials_.push_back(c.bagSlot);
    }
    // If a page holds 6 slots, page 2 starts at entry 12; with 14 entries its first two slots are
    // filled and the other four are emptied.
    const std::size_t first = static_cast<std::size_t>(materialPage_) * kMaterialSlots;
    for (int i = 0; i < kMaterialSlots; ++i) {
        HUDSlot* slot = m_ui.m_pMaterial[i];
        const std::size_t at = first + static_cast<std::size_t>(i);
        if (at < materials_.size()) {
            // materials_ has entries only if the check above found g_pItemDAO in this same call,
            // so it needs no second test.
            slot->SetObject(MakeItemSlotObject(g_pItemDAO->GetItem(ItemContainer::kBag, materials_[at]), 1));
            slot->slotIndex = materials_[at];
            slot->SetDraggable(1);
        } else {
            slot->SetObject(nullptr);
            slot->SetDraggable(0);
        }
    }
    m_ui.m_pBtnPagePrev->Enable(FurnaceMaterials::HasPrevPage(materialPage_) ? 1 : 0);
    m_ui.m_pBtnPageNext->Enable(FurnaceMaterials::HasNextPage(materialPage_, materials_.size()) ? 1 : 0);
}

void PnlFellowRefining::ChangeMaterialPage(int delta) {
    const int page = materialPage_ + delta;
    // Page 0 bounds the way back and HasNextPage the way forward; a refused step leaves the page
    // as it was.
    if (page < 0 || (delta > 0 && !FurnaceMaterials::HasNextPage(materialPage_, materials_.size()))) return;
    materialPage_ = page;
    RebuildMaterials();
}

void PnlFellowRefining::OnPrev(CHUDEventArgs*) {
    ChangeMaterialPage(-1);
}

void PnlFellowRefining::OnNext(CHUDEventArgs*) {
    ChangeMaterialPage(1);
}

// Looks only at the page now in the slots, so an item further on in the list gives null.
HUDSlot* PnlFellowRefining::FindMaterialSlot(std::int32_t itemTemplateId) const {
    for (HUDSlot* slot : m_ui.m_pMaterial) {
        auto* object = slot ? dynamic_cast<ItemSlotObject*>(slot->GetObject()) : nullptr;
        if (object && object->GetTemplateId() == itemTemplateId) return slot;
    }
    return nullptr;
}

void PnlFellowRefining::OnMaterialDragOver(CHUDEventArgs* args) {
    auto* drag = dynamic_cast<CHUDDragArgs*>(args);
    if (!drag) return;
    // Only the furnace pictures carry the refining mark, so finding the slot checks it.
    const int slot = SlotOf(drag->target);
    // The closed slots refuse: with 3 open, only pictures 0 to 2 accept the item.
    drag->SetResultFlag(HUDDragResult::Accept, slot >= 0 && slot < opened_);
}

void PnlFellowRefining::OnMaterialDrop(CHUDEventArgs* args) {
    auto* drag = dynamic_cast<CHUDDragArgs*>(args);
    auto* source = drag ? dynamic_cast<HUDSlot*>(drag->source) : nullptr;
    if (!source) return;
    const int slot = SlotOf(drag->target);
    if (slot < 0) return;
    // The list is rebuilt on every bag change, so its slot may show another item by now: the drop works
    // on the bag item carried from it, still whole in its bag slot, or on nothing.
    const ItemInstanceRecord* item = FindCarriedItem(drag->data, "furnace material list");
    if (!item || item->container != ItemContainer::kBag) return;
    const std::int32_t bagSlot = item->slot;
    // A bag slot that the package window has disabled is refused before the drag icon and cursor
    // are touched.
    if (g_pDlgPackage && g_pDlgPackage->IsSlotDisabled(bagSlot)) {
        PromptService_Instance().ShowErrorMessage(kErrorLocked);
        return;
    }
    // The drag's icon and locked cursor are cleared first, because PutMaterial may open a box that
    // waits for an answer.
    CHUDInput_Instance().HideDragIcon();
    CursorMgr_Instance().Unlock();
    CursorMgr_Instance().SetDefaultCursor();
    // The chosen list already says what the item is meant as, so it is not classified again as it
    // is in DropBagItem.
    if (materialMode_ == 1)
        PutMaterial(slot, bagSlot);
    else if (materialMode_ == 2)
        AddCatalyst(slot, bagSlot);
}

// True means refused, with the notice already shown, so callers just stop. A grade equal to the
// limit still passes.
bool PnlFellowRefining::TrumpRefused(std::int32_t bagSlot) const {
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(ItemContainer::kBag, bagSlot) : nullptr;
    if (TrumpGradeOf(item) <= FurnaceMaterials::kMaxTrumpGrade) return false;
    TZorMessageBox_Ok(nullptr, nullptr, CHUDString(), GetHUDString("IDS_DLG_FELLOW_TRUMP_REFINE_NOTICE"), nullptr, true);
    return true;
}

// Handles an item given by its bag slot, with no list to say what it is. The material test comes
// first, so an item that would pass both tests goes in as a material.
void PnlFellowRefining::DropBagItem(std::int32_t bagSlot, CHUDWindow* target) {
    const int slot = SlotOf(target);
    if (slot < 0 || slot >= opened_) return;
    CHUDInput_Instance().HideDragIcon();
    CursorMgr_Instance().Unlock();
    CursorMgr_Instance().SetDefaultCursor();
    // Asked before the material test, so that a trump of too high a grade gets its own notice and
    // not the general error.
    if (TrumpRefused(bagSlot)) return;
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(ItemContainer::kBag, bagSlot) : nullptr;
    const ItemTemplate* t = item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    if (t && FurnaceMaterials::IsMaterial(*t, TrumpGradeOf(item), Rules()))
        PutMaterial(slot, bagSlot);
    else if (t && FurnaceMaterials::IsCatalyst(*t))
        AddCatalyst(slot, bagSlot);
    else
        PromptService_Instance().ShowErrorMessage(kErrorNotMaterial);
}

void PnlFellowRefining::PutMaterial(int furnaceSlot, std::int32_t bagSlot) {
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(ItemContainer::kBag, bagSlot) : nullptr;
    const ItemTemplate* t = item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    const RefineRule* rule = t ? FurnaceMaterials::RuleOf(*t, TrumpGradeOf(item), Rules()) : nullptr;
    // Asked here as well, because OnMaterialDrop reaches this method without the check that
    // DropBagItem makes.
    if (!rule || TrumpRefused(bagSlot)) return;
    const std::uint32_t id = ViewedId();
    const FurnaceSlot* current = g_pDaoFellowRefine ? g_pDaoFellowRefine->GetRefineSlot(id, 0, furnaceSlot) : nullptr;
    // A slot without a record counts as empty; only a known state other than 0 refuses the
    // material.
    if (current && current->state != 0) {
        PromptService_Instance().ShowErrorMessage(kErrorSlotState);
        return;
    }
    RichTextBuilder b;
    std::string doc;
    Paragraph(doc, b, KeyText("IDS_PRM_REFINE_REQUIRE"));
    // Requirements and yields of 0 are left out of the box; only the headings and the time are
    // added without such a test.
    if (rule->level) Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_REQUIRE_LEVEL", rule->level));
    if (rule->energy) Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_REQUIRE_ENERGY", rule->energy));
    for (std::size_t i = 0; i < rule->materialIds.size(); ++i) {
        // A missing count reads as 0, and the line is then dropped together with those whose id is
        // 0.
        const std::int32_t count = i < rule->materialCounts.size() ? rule->materialCounts[i] : 0;
        if (rule->materialIds[i] && count) Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_REQUIRE_ITEM", ItemName(rule->materialIds[i]), count));
    }
    if (rule->trumpExp) Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_REQUIRE_TRUMP_EXP", rule->trumpExp));
    Paragraph(doc, b, KeyText("IDS_PRM_REFINE_PRODUCE"));
    // Summed in 64 bits, so long stages cannot overflow. Durations of 3600, 1800 and 600 are shown
    // as one time of 6000 seconds.
    std::int64_t seconds = 0;
    for (std::int32_t d : rule->durations) seconds += d;
    Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_PRODUCE_TIME", FormatDuration(seconds, 3)));
    if (rule->experience) Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_PRODUCE_EXP", rule->experience));
    if (rule->naza) Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_PRODUCE_NAZA", rule->naza));
    for (std::size_t i = 0; i < rule->productIds.size(); ++i) {
        const std::int32_t count = i < rule->productCounts.size() ? rule->productCounts[i] : 0;
        if (rule->productIds[i] && count) Paragraph(doc, b, KeyFormat("IDS_PRM_REFINE_PRODUCE_ITEM", ItemName(rule->productIds[i]), count));
    }
    // The box runs frames: the material is kept by its key, and the request goes only for the partner and
    // the item the player was asked about.
    const HeldItem held(item);
    if (!Confirmed(doc) || ViewedId() != id) return;
    // Sends the slot where the item is now, which may differ from bagSlot if it was moved while
    // the box was open. If it is no longer found, nothing is sent.
    if (const ItemInstanceRecord* still = held.Find()) Send(furnaceSlot, FurnaceActions::kOpPutMaterial, still->slot);
}

// Needs a slot that is refining, which is states 1 to 3; states such as 0 or 4 give the error, and
// a slot without a record ends silently. No box opens here, so bagSlot cannot go out of date
// before the request.
void PnlFellowRefining::AddCatalyst(int furnaceSlot, std::int32_t bagSlot) {
    const FurnaceSlot* current = g_pDaoFellowRefine ? g_pDaoFellowRefine->GetRefineSlot(ViewedId(), 0, furnaceSlot) : nullptr;
    if (!current) return;
    if (current->state >= 1 && current->state <= 3)
        Send(furnaceSlot, FurnaceActions::kOpCatalyst, bagSlot);
    else
        PromptService_Instance().ShowErrorMessage(kErrorSlotState);
}
