/*
 * Edits which gang posts may draw on the gang's bank money, with a check box, a devotion minimum
 * and an amount per row. FillRows copies the data layer's rights into the rows and remembers them
 * in filledFrom_. SendRows turns the rows back into one request per post. When new records arrive,
 * OnHeaderNotify compares them with that remembered copy, so unchanged records leave the player's
 * edits in place and changed ones replace them with a notice.
 */
#include "GuiInterfaces/gang/DlgGangBankAuthority.h"

#include <limits>

#include "GuiInterfaces/gang/PnlGangBankAuthoritySet.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/gang/GangStorageRequests.h"
#include "game/gang/GangStorageRules.h"
#include "hudlib/HUDCheckBox.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

namespace msg = datalayer::msg;

DlgGangBankAuthority* g_pDlgGangBankAuthority = nullptr;

namespace {
// Used for subscribing and unsubscribing alike, so the two cannot drift apart.
constexpr std::uint32_t kDlgGangBankAuthorityMessages[] = {msg::kGangStorHeaderNotify, msg::kGangStorBankAuth, msg::kGangRightsNotify};
}

DlgGangBankAuthority::DlgGangBankAuthority() : DlgGangStorageRightsBase("DlgGangStorage_MoneyRightSet") {
    g_pDlgGangBankAuthority = this;
    for (std::uint32_t id : kDlgGangBankAuthorityMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangBankAuthority::OnMessage));
}

DlgGangBankAuthority::~DlgGangBankAuthority() {
    for (std::uint32_t id : kDlgGangBankAuthorityMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGangBankAuthority == this) g_pDlgGangBankAuthority = nullptr;
}

CHUDPanel* DlgGangBankAuthority::CreateRow() {
    return CreatePanelFromLayout<PnlGangBankAuthoritySet>("DlgGangStorage_MoneyRightSet_Item.xml", this);
}

// Null when the row does not exist or holds another kind of panel; callers test for it before
// using the row.
PnlGangBankAuthoritySet* DlgGangBankAuthority::GetRowPanel(int row) const {
    return dynamic_cast<PnlGangBankAuthoritySet*>(GetRow(row));
}

// Shows the stored rights and drops whatever the rows held. Rows are cleared first, so a post
// without a right ends up unchecked and empty.
void DlgGangBankAuthority::FillRows() {
    if (!GetRowPanel(0)) return;
    for (int row = 0; row < kRows; ++row) {
        GetCheck(row)->SetCheck(0);
        GetRowPanel(row)->Clear();
    }
    const GangStorageRight* rights = g_pGangStorageDAO ? g_pGangStorageDAO->GetBankRights() : nullptr;
    for (int post = 0; post < GangStorageArea::kPosts; ++post) filledFrom_[post] = rights ? rights[post] : GangStorageRight();
    filled_ = true;
    for (int row = 0; rights && row < kRows; ++row) {
        const int post = GangStoragePostOfRow(row);
        // A quota of -1 means the post has no right, so its row stays unchecked; a quota of 0
        // still counts as a right.
        if (post < 0 || rights[post].quota == -1) continue;
        GetCheck(row)->SetCheck(1);
        GetRowPanel(row)->SetDevotion(rights[post].minDevotion);
        GetRowPanel(row)->SetMoney(static_cast<std::uint32_t>(rights[post].quota));
    }
    EnableRowsByChecks();
}

