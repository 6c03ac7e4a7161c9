// The rename dialog ("DlgReName.xml"): when the server announces that the character must be renamed,
// asks for the new name and sends it; the server's answer 1 closes it, any other answer leaves it open
// with the typed name.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEditBox;
class CHUDEventArgs;
class CHUDLabel;

namespace engine {
class MessageReader;
}

class DlgRename : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgRenameNotify = 774;       // INLMSG_RENAME_NOTIFY
    static constexpr std::uint32_t kMsgRenameResult = 775;       // INLMSG_RENAME_RESULT_NOTIFY
    static constexpr std::int32_t kRenameAction = 701;
    static constexpr int kNameLength = 12;

    DlgRename();
    ~DlgRename() override;
    DlgRename(const DlgRename&) = delete;
    DlgRename& operator=(const DlgRename&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;
    void OnShow() override;
    void Close() override;

    // Sends the typed name; the dialog stays open until the answer.
    void RequestRename();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    CHUDEditBox* GetEdit() const { return m_ui.m_pEdt; }
    CHUDLabel* GetLabel() const { return m_ui.m_pLbl; }
    CHUDButton* GetOkButton() const { return m_ui.m_pBtnOK; }
    CHUDButton* GetCancelButton() const { return m_ui.m_pBtnCancel; }

private:
    struct Controls {
        CHUDEditBox* m_pEdt = nullptr;
        CHUDButton* m_pBtnOK = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
        CHUDLabel* m_pLbl = nullptr;
    };

    void ClearTexts();
    void OnOkClick(CHUDEventArgs*);
    void OnCancelClick(CHUDEventArgs*);

    Controls m_ui;
};

// Null while the dialog does not exist.
extern DlgRename* g_pDlgRename;
