// The rights dialog of one gang storage area ("DlgGangStorage_ItemRightSet.xml" on the world screen): per
// gang post but the leader, whether it may take items out of the area, from which devotion on and how many
// a day. An area's rights button hands it the area and shows it.
#pragma once

#include <cstdint>

#include "GuiInterfaces/gang/DlgGangStorageRightsBase.h"

class PnlGangStorageAuthoritySet;

namespace engine {
class MessageReader;
}

class DlgGangStorageAuthority : public DlgGangStorageRightsBase {
public:
    DlgGangStorageAuthority();
    ~DlgGangStorageAuthority() override;
    DlgGangStorageAuthority(const DlgGangStorageAuthority&) = delete;
    DlgGangStorageAuthority& operator=(const DlgGangStorageAuthority&) = delete;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // Keeps the area and fills the rows from its rights; the caller shows the dialog.
    void SetArea(std::uint16_t key);
    std::uint16_t GetArea() const { return key_; }
    void FillRows() override;
    PnlGangStorageAuthoritySet* GetRowPanel(int row) const;

protected:
    CHUDPanel* CreateRow() override;
    bool SendRows() override;

private:
    std::uint16_t key_ = 0;
};

// Null while the dialog does not exist.
extern DlgGangStorageAuthority* g_pDlgGangStorageAuthority;
