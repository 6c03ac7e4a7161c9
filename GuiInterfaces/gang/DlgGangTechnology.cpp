/*
 * Shows the gang technology tree with a scroll bar, and six labels with figures on the gang's
 * points, level, money and prosperity. OnCreate makes the tree and the bar, and OnInitDialog binds
 * the layout's controls and only then subscribes to messages. A login message rebuilds the tree,
 * returns it to the top and arms a single tree request, which RequestTree sends. The bar's
 * position and the tree's vertical offset are the same number with opposite signs, so code that
 * moves one has to set the other.
 */
#include "GuiInterfaces/gang/DlgGangTechnology.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/PnlGangTechnologyTree.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCurrency.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgGangTechnology* g_pDlgGangTechnology = nullptr;

namespace {

constexpr std::uint32_t kDlgGangTechnologyMessages[] = {DlgGangTechnology::kMsgPlayerLogin, DlgGangTechnology::kMsgGangData,
                                       DlgGangTechnology::kMsgTechnology};
constexpr int kScrollWidth = 16;
constexpr int kScrollStep = 10;
// The order is fixed by UpdateFigures, which writes by index: the third name, for example, is the
// label that gets the gang's funds as figures_[2].
constexpr const char* kFigureNames[] = {"DlgGang_Technology_LblCompletePoint", "DlgGang_Technology_LblLevel",
                                        "DlgGang_Technology_LblMoney",         "DlgGang_Technology_LblMoneyDExpend",
                                        "DlgGang_Technology_LblFlourish",      "DlgGang_Technology_LblFlourishDExpend"};

} // namespace

DlgGangTechnology::DlgGangTechnology() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangTechnology = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
}

DlgGangTechnology::~DlgGangTechnology() {
    // Subscribing happens in OnInitDialog, so a dialog destroyed before that has nothing to
    // release.
    if (subscribed_)
        for (std::uint32_t id : kDlgGangTechnologyMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGangTechnology == this) g_pDlgGangTechnology = nullptr;
}

int DlgGangTechnology::OnCreate() {
    tree_ = CreatePanelFromLayout<PnlGangTechnologyTree>("DlgGang_Technology_Tree.xml", this);
    if (!tree_) return 0;
    // Only the width counts at this point; LayOutScrollArea sets the place and the height once the
    // tree's size is known.
    scroll_ = new CHUDScrollBar(this, kScrollBarId, HUD_RECT(0, 0, kScrollWidth, 0), true);
    scroll_->Show(0);
    scroll_->BindNativeEvent(this, HUDEvent::DragCursor, &DlgGangTechnology::OnScroll);
    return 1;
}

int DlgGangTechnology::OnInitDialog() {
    // Both are made by OnCreate, which therefore has to have succeeded first.
    if (!tree_ || !scroll_) return 0;
    BringChildToTop(tree_);
    // The groove lies over the tree's right edge, under the scroll bar, and shows with it.
    track_ = BindDialogControl<CHUDWindow>(this, "DlgGang_Technology_FrmScrollTrack", nullptr, nullptr, 0);
    // The groove is optional, and each later use tests it. A missing figure label or button fails
    // the dialog instead.
    if (track_) {
        track_->Show(0);
        BringChildToTop(track_);
    }
    // Raised last so that the bar lies above the groove; the other way round the groove would
    // cover it.
    BringChildToTop(scroll_);
    for (int i = 0; i < kFigures; ++i)
        if (!(figures_[i] = BindDialogControl<CHUDLabel>(this, kFigureNames[i], nullptr, nullptr, 0))) return 0;
    if (!(m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgGang_Technology_BtnHelp", nullptr, nullptr, 0))) return 0;
    if (!(m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgGang_Technology_BtnClose", nullptr, nullptr, 0)))
        return 0;
    BindDialogHelp(m_pBtnHelp, this);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangTechnology::OnClose);
    // Keeps a second run of OnInitDialog from subscribing the same handlers twice.
    if (!subscribed_) {
        for (std::uint32_t id : kDlgGangTechnologyMessages)
            DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangTechnology::OnMessage));
        subscribed_ = true;
    }
    // Messages that came before the subscription were missed, so the labels are filled from what
    // the gang data holds now.
    UpdateFigures();
    return 1;
}

int DlgGangTechnology::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // Tested ahead of the switch, so a login whose data was cut short leaves the tree, the scroll
    // position and armed_ as they were.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgGangTechnology")) return 1;
    switch (messageId) {
    case kMsgPlayerLogin:
        // The refresh has to come first, because LayOutScrollArea measures the tree.
        if (tree_) tree_->Refresh();
        LayOutScrollArea();
        // The layout keeps the current scroll position, so bar and tree are both put back to the
        // top afterwards.
        if (scroll_) scroll_->SetPos(0);
        if (tree_) tree_->SetClientOffset(HUD_POSITION(0, 0));
        armed_ = true;
        return 1;
    case kMsgGangData:
    case kMsgTechnology:
        if (RefuseCutIntake(messageId, "DlgGangTechnology")) return 1;
        UpdateFigures();
        return 1;
    default:
        return 0;
    }
}

