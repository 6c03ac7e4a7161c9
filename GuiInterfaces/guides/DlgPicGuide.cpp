/*
 * Binds a close button, a picture and a rich text, then lets callers set the picture by style id
 * and append markup to the text. Until the binding in OnInitDialog has run, both setters do
 * nothing. Update moves the fade on while the dialog is visible, and hiding ends it.
 */
#include "GuiInterfaces/guides/DlgPicGuide.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"

DlgPicGuide::DlgPicGuide() = default;

DlgPicGuide::~DlgPicGuide() = default;

int DlgPicGuide::OnInitDialog() {
    // No log line for a missing control: the picture guide just does not load.
    m_ui.m_pCloseBtn = BindDialogControl<CHUDButton>(this, "DlgGuideLabel_BtnClose", nullptr, nullptr, 0);
    if (!m_ui.m_pCloseBtn) return 0;
    BindCloseButton(m_ui.m_pCloseBtn);
    m_ui.m_pPic = BindDialogControl<CHUDWindow>(this, "DlgPicGuide_GuidePic", nullptr, nullptr, 0);
    if (!m_ui.m_pPic) return 0;
    // Bound last: if an earlier control is missing, this pointer stays null too, and AppendText
    // tolerates that.
    m_ui.m_pRbl = BindDialogControl<RichDocument>(this, "DlgPicGuide_GuideRbl", nullptr, nullptr, 0);
    return m_ui.m_pRbl ? 1 : 0;
}

void DlgPicGuide::SetPicture(std::int32_t styleId) {
    if (m_ui.m_pPic) m_ui.m_pPic->SetBGStyle(CHUDRes_Instance().GetBGStyle(styleId));
}

void DlgPicGuide::AppendText(const std::string& markup) {
    if (m_ui.m_pRbl) m_ui.m_pRbl->AppendMarkup(markup);
}

void DlgPicGuide::Update() {
    if (IsVisible()) StepFade();
}

void DlgPicGuide::OnHide() {
    EndFade();
}
