// The action dialog, toggled by the hotkey Y: a frame with help and close buttons around the action
// panel. While it is shown the shortcut bar's action button is checked.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDEventArgs;
class CHUDKeyMsg;
class PanelAction;
class SlotObject;
struct ActionSlotRecord;

class DlgAction : public CHUDDialog {
public:
    static constexpr int kShortcutActionButton = 7;

    // Becomes the module-wide instance.
    DlgAction();
    ~DlgAction() override;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // The panel's slot object of the action (shortcut bar, guides); null without the panel.
    SlotObject* FindSlotObject(std::int32_t actionId) const;
    // Performs the action through the panel (shortcut bar).
    void UseAction(const ActionSlotRecord* action);
    // The ride action's icon becomes the background style (fast-ride bar); a logout restores it.
    void SetRideActionIcon(int bgStyleId);

    PanelAction* GetPanel() const { return panel_; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnClose(CHUDEventArgs* args);

    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    PanelAction* panel_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgAction* g_pDlgAction;
