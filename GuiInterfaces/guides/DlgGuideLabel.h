// The text guide label ("DlgGuideLabel.xml") on the guide labels' popup screen: a rich text in a frame,
// an optional picture, a close button, a check box that turns the guide prompts off, and the arrow that
// follows the label's target every frame.
#pragma once

#include <cstdint>

#include "GuiInterfaces/guides/GuideArrowDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;

class DlgGuideLabel : public GuideArrowDialog {
public:
    DlgGuideLabel();
    ~DlgGuideLabel() override;

    // Shown only while the guide prompts are on.
    void Show(int flag) override;
    void Draw(const CHUDDrawContext& context) override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    void SetPicture(std::int32_t styleId);
    void SetLabelId(std::int32_t labelId) { labelId_ = labelId; }
    std::int32_t GetLabelId() const { return labelId_; }
    void StartFade();
    bool IsFading() const { return fading_ != 0; }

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

    void OnClose(CHUDEventArgs*);

    Controls m_ui;
    std::int32_t labelId_ = 0;
    std::int32_t fading_ = 0;
    double fadeStart_ = 0.0;
};
