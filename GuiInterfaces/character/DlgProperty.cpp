/*
 * Runs the character window: it builds eight page panels, shows the one whose radio button is
 * checked, and passes auto-battle calls on to the assistant page. OnCreate makes the panels and
 * fills pages_, then OnInitDialog binds the controls and fills radios_; both tables share
 * PropertyPageIndex, and SwitchPages pairs them entry by entry. Game messages arrive in OnMessage,
 * which resets the window at login, refreshes caption and title pictures, opens the equipment page
 * after a swap and ends auto-battle on death or map change. The auto-battle methods go to
 * assistant_ when it exists; otherwise several of them fall back on members of this dialog.
 */
#include "GuiInterfaces/character/DlgProperty.h"

#include "GuiInterfaces/character/DlgProperty_PnlHonor.h"
#include "GuiInterfaces/character/PanelProperty.h"
#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/character/PanelPropertyReputation.h"
#include "GuiInterfaces/character/PanelPropertyTrump.h"
#include "GuiInterfaces/character/PnlPropNoble.h"
#include "GuiInterfaces/character/PnlPropTussle.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/SlotObject.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "game/common/utlFormat.h"
#include "game/items/GuidField.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

DlgProperty* g_pDlgProperty = nullptr;

namespace {
constexpr const char* kDlgPropertyLogFile = "GuiInterfaces\\DlgProperty";
constexpr int kPropertyFunction = 0; // the shortcut bar's property button

// Used for subscribing and unsubscribing alike. Each id here has a case in OnMessage, even where
// nothing is left to do for it.
constexpr std::uint32_t kDlgPropertyMessages[] = {kMsgPlayerLogin, kMsgPlayerLogout, kMsgGotoMap,  kMsgPlayerDead,
                                       kMsgCharData,    kMsgCharUpdate,   kMsgNewEquip, kMsgEquipSwap};

constexpr std::int32_t kErrorMapChange = 17502;
constexpr std::int32_t kErrorDeath = 17503;

constexpr int kEquipContainer = 1;
constexpr int kKindEquipment = 1;

// Swapping in one of these three kinds leaves the window as it is; other equipment brings up the
// equipment page.
bool OpensOnSwap(std::int32_t equipKind) {
    return equipKind != 14 && equipKind != 18 && equipKind != 19; // pet, incense, fashion
}

// Shows the picture for an icon title at x; its width, or 0 when the title is unknown.
int ShowTitlePicture(CHUDPicture* picture, std::int32_t titleId, const char* tipKey, int x) {
    // Returning 0 changes nothing on the picture, so the caller has to hide it beforehand. The
    // zero width also lets the next picture take this one's place.
    if (!picture || titleId == 0 || !g_pDataTemplate) return 0;
    const TitleTemplate* title = g_pDataTemplate->GetTitleTemplate(titleId);
    if (!title) return 0;
    picture->SetBGStyle(CHUDRes_Instance().GetBGStyle(title->displayValue));
    SetTipsIfChanged(picture, GetHUDString(tipKey));
    picture->Show(1);
    // Only x moves; the height set for the picture is kept.
    picture->SetPos(x, picture->GetPos().y);
    return picture->GetSize().width;
}
} // namespace

DlgProperty::DlgProperty() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgProperty = this;
    for (std::uint32_t id : kDlgPropertyMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgProperty::OnMessage));
}

// The references released here are those SetAssistantSlot took while there was no assistant page.
// The global is cleared only if it still names this dialog.
DlgProperty::~DlgProperty() {
    for (std::uint32_t id : kDlgPropertyMessages) DataLayer_Instance().Unsubscribe(id, this);
    for (SlotObject*& object : fightSlots_)
        if (object) object->Release();
    if (g_pDlgProperty == this) g_pDlgProperty = nullptr;
}

