// The bank rights dialog ("DlgGangStorage_MoneyRightSet.xml" on the world screen): per gang post but the
// leader, whether it may withdraw from the gang bank, from which devotion on and how much money a day. It
// follows the bank rights the server announces whether it is shown or not.
#pragma once

#include <cstdint>

#include "GuiInterfaces/gang/DlgGangStorageRightsBase.h"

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
    void FillRows();
    PnlGangBankAuthoritySet* GetRowPanel(int row) const;

protected:
    CHUDPanel* CreateRow() override;
    bool SendRows() override;
};

// Null while the dialog does not exist.
extern DlgGangBankAuthority* g_pDlgGangBankAuthority;