// Checks all amounts before sending the first request, so one bad row cannot leave the rights half
// changed. An amount of 2147483647 passes; 2147483648 stops the whole set. Unchecked rows are not
// tested, as their amount is not sent.
bool DlgGangBankAuthority::SendRows() {
    // The request carries the money in a signed 32-bit field: an amount beyond it sends nothing at all,
    // and the player is told so.
    for (int row = 0; row < kRows; ++row)
        if (GetRowPanel(row) && GetCheck(row)->GetCheck() &&
            GetRowPanel(row)->GetMoney() > std::numeric_limits<std::int32_t>::max()) {
            PromptService_Instance().ShowPromptByKey("IDS_DLG_GANGBANKAUTHORITY_MONEY_TOO_LARGE");
            return false;
        }
    for (int row = 0; row < kRows; ++row) {
        const int post = GangStoragePostOfRow(row);
        PnlGangBankAuthoritySet* panel = GetRowPanel(row);
        if (post < 0 || !panel) continue;
        const bool allowed = GetCheck(row)->GetCheck() != 0;
        // An unchecked row sends -1 for both values, the same mark FillRows reads as no right.
        SendGangStorageRight(GangStorageOp::kBankRight, post, allowed ? panel->GetDevotion() : -1,
                             allowed ? static_cast<std::int32_t>(panel->GetMoney()) : -1, 0);
    }
    return true;
}

int DlgGangBankAuthority::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case msg::kGangStorHeaderNotify:
            // The rows show the data layer's bank rights: a header it refused changes nothing here.
            if (RefuseCutIntake(messageId, "DlgGangBankAuthority")) return 1;
            OnHeaderNotify();
            return 1;
        case msg::kGangStorBankAuth: {
            // [u8 result], then the rights the data layer reads: refused when either ran past the end.
            if (!reader) return 1;
            // The result byte must be read even though it is used later, because the overrun check
            // that follows covers it.
            const bool taken = reader->TakeBits(8) == 1;
            if (RefuseCutMessage(*reader, messageId, "DlgGangBankAuthority") ||
                RefuseCutIntake(messageId, "DlgGangBankAuthority"))
                return 1;
            // Only a result of 1 refills the rows; after any other result the player's entries
            // stay as they are.
            if (taken) FillRows();
            return 1;
        }
        case msg::kGangRightsNotify: ApplyRightsRule(); return 1;
        default: return 0;
    }
}

// Decides whether newly arrived records may overwrite a window the player is working in.
void DlgGangBankAuthority::OnHeaderNotify() {
    // Hidden, the rows hold no edit (Cancel, close and Escape discard it; OK sent it): they follow the records.
    if (!IsVisible()) {
        FillRows();
        return;
    }
    const GangStorageRight* rights = g_pGangStorageDAO ? g_pGangStorageDAO->GetBankRights() : nullptr;
    // Rows never filled count as different, so the first records are always shown.
    bool same = filled_;
    for (int post = 0; same && post < GangStorageArea::kPosts; ++post) {
        const GangStorageRight now = rights ? rights[post] : GangStorageRight();
        same = now.minDevotion == filledFrom_[post].minDevotion && now.quota == filledFrom_[post].quota;
    }
    if (same) return;
    // Must be asked before FillRows, which replaces both the rows and the copy they are compared
    // with. The notice appears only if edits were lost.
    const bool replacesEdits = RowsEdited();
    FillRows();
    if (replacesEdits) PromptService_Instance().ShowPromptByKey("IDS_DLG_GANGBANKAUTHORITY_RIGHTS_CHANGED");
}

// Compares the rows with what FillRows last put there, not with the current records. A changed
// check mark is enough; the values count only where the right existed, so text in a row that was
// and is unchecked is no edit.
bool DlgGangBankAuthority::RowsEdited() const {
    if (!filled_) return false;
    for (int row = 0; row < kRows; ++row) {
        const int post = GangStoragePostOfRow(row);
        const PnlGangBankAuthoritySet* panel = GetRowPanel(row);
        if (post < 0 || !panel || !GetCheck(row)) continue;
        const bool allowed = filledFrom_[post].quota != -1;
        if ((GetCheck(row)->GetCheck() != 0) != allowed) return true;
        // The quota goes through the same unsigned conversion as in FillRows. A stored -2 is shown
        // as 4294967294 and compared as 4294967294, so it does not pass for an edit.
        if (allowed && (panel->GetDevotion() != filledFrom_[post].minDevotion ||
                        panel->GetMoney() !=
                            static_cast<std::int64_t>(static_cast<std::uint32_t>(filledFrom_[post].quota))))
            return true;
    }
    return false;
}