void DlgGangTechnology::RequestTree() {
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    // At most one request goes out per login message. A call made while there is no gang leaves
    // armed_ set, so a later call can still send.
    if (!gang || !armed_) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgRequestTree);
    if (!message) return;
    message->PutBits(gang->id, 32);
    SendToServer(message, 0);
    // Cleared only after sending, so a message that could not be created does not use up the
    // request.
    armed_ = false;
}

void DlgGangTechnology::UpdateFigures() {
    if (!figures_[0]) return;
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (!gang) {
        // Without a gang the labels are emptied and do not go on showing the figures of a former
        // one.
        for (CHUDLabel* label : figures_) label->SetCaption(CHUDString());
        return;
    }
    CHUDString money, expend;
    FormatMoney(money, gang->funds, true, kCurrencyUnknown);
    FormatMoney(expend, g_pGangSpec->GetGangMoneyExpend(), false, kCurrencyUnknown);
    figures_[0]->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGMANAGE_TECHNOLOGY_LBLCOMPLETEPOINT"),
                                                 g_pGangSpec->GetGangTechnologyPoints()));
    figures_[1]->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGMANAGE_TECHNOLOGY_LBLLEVEL"), gang->level));
    figures_[2]->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGMANAGE_TECHNOLOGY_LBLMONEY"), money));
    figures_[3]->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGMANAGE_TECHNOLOGY_LBLMONEYEXPEND"), expend));
    figures_[4]->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGMANAGE_TECHNOLOGY_LBLFLOURISH"), gang->prosperity));
    figures_[5]->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGMANAGE_TECHNOLOGY_LBLFLOURISHEXPEND"),
                                                 g_pGangSpec->GetGangFlourishExpend()));
}

void DlgGangTechnology::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgGangTechnology::LayOutScrollArea() {
    if (!tree_ || !scroll_) return;
    const HUD_SIZE view = tree_->GetSize();
    const int content = tree_->GetTreeSize().height;
    // A tree that just fits needs no bar: a view of 400 over content of 400 hides it, while
    // content of 401 shows it. The offset is reset so that a tree that was scrolled before does
    // not stay shifted.
    if (view.height >= content) {
        scroll_->Show(0);
        if (track_) track_->Show(0);
        tree_->SetClientOffset(HUD_POSITION(0, 0));
        return;
    }
    const HUD_POSITION at = tree_->GetPos();
    // Puts the bar inside the tree's right edge: a tree at x 10 with width 300 and a bar 16 wide
    // gives x 294. With two arguments SetPos moves the window, with one it sets the scroll value.
    scroll_->SetPos(at.x + view.width - scroll_->GetSize().width, at.y);
    scroll_->SetSize(scroll_->GetSize().width, view.height);
    scroll_->Show(1);
    if (track_) {
        track_->SetPos(scroll_->GetRect().pos);
        track_->SetSize(scroll_->GetSize());
        track_->Show(1);
    }
    scroll_->SetRange(0, content, view.height, kScrollStep);
    // Keeps the place the player had scrolled to: an offset of -120 becomes position 120. The
    // offset is then set from the position the bar reports, so the two agree even if the bar
    // limits the value.
    scroll_->SetPos(-tree_->GetClientOffset().y);
    tree_->SetClientOffset(HUD_POSITION(0, -scroll_->GetPos()));
}

void DlgGangTechnology::OnScroll(CHUDValueEventArgs* args) {
    // A value of 120 shifts the tree up by 120; the horizontal offset is kept.
    if (args && tree_) tree_->SetClientOffset(HUD_POSITION(tree_->GetClientOffset().x, -args->value));
}

void DlgGangTechnology::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseWheel(msg);
    // With the bar hidden the whole tree fits, and the wheel must not move it.
    if (!scroll_ || !tree_ || !scroll_->IsVisible()) return;
    // A positive wheel delta lowers the position and so moves towards the top. The tree follows
    // the position read back from the bar, not the one asked for.
    scroll_->SetPos(scroll_->GetPos() - msg.wheelDelta);
    tree_->SetClientOffset(HUD_POSITION(tree_->GetClientOffset().x, -scroll_->GetPos()));
}
