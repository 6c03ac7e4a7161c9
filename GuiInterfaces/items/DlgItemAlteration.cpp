/*
 * Keeps at most one of six pages visible in a dialog and tells the server when pages open and
 * close. Page changes run through SelectTab: a radio click reaches it by OnRadio, a server message
 * by OnGameMessage, mostly through ShowOnTab, and hiding the dialog by OnHide with no tab. GetPage
 * and GetRadio turn a tab number into the matching member, so loops simply run from 1 to
 * kTabCount. Messages are subscribed in the constructor, before OnInitDialog has made any page,
 * which is why handlers test pointers and why loaded_ guards the rule calls.
 */
#include "GuiInterfaces/items/DlgItemAlteration.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"
#include "GuiInterfaces/items/PanelItemAlterationInlay.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneGetDown.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneMake.h"
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"
#include "GuiInterfaces/items/PnlStarLevelInherit.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRadioButton.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgItemAlteration* g_pDlgItemAlteration = nullptr;

namespace {

constexpr const char* kDlgItemAlterationLogFile = "GuiInterfaces/DlgItemAlteration";
constexpr std::uint32_t kMsgDrillShow = 434;      // INLMSG_ITEM_ALTERATION_DRILL_SHOW
constexpr std::uint32_t kMsgInlayShow = 435;      // INLMSG_ITEM_ALTERATION_INLAY_SHOW
constexpr std::uint32_t kMsgUpgradeShow = 436;    // INLMSG_ITEM_ALTERATION_UPGRADE_SHOW
constexpr std::uint32_t kMsgTakeOffShow = 437;    // INLMSG_ITEM_ALTERATION_TAKEOFF_SHOW
constexpr std::uint32_t kMsgStoneMergeShow = 695; // INLMSG_STONEMERGE_SHOW
constexpr std::uint32_t kMsgStoneMergeClose = 699; // INLMSG_STONEMERGE_CLOSEGUI
// The constructor subscribes and the destructor unsubscribes from this one list, so the two stay
// in step. An id added here also needs a case in OnGameMessage, which otherwise logs it and
// returns 0.
constexpr std::uint32_t kDlgItemAlterationMessages[] = {kMsgLogin,      kMsgLogout,     kMsgDrillShow,      kMsgInlayShow,
                                       kMsgUpgradeShow, kMsgTakeOffShow, kMsgStoneMergeShow, kMsgStoneMergeClose,
                                       kMsgShowGui,    kMsgGotoMap};
constexpr int kKeyEscape = 27;
constexpr std::uint8_t kGuiOpened = 1;
constexpr std::uint8_t kGuiClosed = 2;

// A page made from its layout on the dialog; one that does not load is logged under its member name.
template <class Page>
bool CreatePage(DlgItemAlteration* dlg, Page*& page, const char* layout, const char* member, int line) {
    // On failure the member is left null, and GetPage then hands out null for that tab.
    page = CreatePanelFromLayout<Page>(layout, dlg);
    if (!page) BindDialogControl<CHUDPanel>(dlg, "", member, kDlgItemAlterationLogFile, line);
    return page != nullptr;
}

} // namespace

// The tab is the index into the table, whose first entry stands for no tab; a tab outside 1 to 6
// also gives 0. Tab 3 gives 0x100000 and tab 7 gives 0. SelectTab reads 0 as nothing to report, so
// a page needs a nonzero id.
std::uint64_t DlgItemAlteration::GuiControlId(int tab) {
    static const std::uint64_t kIds[] = {0, 0x10000, 0x20000, 0x100000, 0x10000000, 0x20000000, 0x40000000};
    return tab >= 1 && tab <= kTabCount ? kIds[tab] : 0;
}

DlgItemAlteration::DlgItemAlteration() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemAlteration = this;
    for (std::uint32_t id : kDlgItemAlterationMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgItemAlteration::OnGameMessage));
}

