// The picture guide ("DlgPicGuide.xml") on the guide labels' popup screen: a picture with a rich text and
// a close button where its layout puts it; it fades out when its label is done.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class RichDocument;

class DlgPicGuide : public CHUDDialog {
public:
    DlgPicGuide();
    ~DlgPicGuide() override;

    // Shown only while the guide prompts are on.
    void Show(int flag) override;
    void Draw(const CHUDDrawContext& context) override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    void SetPicture(std::int32_t styleId);
    // Appends the markup (a whole "Content" document) to the text.
    void AppendText(const std::string& markup);
    void SetLabelId(std::int32_t labelId) { labelId_ = labelId; }
    std::int32_t GetLabelId() const { return labelId_; }
    void StartFade();
    bool IsFading() const { return fading_ != 0; }

    CHUDButton* GetCloseButton() const { return m_ui.m_pCloseBtn; }
    RichDocument* GetText() const { return m_ui.m_pRbl; }

private:
    struct Controls {
        CHUDButton* m_pCloseBtn = nullptr;
        CHUDWindow* m_pPic = nullptr;
        RichDocument* m_pRbl = nullptr;
    };

    void OnClose(CHUDEventArgs*);

    Controls m_ui;
    std::int32_t labelId_ = 0;
    std::int32_t fading_ = 0;
    double fadeStart_ = 0.0;
};
