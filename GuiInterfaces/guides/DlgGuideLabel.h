// The text guide label ("DlgGuideLabel.xml") on the guide labels' popup screen: a rich text in a frame,
// an optional picture, a close button, a check box that turns the guide prompts off, and the arrow that
// follows the label's target every frame.
#pragma once

#include <cstdint>

#include "GuiInterfaces/guides/GuideArrowDialog.h"

class CHUDButton;
class CHUDCheckBox;

class DlgGuideLabel : public GuideArrowDialog {
public:
    DlgGuideLabel();
    ~DlgGuideLabel() override;

    void Update() override;
    int OnInitDialog() override;
    void OnHide() override;

    void SetPicture(std::int32_t styleId);

    CHUDButton* GetCloseButton() const { return m_ui.m_pCloseBtn; }
    CHUDCheckBox* GetCheckBox() const { return m_ui.m_pChk; }
    CHUDWindow* GetPicture() const { return m_ui.m_pPicInsert; }

private:
    struct Controls {
        CHUDWindow* m_pFramContentBGPic = nullptr;
        CHUDButton* m_pCloseBtn = nullptr;
        CHUDWindow* m_pPicInsert = nullptr;
        CHUDCheckBox* m_pChk = nullptr;
    };

    Controls m_ui;
};
