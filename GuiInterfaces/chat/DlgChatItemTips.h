// The dialog read from "DlgChatItemTips.xml" on the world screen: shows the item of a clicked item link.
#pragma once

#include <array>
#include <cstdint>

#include "game/richtext/GuiRecordEvent.h"
#include "hudlib/HUDDialog.h"

class DlgChatItemTips : public CHUDDialog {
public:
    static constexpr std::size_t kRecordSize = GuiRecordEvent::kRecordSize; // an item link's whole record

    // Becomes the module-wide instance.
    DlgChatItemTips();
    ~DlgChatItemTips() override;
    DlgChatItemTips(const DlgChatItemTips&) = delete;
    DlgChatItemTips& operator=(const DlgChatItemTips&) = delete;

    // Keeps the link (its kind and record) and shows the dialog.
    void ShowLink(int kind, const std::uint8_t* record);
    int GetLinkKind() const { return kind_; }
    const std::array<std::uint8_t, kRecordSize>& GetLinkRecord() const { return record_; }

private:
    int kind_ = 0;
    std::array<std::uint8_t, kRecordSize> record_{};
};

// Null while the dialog does not exist.
extern DlgChatItemTips* g_pDlgChatItemTips;
