/*
 * Feeds a scrolling ticker one bulletin at a time. A bulletin update fills the ticker only if it
 * is empty, and restarts the repeat timers. A timer firing merely queues an id; the ticker's
 * restart event then picks the next text. Login fits the bar between the head and map panels, and
 * logout clears the text and drops the timers.
 */
#include "GuiInterfaces/screens/DlgBulletin.h"

#include <algorithm>

#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/common/ReplaceLineBreaks.h"
#include "datalayer/GameData.h"
#include "datalayer/CChatSpec.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTicker.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgBulletin* g_pDlgBulletin = nullptr;

namespace {

// The constructor and destructor both walk this list, so each id subscribed is also unsubscribed;
// a new id also needs its case in HandleGameMessage.
constexpr std::uint32_t kSubscribedIds[] = {kMsgPlayerLogin, kMsgPlayerLogout, kMsgBulletinUpdate};

bool IsTickerUpdate(std::int32_t kind) {
    return kind == 0 || kind == 1 || kind == 2 || kind == 5;
}

} // namespace

// The timer callback captures this and reaches queue_. timers_ is declared last and so destroyed
// first, while queue_ still exists.
DlgBulletin::DlgBulletin()
    : CHUDDialog(nullptr, -1, HUD_RECT()), timers_(kBulletinKind, [this](std::int32_t id) { OnRepeatTimer(id); }) {
    g_pDlgBulletin = this;
    for (std::uint32_t id : kSubscribedIds)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgBulletin::HandleGameMessage));
}

DlgBulletin::~DlgBulletin() {
    for (std::uint32_t id : kSubscribedIds) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgBulletin == this) g_pDlgBulletin = nullptr;
}

int DlgBulletin::OnInitDialog() {
    ticker_ = dynamic_cast<CHUDTicker*>(FindChildByName("DlgBulletin_BulletinText"));
    if (ticker_) ticker_->BindNativeEvent(this, HUDEvent::TickerRestart, &DlgBulletin::OnTickerRestart);
    return 1;
}

void DlgBulletin::SetSize(const HUD_SIZE& size) {
    CHUDDialog::SetSize(size);
    if (ticker_) ticker_->SetSize(GetSize());
}

int DlgBulletin::HandleGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgBulletin")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            PlaceBar();
            break;
        case kMsgPlayerLogout:
            if (ticker_) ticker_->SetText(std::wstring());
            shownId_ = -1;
            timers_.Drop();
            break;
        case kMsgBulletinUpdate: {
            if (!reader) break;
            const auto kind = static_cast<std::int32_t>(reader->TakeBits(32));
            // Checked before the kind is used, so a refused message changes neither the ticker nor
            // the timers.
            if (RefuseCutMessage(*reader, messageId, "DlgBulletin") || RefuseCutIntake(messageId, "DlgBulletin"))
                break;
            if (IsTickerUpdate(kind)) Refresh();
            break;
        }
        default:
            break;
    }
    return 1;
}

// The bar takes the width the two panels leave: on a 1920 wide screen with a head of 300 and a map
// of 200 it starts at x 300 and is 1420 wide. Its y and height stay.
void DlgBulletin::PlaceBar() {
    if (!g_pDlgCharHead || !g_pDlgMiniMap) return;
    const int headWidth = g_pDlgCharHead->GetSize().width;
    const int mapWidth = g_pDlgMiniMap->GetSize().width;
    SetPos(headWidth, GetPos().y);
    SetSize(CHUDManager_Instance().GetScreenSize().width - headWidth - mapWidth, GetSize().height);
}

void DlgBulletin::Refresh() {
    // A running text is never cut off; the next bulletin is taken when it has scrolled out.
    if (ticker_ && ticker_->GetText().empty())
        if (const BulletinRecord* next = ChooseNext()) ShowBulletin(*next);
    timers_.Restart();
}

const BulletinRecord* DlgBulletin::ChooseNext() {
    if (!g_pChatSpec) return nullptr;
    if (const BulletinRecord* standing = g_pChatSpec->GetBulletinPage(kBulletinKind)) return standing;
    // Each id is popped before its lookup, so one whose bulletin has gone is discarded and the
    // loop moves on. While a standing bulletin exists the queue is not touched at all.
    while (!queue_.empty()) {
        const std::int32_t id = queue_.front();
        queue_.pop_front();
        if (const BulletinRecord* record = g_pChatSpec->GetPromptText(kBulletinKind, id)) return record;
    }
    return g_pChatSpec->GetBulletin();
}

void DlgBulletin::ShowBulletin(const BulletinRecord& record) {
    if (!ticker_) return;
    shownId_ = record.id;
    std::wstring text;
    MultiByteToWide(record.text.c_str(), text, true);
    ticker_->SetColorStyle(CHUDRes_Instance().GetColorStyle(record.colorStyle));
    ticker_->SetFontStyle(CHUDRes_Instance().GetFontStyle(record.fontStyle));
    ReplaceLineBreaks(text);
    ticker_->SetText(text);
}

// With nothing left to show the text is emptied, which is the state Refresh looks for before it
// fills the ticker again.
void DlgBulletin::OnTickerRestart(CHUDEventArgs*) {
    if (const BulletinRecord* next = ChooseNext()) {
        ShowBulletin(*next);
        return;
    }
    shownId_ = -1;
    if (ticker_) ticker_->SetText(std::wstring());
}

void DlgBulletin::OnRepeatTimer(std::int32_t bulletinId) {
    // A firing for the bulletin now on show is dropped, not postponed, and the search below keeps
    // an id from waiting twice.
    if (bulletinId == shownId_ || !g_pChatSpec || !g_pChatSpec->GetPromptText(kBulletinKind, bulletinId)) return;
    if (std::find(queue_.begin(), queue_.end(), bulletinId) == queue_.end()) queue_.push_back(bulletinId);
}
