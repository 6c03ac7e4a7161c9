// The dialog read from "DlgGang_Monger.xml" on the world screen. For now it keeps the monger post count
// and takes the monger posts the gang page's menu asks for.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDMenu;

class DlgGangMonger : public CHUDDialog {
public:
    static constexpr int kMongerSlots = 5;

    // Becomes the module-wide instance.
    DlgGangMonger();
    ~DlgGangMonger() override;
    DlgGangMonger(const DlgGangMonger&) = delete;
    DlgGangMonger& operator=(const DlgGangMonger&) = delete;

    // A monger post for the member from the post menu; kept until the request itself is done.
    void ChangeMonger(CHUDMenu* menu, void* unused, int index, std::uint32_t memberId);
    int GetLastMongerIndex() const { return lastIndex_; }
    std::uint32_t GetLastMongerMember() const { return lastMember_; }

    int GetMongerSlotCount() const { return slots_; }
    void ResetMongerSlots() { slots_ = kMongerSlots; }

private:
    int slots_ = kMongerSlots;
    int lastIndex_ = -1;
    std::uint32_t lastMember_ = 0;
};

// Null until the dialog is created.
extern DlgGangMonger* g_pDlgGangMonger;
