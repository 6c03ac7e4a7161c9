/*
 * Edits, for one storage area at a time, which gang posts may take items out, from which devotion
 * on and how many. SetArea picks the area and fills the rows from g_pGangStorageDAO; the base
 * class calls SendRows on OK, which turns the rows into requests for that same area. When
 * kGangStorItemAuth reports success, the rows are filled again from the DAO, so they end up
 * showing the rights as stored.
 */
#include "GuiInterfaces/gang/DlgGangStorageAuthority.h"

#include "GuiInterfaces/gang/PnlGangStorageAuthoritySet.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/gang/GangStorageRequests.h"
#include "game/gang/GangStorageRules.h"
#include "hudlib/HUDCheckBox.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace msg = datalayer::msg;

DlgGangStorageAuthority* g_pDlgGangStorageAuthority = nullptr;

namespace {
constexpr std::uint32_t kDlgGangStorageAuthorityMessages[] = {msg::kGangStorItemAuth, msg::kGangRightsNotify};
}

DlgGangStorageAuthority::DlgGangStorageAuthority() : DlgGangStorageRightsBase("DlgGangStorage_ItemRightSet") {
    g_pDlgGangStorageAuthority = this;
    for (std::uint32_t id : kDlgGangStorageAuthorityMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangStorageAuthority::OnMessage));
}

DlgGangStorageAuthority::~DlgGangStorageAuthority() {
    for (std::uint32_t id : kDlgGangStorageAuthorityMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGangStorageAuthority == this) g_pDlgGangStorageAuthority = nullptr;
}

CHUDPanel* DlgGangStorageAuthority::CreateRow() {
    return CreatePanelFromLayout<PnlGangStorageAuthoritySet>("DlgGangStorage_ItemRightSet_Item.xml", this);
}

PnlGangStorageAuthoritySet* DlgGangStorageAuthority::GetRowPanel(int row) const {
    // The base class keeps rows as plain panels. The result is null for a row out of range or not
    // made yet.
    return dynamic_cast<PnlGangStorageAuthoritySet*>(GetRow(row));
}

void DlgGangStorageAuthority::SetArea(std::uint16_t key) {
    // Kept beyond the filling, because SendRows addresses its requests with it and OnMessage
    // compares answers against it.
    key_ = key;
    FillRows();
}

void DlgGangStorageAuthority::FillRows() {
    const GangStorageArea* area = g_pGangStorageDAO ? g_pGangStorageDAO->GetArea(key_) : nullptr;
    // With an unknown area, or before OnInitDialog has made the rows, nothing is changed.
    if (!area || !GetRowPanel(0)) return;
    for (int row = 0; row < kRows; ++row) {
        const int post = GangStoragePostOfRow(row);
        // Row and post numbers differ, and a negative post means the row has none.
        if (post < 0) continue;
        const GangStorageRight& right = area->rights[post];
        // A quota of -1 means the post may not take anything out. Any other value checks the box,
        // 0 included: a right with devotion 300 and quota 5 gives a checked row reading 300 and 5.
        if (right.quota == -1) {
            GetCheck(row)->SetCheck(0);
            GetRowPanel(row)->Clear();
        } else {
            GetCheck(row)->SetCheck(1);
            GetRowPanel(row)->SetDevotion(right.minDevotion);
            GetRowPanel(row)->SetItems(right.quota);
        }
    }
    // Brings the row panels in line with the boxes just set, without relying on SetCheck to raise
    // Checked.
    EnableRowsByChecks();
}

bool DlgGangStorageAuthority::SendRows() {
    for (int row = 0; row < kRows; ++row) {
        const int post = GangStoragePostOfRow(row);
        PnlGangStorageAuthoritySet* panel = GetRowPanel(row);
        if (post < 0 || !panel) continue;
        const bool allowed = GetCheck(row)->GetCheck() != 0;
        // An unchecked row sends -1 for both values whatever its fields hold, and FillRows turns
        // that -1 back into an unchecked row.
        SendGangStorageRight(GangStorageOp::kItemRight, post, allowed ? panel->GetDevotion() : -1,
                             allowed ? panel->GetItems() : -1, key_);
    }
    // Nothing is refused here, so the base class hides the dialog after each OK.
    return true;
}

int DlgGangStorageAuthority::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case msg::kGangStorItemAuth: {
            // [u8 result][u16 area key], then the rights the data layer reads: refused when either ran past the end.
            if (!reader || reader->TakeBits(8) != 1) return 1;
            const auto key = static_cast<std::uint16_t>(reader->TakeBits(16));
            if (RefuseCutMessage(*reader, messageId, "DlgGangStorageAuthority") ||
                RefuseCutIntake(messageId, "DlgGangStorageAuthority"))
                return 1;
            // An answer for another area is ignored, since SetArea reads that area's rights when
            // it is chosen. The refill replaces whatever is typed in the rows.
            if (key == key_) FillRows();
            return 1;
        }
        case msg::kGangRightsNotify: ApplyRightsRule(); return 1;
        default: return 0;
    }
}