// Gives up at the first panel that cannot be made. pages_ is filled only after all eight exist, so
// after a failure the typed pointers may be set while the table is still empty.
int DlgProperty::OnCreate() {
    equipment_ = CreatePanelFromLayout<PanelPropertyEquipment>("DlgProperty_PanelEquipment.xml", this);
    if (!equipment_) return 0;
    attributes_ = CreatePanelFromLayout<PanelProperty>("DlgProperty_PanelProperty.xml", this);
    if (!attributes_) return 0;
    reputation_ = CreatePanelFromLayout<PanelPropertyReputation>("DlgProperty_PanelReputation.xml", this);
    if (!reputation_) return 0;
    trump_ = CreatePanelFromLayout<PanelPropertyTrump>("DlgProperty_PanelTrump.xml", this);
    if (!trump_) return 0;
    honor_ = CreatePanelFromLayout<DlgProperty_PnlHonor>("DlgProperty_PnlHonor.xml", this);
    if (!honor_) return 0;
    assistant_ = CreatePanelFromLayout<PanelPropertyAssistant>("DlgProperty_Assistant.xml", this);
    if (!assistant_) return 0;
    m_pPnlPropTussle = CreatePanelFromLayout<PnlPropTussle>("DlgProperty_PanelTussle.xml", this);
    if (!m_pPnlPropTussle) {
        BindDialogControl<CHUDPanel>(this, "", "m_pPnlPropTussle", kDlgPropertyLogFile, __LINE__);
        return 0;
    }
    m_pPnlPropNoble = CreatePanelFromLayout<PnlPropNoble>("DlgProperty_PanelVip.xml", this);
    if (!m_pPnlPropNoble) {
        BindDialogControl<CHUDPanel>(this, "", "m_pPnlPropNoble", kDlgPropertyLogFile, __LINE__);
        return 0;
    }
    // The table has to be complete before OnInitDialog ends with SwitchPages, which silently skips
    // entries that are null.
    pages_[kPageEquipment] = equipment_;
    pages_[kPageAttributes] = attributes_;
    pages_[kPageReputation] = reputation_;
    pages_[kPageTrump] = trump_;
    pages_[kPageHonor] = honor_;
    pages_[kPageAssistant] = assistant_;
    pages_[kPageTussle] = m_pPnlPropTussle;
    pages_[kPageNoble] = m_pPnlPropNoble;
    return 1;
}

int DlgProperty::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgProperty_BtnHelp", kDlgPropertyLogFile);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgProperty::OnHelp);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgProperty_BtnClose", kDlgPropertyLogFile);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgProperty::OnClose);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadEquipment, "DlgProperty_RadEquipment", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadProperty, "DlgProperty_RadProperty", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadHonor, "DlgProperty_RadHonor", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadReputation, "DlgProperty_RadReputation", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadTrump, "DlgProperty_RadTrump", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadAssistant, "DlgProperty_RadAssistant", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadTussle, "DlgProperty_RadTussle", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadNoble, "DlgProperty_RadNoble", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pHarrierVipPic, "DlgProperty_HarrierVipPic", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pGameVipPic, "DlgProperty_GameVipPic", kDlgPropertyLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pVipPosFlag, "DlgProperty_VipPosFlag", kDlgPropertyLogFile);
    // Same index as pages_: a radio button stored under the wrong constant would open another
    // page. The order differs from the binding order above, where honour comes before reputation.
    radios_[kPageEquipment] = m_ui.m_pRadEquipment;
    radios_[kPageAttributes] = m_ui.m_pRadProperty;
    radios_[kPageReputation] = m_ui.m_pRadReputation;
    radios_[kPageTrump] = m_ui.m_pRadTrump;
    radios_[kPageHonor] = m_ui.m_pRadHonor;
    radios_[kPageAssistant] = m_ui.m_pRadAssistant;
    radios_[kPageTussle] = m_ui.m_pRadTussle;
    radios_[kPageNoble] = m_ui.m_pRadNoble;
    for (CHUDRadioButton* radio : radios_) radio->BindNativeEvent(this, HUDEvent::Checked, &DlgProperty::OnSwitch);
    // No event has been handled yet at this point, so this first call brings the pages in line
    // with the radio button that is checked initially.
    SwitchPages();
    return 1;
}

// The radio buttons are the only source for what is visible; no current page number is kept. An
// entry lacking its page or its button is left alone.
void DlgProperty::SwitchPages() {
    for (int i = 0; i < kPageCount; ++i)
        if (pages_[i] && radios_[i]) pages_[i]->Show(radios_[i]->GetCheck() ? 1 : 0);
}

// SwitchPages is called explicitly, so the result does not depend on SetCheck raising the Checked
// event. With an index such as 9 the window still opens, on the page that was checked before.
void DlgProperty::ShowPage(int index) {
    Show(1);
    if (CHUDRadioButton* radio = GetPageRadio(index)) radio->SetCheck(1);
    SwitchPages();
}

void DlgProperty::OpenNoblePage() {
    ShowPage(kPageNoble);
}