DlgItemAlteration::~DlgItemAlteration() {
    for (std::uint32_t id : kDlgItemAlterationMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The pointer is cleared only while it still names this object, so destroying an older dialog
    // does not drop a newer one that has taken its place.
    if (g_pDlgItemAlteration == this) g_pDlgItemAlteration = nullptr;
}

int DlgItemAlteration::OnInitDialog() {
    // The pages first, in tab order; creation stops at the first that does not load.
    if (!CreatePage(this, m_pPanelDrill, "DlgItemAlteration_PanelDrill.xml", "m_pPanelDrill", __LINE__) ||
        !CreatePage(this, m_pPanelInlay, "DlgItemAlteration_PanelInlay.xml", "m_pPanelInlay", __LINE__) ||
        !CreatePage(this, m_pPanelUpgrade, "DlgItemAlteration_PanelUpgrade.xml", "m_pPanelUpgrade", __LINE__) ||
        !CreatePage(this, m_pPanelTakeOff, "DlgItemAlteration_StoneGetDown.xml", "m_pPanelTakeOff", __LINE__) ||
        !CreatePage(this, m_pPanelStoneMerge, "DlgItemAlteration_StoneMake.xml", "m_pPanelStoneMerge", __LINE__) ||
        !CreatePage(this, m_pPnlStartLevelInherit, "DlgItemAlteration_PanelStarLevelInherit.xml",
                    "m_pPnlStartLevelInherit", __LINE__))
        return 0;
    // SelectTab decides what to hide, show and report by each page's visibility, so the pages have
    // to start hidden. GetPage cannot give null here, since a page that failed to load has already
    // ended the method.
    for (int tab = 1; tab <= kTabCount; ++tab) GetPage(tab)->Show(0);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadDrill, "DlgItemAlteration_RadDrill", kDlgItemAlterationLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadInlay, "DlgItemAlteration_RadInlay", kDlgItemAlterationLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadUpgrade, "DlgItemAlteration_RadUpgrade", kDlgItemAlterationLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadStoneMerge, "DlgItemAlteration_RadStoneMake", kDlgItemAlterationLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadTakeOff, "DlgItemAlteration_RadStoneGetDown", kDlgItemAlterationLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgItemAlteration_BtnClose", kDlgItemAlterationLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgItemAlteration_BtnHelp", kDlgItemAlterationLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadStarLevelInherit, "DlgItemAlteration_RadStarLevelInherit", kDlgItemAlterationLogFile);
    for (int tab = 1; tab <= kTabCount; ++tab)
        GetRadio(tab)->BindNativeEvent(this, HUDEvent::Checked, &DlgItemAlteration::OnRadio);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgItemAlteration::OnClose);
    m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgItemAlteration::OnHelp);
    // Set last, so that OnShow and OnHide leave the rule and the pages alone when the setup
    // stopped early.
    loaded_ = true;
    return 1;
}

// Null means either a tab outside 1 to 6 or a page that has not been created; callers treat both
// alike.
CHUDPanel* DlgItemAlteration::GetPage(int tab) const {
    switch (tab) {
        case kTabDrill: return m_pPanelDrill;
        case kTabInlay: return m_pPanelInlay;
        case kTabUpgrade: return m_pPanelUpgrade;
        case kTabStoneGetDown: return m_pPanelTakeOff;
        case kTabStoneMake: return m_pPanelStoneMerge;
        case kTabStarInherit: return m_pPnlStartLevelInherit;
        default: return nullptr;
    }
}

// The mapping follows the Tab values, not the order in which the buttons are bound: gem removal is
// tab 4 and gem making is tab 5.
CHUDRadioButton* DlgItemAlteration::GetRadio(int tab) const {
    switch (tab) {
        case kTabDrill: return m_pRadDrill;
        case kTabInlay: return m_pRadInlay;
        case kTabUpgrade: return m_pRadUpgrade;
        case kTabStoneGetDown: return m_pRadTakeOff;
        case kTabStoneMake: return m_pRadStoneMerge;
        case kTabStarInherit: return m_pRadStarLevelInherit;
        default: return nullptr;
    }
}

// Going from drill to upgrade with notify set hides drill, sends closed for 0x10000, shows upgrade
// and then sends opened for 0x100000. Closing is reported whatever notify says; the flag governs
// only the opening report.
void DlgItemAlteration::SelectTab(int tab, bool notify) {
    // The gem-making page is shown and hidden through its own operation, which also empties it.
    const auto showPage = [this](int page, CHUDPanel* panel, bool show) {
        if (page == kTabStoneMake)
            m_pPanelStoneMerge->ShowPage(show);
        else
            panel->Show(show ? 1 : 0);
    };
    // Hiding comes first, so the server hears of the old page's closing before the new page's
    // opening. A page already hidden is skipped and gets no second closed report.
    for (int page = 1; page <= kTabCount; ++page) {
        CHUDPanel* panel = GetPage(page);
        if (!panel || !panel->IsVisible() || page == tab) continue;
        showPage(page, panel, false);
        RequestGuiControl(kGuiClosed, GuiControlId(page));
    }
    // This stays 0 when the wanted page was already visible, or when there is no such page, and
    // then no opening is reported.
    std::uint64_t shown = 0;
    for (int page = 1; page <= kTabCount; ++page) {
        CHUDPanel* panel = GetPage(page);
        if (!panel || panel->IsVisible() || page != tab) continue;
        showPage(page, panel, true);
        shown = GuiControlId(page);
    }
    if (notify && shown != 0) RequestGuiControl(kGuiOpened, shown);
    tab_ = tab;
}

void DlgItemAlteration::OnShow() {
    CHUDDialog::OnShow();
    // Paired with LeaveRule in OnHide; both depend on loaded_, so a dialog that never finished
    // loading does neither.
    if (loaded_) EnterRule(kRule);
}

