// The scrolling panel of the action dialog: every character action as an icon slot, in three titled
// sections (base actions, invitations, emotions), seven to a row. A right-click performs the action;
// a slot dragged onto the shortcut bar is placed there.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDPanel.h"

namespace engine {
class MessageReader;
}
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDScrollBar;
class CHUDValueEventArgs;
class HUDSlot;
class SlotObject;
struct ActionSlotRecord;

class PanelAction : public CHUDPanel {
public:
    static constexpr int kSlotContainer = 16;     // the action slots' container
    static constexpr int kShortcutContainer = 7;  // the shortcut bar's slots
    static constexpr int kSpacing = 4;
    static constexpr int kColumns = 7;
    static constexpr int kTemplateSlots = 7;
    static constexpr std::int32_t kRideAction = 7;
    static constexpr std::uint32_t kMsgEmotion = 600; // INLMSG_CAHR_REQUEST_EMOTION
    static constexpr float kSelectRange = 250.0f;

    // Becomes the module-wide instance.
    explicit PanelAction(CHUDWindow* parent);
    ~PanelAction() override;

    bool OnLayoutLoaded() override;

    // The slot object of an action: base actions first, then invitations, then emotions. Null when
    // no slot of that action holds one.
    SlotObject* FindSlotObject(std::int32_t actionId) const;
    // Performs the action; null does nothing.
    void UseAction(const ActionSlotRecord* action);
    // The first base slot of the ride action, or null.
    HUDSlot* FindRideSlot() const;

    const std::vector<HUDSlot*>& GetSection(int kind) const { return sections_[kind < 1 || kind > 3 ? 0 : kind - 1]; }
    CHUDScrollBar* GetScrollBar() const { return m_ui.m_pScrollBar; }
    // The page height the scroll range was set for (layout checks).
    int GetContentBottom() const { return contentBottom_; }

    struct Controls {
        HUDSlot* m_pSlotArray[kTemplateSlots] = {};
        CHUDWindow* m_pLblBase = nullptr;
        CHUDWindow* m_pLblInvite = nullptr;
        CHUDWindow* m_pLblFace = nullptr;
        CHUDWindow* m_pFrmTitleBG_0 = nullptr;
        CHUDWindow* m_pFrmTitleBG_1 = nullptr;
        CHUDWindow* m_pFrmTitleBG_2 = nullptr;
        CHUDScrollBar* m_pScrollBar = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

    void OnScroll(CHUDValueEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void BuildSlots();
    void PlaceTitles();
    void SetScrollRange();
    void UseBaseAction(const ActionSlotRecord& action);
    void UseInvitation(const ActionSlotRecord& action);

    Controls m_ui;
    std::vector<HUDSlot*> sections_[3];
    HUD_POSITION slotOrigin_;
    HUD_SIZE slotSize_;
    int labelOffset_ = 0;
    int frameOffset_ = 0;
    int contentBottom_ = 0;
};

// Null while the panel does not exist.
extern PanelAction* g_pPanelAction;
