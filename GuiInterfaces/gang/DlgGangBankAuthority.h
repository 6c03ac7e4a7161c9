// The bank rights dialog ("DlgGangStorage_MoneyRightSet.xml" on the world screen): per gang post but the
// leader, whether it may withdraw from the gang bank, from which devotion on and how much money a day. It
// follows the bank rights the server announces whether it is shown or not.
#pragma once

#include <cstdint>

#include "GuiInterfaces/gang/DlgGangStorageRightsBase.h"
#include "datalayer/GangStorageRecords.h"

class PnlGangBankAuthoritySet;

namespace engine {
class MessageReader;
}

class DlgGangBankAuthority : public DlgGangStorageRightsBase {
public:
    DlgGangBankAuthority();
    ~DlgGangBankAuthority() override;
    DlgGangBankAuthority(const DlgGangBankAuthority&) = delete;
    DlgGangBankAuthority& operator=(const DlgGangBankAuthority&) = delete;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void FillRows() override;
    PnlGangBankAuthoritySet* GetRowPanel(int row) const;

protected:
    CHUDPanel* CreateRow() override;
    bool SendRows() override;

private:
    // A storage header notice: while the dialog is shown, the rows are filled anew only when it brings other
    // bank rights than the rows were filled from (a notice of the balance or the pages leaves what the player
    // typed); when the new rights replace edits, the player is told.
    void OnHeaderNotify();
    // Whether a row differs from the rights it was filled from (the player checked, unchecked or typed).
    bool RowsEdited() const;

    GangStorageRight filledFrom_[GangStorageArea::kPosts];
    bool filled_ = false;
};

// Null while the dialog does not exist.
extern DlgGangBankAuthority* g_pDlgGangBankAuthority;