void DlgItemAlteration::OnHide() {
    CHUDDialog::OnHide();
    if (!loaded_) return;
    // With no tab, SelectTab hides whatever page is still up and reports it closed. Passing true
    // makes no difference here, because no page is shown.
    SelectTab(kTabNone, true);
    LeaveRule(kRule);
}

void DlgItemAlteration::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        // Escape is marked as handled in both outcomes, whether it stops a chant or hides the
        // dialog, and is not passed to the base class.
        msg.handledBy = this;
        // A chant is cancelled as the page's own button does; the next Escape closes the dialog.
        if (!m_pPanelUpgrade || !m_pPanelUpgrade->CancelChant()) Show(0);
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgItemAlteration::OnRadio(CHUDEventArgs* args) {
    for (int tab = 1; tab <= kTabCount; ++tab) {
        CHUDRadioButton* radio = GetRadio(tab);
        // The GetCheck test lets only a button that is now ticked switch the page.
        if (args && args->sender == radio && radio->GetCheck()) SelectTab(tab, true);
    }
}

void DlgItemAlteration::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgItemAlteration::OnHelp(CHUDEventArgs*) {
    // SelectTab leaves one page visible at most, so the first visible panel among the children is
    // the current page, and help opens for that page rather than for the dialog. With no page
    // visible nothing happens.
    for (CHUDWindow* child : GetChildren()) {
        auto* page = dynamic_cast<CHUDPanel*>(child);
        if (page && page->IsVisible()) {
            OnDialogHelp(page);
            return;
        }
    }
}

// The page is chosen before the dialog is shown, so it appears with the right page in place. When
// hiding, the pages are closed first, and a following OnHide finds none left to report. The
// opening is not reported, since the callers act on a message that asked for it.
void DlgItemAlteration::ShowOnTab(int tab, bool show, bool tick) {
    if (tick && GetRadio(tab)) GetRadio(tab)->SetCheck(1);
    SelectTab(show ? tab : kTabNone, false);
    Show(show ? 1 : 0);
}

int DlgItemAlteration::OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgLogin:
            return 1;
        case kMsgLogout:
        case kMsgStoneMergeClose:
            Show(0);
            return 1;
        case kMsgGotoMap:
            // The chant is cancelled before the dialog goes, because a change of map must not
            // leave it running behind a hidden page. The upgrade page may not exist yet when this
            // message comes.
            if (m_pPanelUpgrade) m_pPanelUpgrade->CancelChant();
            Show(0);
            return 1;
        case kMsgDrillShow:
        case kMsgInlayShow:
        case kMsgUpgradeShow: {
            if (!reader) return 1;
            // The flag is read first and the message checked afterwards; a message too short to
            // hold it is refused before the value has any effect.
            const bool show = reader->TakeBits(32) != 0;
            if (RefuseCutMessage(*reader, messageId, "DlgItemAlteration")) return 1;
            const int tab = messageId == kMsgDrillShow ? kTabDrill : messageId == kMsgInlayShow ? kTabInlay : kTabUpgrade;
            ShowOnTab(tab, show, show);
            return 1;
        }
        case kMsgTakeOffShow: {
            if (!reader) return 1;
            const bool show = reader->TakeBits(32) != 0;
            if (RefuseCutMessage(*reader, messageId, "DlgItemAlteration")) return 1;
            if (show && m_pRadTakeOff) m_pRadTakeOff->SetCheck(1);
            SelectTab(kTabStoneGetDown, false);
            Show(show ? 1 : 0);
            return 1;
        }
        case kMsgStoneMergeShow: {
            if (!reader) return 1;
            // Only the exact value 1 opens gem making; a 2 hides the dialog, whereas the drill,
            // inlay and upgrade messages take any nonzero value as show.
            const bool show = reader->TakeBits(32) == 1;
            if (RefuseCutMessage(*reader, messageId, "DlgItemAlteration")) return 1;
            ShowOnTab(kTabStoneMake, show, show);
            return 1;
        }
        case kMsgShowGui: {
            if (!reader) return 1;
            const std::uint64_t id = reader->TakeBits64(64);
            const std::uint32_t flag = reader->TakeBits(8);
            // This message carries the id of some GUI control, and only the star-level page's id,
            // 0x40000000, is acted on here. Other ids and short messages are passed over quietly.
            // A flag of 1 opens the page and any other value closes the dialog.
            if (id != GuiControlId(kTabStarInherit) || reader->Overrun()) return 1;
            ShowOnTab(kTabStarInherit, flag == 1, flag == 1);
            return 1;
        }
        default:
            // An id this handler does not know is logged like a failed binding and left unhandled.
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "false", kDlgItemAlterationLogFile, __LINE__).c_str());
            return 0;
    }
}
