/*
 * Binds the label's controls, then moves the arrow and frame to the label's anchor on each Update
 * while the dialog is visible and not fading. Placement, fading and the arrow arrays come from the
 * base class; the check box is read only when the dialog hides.
 */
#include "GuiInterfaces/guides/DlgGuideLabel.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/settings/DlgSystOpt.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideLabelTemplate.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "platform/Format.h"

namespace {
constexpr const char* kDlgGuideLabelLogFile = "GuiInterfaces/DlgGuideLabel";
} // namespace

DlgGuideLabel::DlgGuideLabel() = default;

DlgGuideLabel::~DlgGuideLabel() = default;

int DlgGuideLabel::OnInitDialog() {
    for (int i = 0; i < kDirectionCount; ++i) {
        const std::string pic = platform::FormatNarrow("DlgGuideLabel_PicPointPic%02d", i);
        arrows_[i] = BindDialogControl<CHUDWindow>(this, pic.c_str(), "m_pPointPics[i]", kDlgGuideLabelLogFile, __LINE__);
        // Every direction needs both its arrow and its bank, so one missing control ends the setup
        // with 0.
        if (!arrows_[i]) return 0;
        const std::string bank = platform::FormatNarrow("DlgGuideLabel_PicPointBnk%02d", i);
        banks_[i] = BindDialogControl<CHUDWindow>(this, bank.c_str(), "m_pPointBnks[i]", kDlgGuideLabelLogFile, __LINE__);
        if (!banks_[i]) return 0;
        // Saved before the first placement below, so the offsets are those of the layout.
        bankOffsets_[i] = banks_[i]->GetPos();
    }
    ZOR_BIND_DIALOG_CONTROL(RichDocument, content_, "DlgGuideLabel_PicContentRLb", kDlgGuideLabelLogFile);
    content_->SetThroughOver(1);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFramContentBGPic, "DlgLabelGuide_FrmContentBGPic", kDlgGuideLabelLogFile);
    PlaceWithCurrentDirection(target_);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pCloseBtn, "DlgGuideLabel_BtnClose", kDlgGuideLabelLogFile);
    BindCloseButton(m_ui.m_pCloseBtn);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicInsert, "DlgGuideLabel_PicInsert", kDlgGuideLabelLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChk, "DlgGuideLabel_Chk", kDlgGuideLabelLogFile);
    return 1;
}

void DlgGuideLabel::SetPicture(std::int32_t styleId) {
    if (m_ui.m_pPicInsert) m_ui.m_pPicInsert->SetBGStyle(CHUDRes_Instance().GetBGStyle(styleId));
}

void DlgGuideLabel::Update() {
    if (!IsVisible()) return;
    // A fade takes the whole update, so the label does not follow its target meanwhile.
    if (IsFading()) {
        StepFade();
        return;
    }
    // A labelId_ of 0 or an unknown id leaves the label where it is.
    if (const GuideLabelTemplate* label =
            g_pDataTemplate && labelId_ ? g_pDataTemplate->GetGuideLabelTemplate(labelId_) : nullptr) {
        const HUD_POSITION point = GuideLabelSystem_Instance().GetLabelAnchorPoint(labelId_);
        // The anchor kind decides whether the present arrow direction is kept or PlaceAt handles
        // the point.
        if (guide_anchor::KeepsDirection(label->anchorKind))
            PlaceWithCurrentDirection(point);
        else
            PlaceAt(point);
    }
}

void DlgGuideLabel::OnHide() {
    EndFade();
    // Ticking the box takes effect here, on hiding, and only while labels are still enabled and
    // the options dialog exists.
    if (GuideLabelSystem_Instance().GetLabelsEnabled() && m_ui.m_pChk && m_ui.m_pChk->GetCheck() && g_pDlgSystOpt)
        g_pDlgSystOpt->TurnOffGuidePrompts();
}