// Sets visibility by index instead of reading the radio buttons back, so the equipment page is
// shown even if its button is not bound.
void DlgProperty::ResetPages() {
    if (m_ui.m_pRadEquipment) m_ui.m_pRadEquipment->SetCheck(1);
    for (int i = 0; i < kPageCount; ++i)
        if (pages_[i]) pages_[i]->Show(i == kPageEquipment ? 1 : 0);
    if (reputation_) reputation_->ExpandAll();
}

void DlgProperty::OnShow() {
    CHUDDialog::OnShow();
    // Pages that messages found off screen catch up now.
    if (PanelProperty* attributes = GetAttributePage()) attributes->RefreshIfStale();
    if (m_pPnlPropNoble) m_pPnlPropNoble->RefreshIfStale();
    if (equipment_) equipment_->RefreshIfStale();
    if (trump_) trump_->RefreshIfStale();
    // Set here and not where the window is opened, so the shortcut button matches however the
    // window came up. OnHide does the reverse.
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kPropertyFunction, true);
}

void DlgProperty::OnHide() {
    CHUDDialog::OnHide();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kPropertyFunction, false);
    // The remaining clean-up is meant for the page in view, so each page is asked whether it is
    // visible first.
    if (equipment_ && equipment_->IsVisible()) equipment_->ResetModelRotation();
    if (assistant_ && assistant_->IsVisible()) assistant_->OnDialogHidden();
    if (m_pPnlPropNoble && m_pPnlPropNoble->IsVisible()) m_pPnlPropNoble->StopFlashing();
}

void DlgProperty::Update() {
    if (assistant_) assistant_->Tick();
}

void DlgProperty::OnHelp(CHUDEventArgs*) {
    OnVisiblePageHelp(this);
}

void DlgProperty::OnClose(CHUDEventArgs*) {
    Show(0);
}

// The sender does not matter, because SwitchPages reads all radio buttons again.
void DlgProperty::OnSwitch(CHUDEventArgs*) {
    SwitchPages();
}

// Without a local player record the old caption stays, but the title pictures are still laid out,
// which then hides them.
void DlgProperty::UpdateCaption() {
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (me) {
        CHUDString caption;
        // The record holds the name in UTF-8 and the caption is wide text, hence the conversion.
        FormatTextW(caption, GetHUDString("IDS_DLG_PROPERTY_CAPTION"), platform::Utf8ToWide(me->name),
                    GetProfessionName(me->Attr(PlayerRecord::kProfession)));
        SetCaption(caption);
    }
    LayOutVipPictures();
}

// Both pictures are hidden first because ShowTitlePicture never hides one; a title that was lost
// would otherwise stay visible.
void DlgProperty::LayOutVipPictures() {
    if (m_ui.m_pHarrierVipPic) m_ui.m_pHarrierVipPic->Show(0);
    if (m_ui.m_pGameVipPic) m_ui.m_pGameVipPic->Show(0);
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!me || !m_ui.m_pVipPosFlag) return;
    const int x = m_ui.m_pVipPosFlag->GetPos().x;
    // The width of the first picture shifts the second. With the marker at x 100 and a first
    // picture 24 wide, the second starts at 124; without a first title the width is 0 and it
    // starts at 100.
    const int width = ShowTitlePicture(m_ui.m_pHarrierVipPic, me->Attr(PlayerRecord::kIconTitleA),
                                       "IDS_TITLE_TIPS_HARRIERVIP", x);
    ShowTitlePicture(m_ui.m_pGameVipPic, me->Attr(PlayerRecord::kIconTitleB), "IDS_TITLE_TIPS_GAMEVIP", x + width);
}

// The fields have to be read in this order; the ones not needed are read and dropped to reach the
// container and the slot.
void DlgProperty::OpenOnEquipSwap(engine::MessageReader* reader) {
    if (!reader) return;
    reader->TakeBits(32); // change kind
    ReadGuidField(*reader);
    reader->TakeBits(32); // bag slot
    const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
    const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
    // The overrun test follows the last read, so values from a message that was too short are not
    // used.
    if (reader->Overrun() || container != kEquipContainer || !g_pItemDAO || !g_pDataTemplate) return;
    const ItemInstanceRecord* item = g_pItemDAO->GetItem(kEquipContainer, slot);
    // An empty slot means that nothing was put on, so taking an item off does not open the window.
    if (!item || item->IsEmpty()) return;
    const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item->templateId);
    if (!t || t->kind != kKindEquipment || !OpensOnSwap(t->subKind)) return;
    ShowPage(kPageEquipment);
}

