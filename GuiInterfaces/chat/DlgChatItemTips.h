// The dialog read from "DlgChatItemTips.xml" on the world screen: the tooltip of an item linked into a chat
// line, beside the tooltips of the items the player wears in the same equipment place. Up to four panels
// side by side; only the panels take the mouse (they drag the dialog), the rest lets clicks through.
#pragma once

#include <array>
#include <cstdint>

#include "game/richtext/GuiRecordEvent.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class DlgChatItemTipsPanel;

namespace engine {
class MessageReader;
}

class DlgChatItemTips : public CHUDDialog {
public:
    static constexpr std::size_t kRecordSize = GuiRecordEvent::kRecordSize; // an item link's whole record
    static constexpr int kPanels = 4;

    // Becomes the module-wide instance.
    DlgChatItemTips();
    ~DlgChatItemTips() override;
    DlgChatItemTips(const DlgChatItemTips&) = delete;
    DlgChatItemTips& operator=(const DlgChatItemTips&) = delete;

    int OnInitDialog() override;
    bool HitTest(const HUD_POSITION& point) override;
    bool HitTestCaption(const HUD_POSITION& point) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Keeps the link (its kind and record), fills the panels and shows the dialog in front.
    void ShowLink(int kind, const std::uint8_t* record);
    // The comparison panels again from the player's current equipment.
    void Refresh();
    // Fills the panel from a link; the template id to compare with, 0 when there is none.
    std::int32_t FillPanel(DlgChatItemTipsPanel* panel, int kind, const std::uint8_t* record);
    void FillComparison(std::int32_t templateId);
    void SetCompareEnabled(bool enabled) { compare_ = enabled; }
    int GetLinkKind() const { return kind_; }
    const std::array<std::uint8_t, kRecordSize>& GetLinkRecord() const { return record_; }
    DlgChatItemTipsPanel* GetPanel(int index) const { return index >= 0 && index < kPanels ? panels_[index] : nullptr; }
    int VisiblePanelCount() const;

private:
    void Arrange();
    void OnClose(CHUDEventArgs*);

    std::array<DlgChatItemTipsPanel*, kPanels> panels_{};
    CHUDButton* close_ = nullptr;
    HUD_POSITION closeFromEnd_; // from the right and bottom edges
    int kind_ = 0;
    std::array<std::uint8_t, kRecordSize> record_{};
    bool compare_ = true;
};

// Null while the dialog does not exist.
extern DlgChatItemTips* g_pDlgChatItemTips;
