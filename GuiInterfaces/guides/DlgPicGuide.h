// The picture guide ("DlgPicGuide.xml") on the guide labels' popup screen: a picture with a rich text and
// a close button where its layout puts it; it fades out when its label is done.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/guides/GuideLabelDialog.h"

class CHUDButton;
class RichDocument;

class DlgPicGuide : public GuideLabelDialog {
public:
    DlgPicGuide();
    ~DlgPicGuide() override;

    void Update() override;
    int OnInitDialog() override;
    void OnHide() override;

    void SetPicture(std::int32_t styleId);
    // Appends the markup (a whole "Content" document) to the text.
    void AppendText(const std::string& markup);

    CHUDButton* GetCloseButton() const { return m_ui.m_pCloseBtn; }
    RichDocument* GetText() const { return m_ui.m_pRbl; }

private:
    struct Controls {
        CHUDButton* m_pCloseBtn = nullptr;
        CHUDWindow* m_pPic = nullptr;
        RichDocument* m_pRbl = nullptr;
    };

    Controls m_ui;
};