int DlgProperty::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // Login is checked before the switch, so a refused message neither hides the window nor resets
    // its pages.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgProperty")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            Show(0);
            ResetPages();
            return 1;
        // Both count as handled, though the dialog has nothing to do for them.
        case kMsgPlayerLogout:
        case kMsgNewEquip:
            return 1;
        case kMsgGotoMap:
        case kMsgPlayerDead:
            // The state is asked before it is switched off, so the player sees an error only if
            // auto-battle was really running. The id picks the text: 17502 for a map change, 17503
            // for a death.
            if (IsAutoBattleOn()) {
                SetAutoBattle(false);
                PromptService_Instance().ShowErrorMessage(messageId == kMsgGotoMap ? kErrorMapChange : kErrorDeath);
            }
            return 1;
        case kMsgCharData:
        case kMsgCharUpdate:
            UpdateCaption();
            return 1;
        case kMsgEquipSwap:
            OpenOnEquipSwap(reader);
            return 1;
        default:
            return 0;
    }
}

// This and the methods below ask the assistant page first and use the dialog's own member only
// without one. OnCreate does not copy such members into the page.
bool DlgProperty::IsAutoBattleOn() const {
    return assistant_ ? assistant_->IsAutoBattleOn() : autoBattle_;
}

void DlgProperty::SetAutoBattle(bool on) {
    if (assistant_)
        assistant_->RequestAutoBattle(on);
    else
        autoBattle_ = on;
}

// Without the page nothing is cast; the id is just remembered for GetAutoBattleSpell, which gives
// -1 until then.
void DlgProperty::AutoBattleCastSpell(std::int32_t spellId) {
    if (assistant_)
        assistant_->AutoBattleCastSpell(spellId);
    else
        autoBattleSpell_ = spellId;
}

std::int32_t DlgProperty::GetAutoBattleSpell() const {
    return assistant_ ? assistant_->GetAutoBattleSpell() : autoBattleSpell_;
}

// There is no fallback here: without the assistant page the item is ignored.
void DlgProperty::SetRecoverItem(const ItemInstanceRecord* item, int slot) {
    if (assistant_) assistant_->SetRecoverItem(item, slot);
}

// The range is tested before either path, so the page is not called for other slots. A null object
// empties the slot.
void DlgProperty::SetAssistantSlot(SlotObject* object, int slot) {
    if (slot < 2 || slot > 4) return;
    if (assistant_) {
        assistant_->SetFightSlot(object, slot);
        return;
    }
    // Slots 2 to 4 map to entries 0 to 2, so slot 3 is entry 1.
    SlotObject*& held = fightSlots_[slot - 2];
    // The new reference is taken before the old one is given up. If the same object is put in
    // again and this slot holds its last reference, releasing first would destroy it.
    if (object) object->AddRef();
    if (held) held->Release();
    held = object;
}

// No reference is added for the caller when the pointer comes from fightSlots_; it stays valid
// only as long as the slot holds the object.
SlotObject* DlgProperty::GetAssistantSlot(int slot) const {
    if (assistant_) return assistant_->GetFightSlot(slot);
    return slot >= 2 && slot <= 4 ? fightSlots_[slot - 2] : nullptr;
}

// Without the page nothing is loaded; the calls are merely counted, and GetAutoBattleSettingsLoads
// reports that count.
void DlgProperty::LoadAutoBattleSettings() {
    if (assistant_)
        assistant_->LoadFightSettingsOnce();
    else
        ++autoBattleSettingsLoads_;
}

int DlgProperty::GetAutoBattleSettingsLoads() const {
    return assistant_ ? assistant_->GetFightSettingsLoads() : autoBattleSettingsLoads_;
}

void DlgProperty::SaveAssistantSettings() {
    if (assistant_) assistant_->SaveFightSettings();
}

// The kinds listed are the exceptions that let auto-battle go on, so a new kind stops it until it
// is added: kind 2 returns false, kind 3 returns true. A missing template table counts as an
// unknown item and also returns true.
bool DlgProperty::ItemUseStopsAutoBattle(std::int32_t templateId) const {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
    if (!t) return true;
    switch (t->kind) {
        case 1: case 2: case 5: case 10: case 11: case 15: case 17: case 18: case 19:
        case 43: case 44: case 47: case 54: case 57: case 59: case 60: case 68:
            return false;
        default:
            return true;
    }
}
