// The noble mini button ("DlgVip_MiniBtn.xml"): shown by the noble page when the character's noble
// level went up or down; a click explains the change in a confirmation box whose OK opens the property
// window on its noble page.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgVip_MiniBtn : public CHUDDialog {
public:
    enum Tip : std::int32_t { kTipNone = 0, kTipLevelUp = 1, kTipLevelDown = 2 };

    // Becomes the module-wide instance.
    DlgVip_MiniBtn();
    ~DlgVip_MiniBtn() override;
    DlgVip_MiniBtn(const DlgVip_MiniBtn&) = delete;
    DlgVip_MiniBtn& operator=(const DlgVip_MiniBtn&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetTip(std::int32_t tip) { tip_ = tip; }
    std::int32_t GetTip() const { return tip_; }
    // Shows or hides the dialog and its button.
    void ShowButton(int flag);
    CHUDButton* GetButton() const { return m_pBtn; }

private:
    void OnClick(CHUDEventArgs*);
    void OnConfirmOk(TZorMessageBox*);

    CHUDButton* m_pBtn = nullptr;
    std::int32_t tip_ = kTipNone;
};

// Null while the dialog does not exist.
extern DlgVip_MiniBtn* g_pDlgVip_MiniBtn;
