// The shortcut bar's middle panel: twelve check buttons that open and close the main windows of the
// world screen (each window checks its button while shown), the PK-state button and picture, and the
// PK-mode switch with its confirmation before leaving peace mode.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

namespace engine {
class MessageReader;
}
class CHUDCheckBox;
class CHUDEventArgs;
class TZorMessageBox;

class PanelShortcutFunc : public CHUDPanel {
public:
    enum Button : int {
        ST_PROPERTY, ST_SPELL, ST_MISSION, ST_PACKAGE, ST_SOCIALITY, ST_PKSTATE,
        ST_SYSTEM, ST_GOLDTRADE, ST_ACTION, ST_FELLOWFRIEND, ST_GUIDE, ST_MALL, ST_COUNT
    };
    static constexpr std::uint32_t kMsgChangeCharParam = 339; // INLMSG_SPELL_REQUESTCHANGECHARPARAM

    // Becomes the module-wide instance.
    explicit PanelShortcutFunc(CHUDWindow* parent);
    ~PanelShortcutFunc() override;
    bool OnLayoutLoaded() override;

    // explicit 0: the next mode after the current one; else `mode`. Leaving peace mode may ask first.
    void ChangePKMode(int isExplicit, int mode);
    // Checks the button of a window number (0 property ... 4 sociality, 5 system ... 10 mall); the
    // PK-state button is never reached. 2 also hides the mission button's sprite.
    void SetFuncChecked(int window, bool checked);
    bool IsFuncChecked(int window) const;
    void ShowButtonSprite(int index, bool show);
    CHUDCheckBox* GetButton(int index) const { return index >= 0 && index < ST_COUNT ? m_pChkFunc[index] : nullptr; }
    bool IsConfirmPending() const { return pending_; }
    // How often a PK-mode change was asked for (hotkey or menu), whether or not it went out.
    int GetChangeRequests() const { return changeRequests_; }
    // The PK-state picture and tip from the local character's record.
    void UpdatePKState();

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnFuncChecked(CHUDEventArgs* args);
    // The string key of the PK state's name (attribute 98: 0 PVE, else PVP).
    static const char* PkStateKey(std::int32_t state);
    void OnConfirmOk(TZorMessageBox* box);
    void OnConfirmCancel(TZorMessageBox* box);
    void SendPKMode(std::int32_t mode);

    CHUDCheckBox* m_pChkFunc[ST_COUNT] = {};
    CHUDWindow* m_pPicPKState = nullptr;
    CHUDWindow* m_pPicPkMode = nullptr;
    bool pending_ = false;
    int changeRequests_ = 0;
    std::int32_t pendingMode_ = 0;
};

// Null while the panel does not exist.
extern PanelShortcutFunc* g_pPanelShortcutFunc;
