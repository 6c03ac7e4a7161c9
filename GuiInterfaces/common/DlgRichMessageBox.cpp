/*
 * Shows a rich-text question whose box grows or shrinks with its text. OnInitDialog records the
 * layout's vertical gaps around the OK button, and Layout reapplies them after each AppendMarkup.
 * ShowRichMessageBox therefore loads the layout first, then appends the text, and centres the box
 * only when its final height is known. Buttons and keys meet in Answer, whose code becomes the
 * return value.
 */
#include "GuiInterfaces/common/DlgRichMessageBox.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ModalDialogRun.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"

DlgRichMessageBox::DlgRichMessageBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    EnableKeyInput(1);
}

DlgRichMessageBox::~DlgRichMessageBox() = default;

int DlgRichMessageBox::OnInitDialog() {
    ok_ = BindDialogControl<CHUDButton>(this, "DlgRichMessageBox_BtnOK", "m_ui.m_pBtnOK", __FILE__, __LINE__);
    if (!ok_) return 0;
    cancel_ =
        BindDialogControl<CHUDButton>(this, "DlgRichMessageBox_BtnCancel", "m_ui.m_pBtnCancel", __FILE__, __LINE__);
    if (!cancel_) return 0;
    frame_ = BindDialogControl<CHUDWindow>(this, "DlgRichMessageBox_FrmBG", "m_ui.m_pFrmBG", __FILE__, __LINE__);
    if (!frame_) return 0;
    rich_ = BindDialogControl<RichDocument>(this, "DlgRichMessageBox_Rbl", "m_ui.m_pRbl", __FILE__, __LINE__);
    if (!rich_) return 0;
    cover_ = BindDialogControl<CHUDWindow>(this, "Dlg_Panel_Cloth_Cover", "m_ui.pWndPnl", __FILE__, __LINE__);
    if (!cover_) return 0;

    const HUD_RECT okRect = ok_->GetRect();
    const HUD_RECT label = rich_->GetRect();
    const HUD_RECT frame = frame_->GetRect();
    const HUD_RECT cover = cover_->GetRect();
    // The gaps are taken from the untouched layout, before any text moves the controls. With the
    // label at y 40 and 100 high and OK at y 150, textGap_ is 150 - 40 - 100 = 10; a frame at y 20
    // and 120 high likewise gives frameGap_ 10.
    textGap_ = okRect.pos.y - label.pos.y - label.size.height;
    bottomMargin_ = GetSize().height - okRect.size.height - okRect.pos.y;
    frameGap_ = okRect.pos.y - frame.pos.y - frame.size.height;
    coverGap_ = okRect.pos.y - cover.pos.y - cover.size.height;
    ok_->BindNativeEvent(this, HUDEvent::Click, &DlgRichMessageBox::OnOkButton);
    cancel_->BindNativeEvent(this, HUDEvent::Click, &DlgRichMessageBox::OnCancelButton);
    return 1;
}

int DlgRichMessageBox::AppendMarkup(const std::string& markup) {
    const int appended = rich_->AppendMarkup(markup);
    Layout();
    return appended;
}

// Measures the text at the label's present width and derives the other vertical positions and
// heights from it. With the label at y 40, textGap_ 10 and text 200 high, the buttons go to y 250;
// a 30 high button and a bottomMargin_ of 20 make the box 300 high. A frame at y 20 with frameGap_
// 10 becomes 220 high, so its distance to the buttons is kept.
void DlgRichMessageBox::Layout() {
    const HUD_SIZE measured = rich_->MeasureAtWidth(rich_->GetSize().width);
    rich_->SetSize(measured);
    const int y = rich_->GetPos().y + textGap_ + measured.height;
    ok_->SetPos(HUD_POSITION(ok_->GetPos().x, y));
    cancel_->SetPos(HUD_POSITION(cancel_->GetPos().x, y));
    SetSize(HUD_SIZE(GetSize().width, y + ok_->GetSize().height + bottomMargin_));
    cover_->SetSize(HUD_SIZE(cover_->GetSize().width, y - cover_->GetPos().y - coverGap_));
    frame_->SetSize(HUD_SIZE(frame_->GetSize().width, y - frame_->GetPos().y - frameGap_));
}

void DlgRichMessageBox::SetFramed(bool framed) {
    frame_->Show(framed ? 1 : 0);
    cover_->Show(framed ? 1 : 0);
    rich_->SetBGStyle(CHUDRes_Instance().GetBGStyle(framed ? kFramedLabelStyle : kPlainLabelStyle));
}

// Records the box's own code next to ending the dialog; it stays 0 when the run ends some other
// way.
void DlgRichMessageBox::Answer(int answer) {
    if (answer == kAnswerOk)
        OnOK();
    else
        OnCancel();
    answer_ = answer;
}

void DlgRichMessageBox::OnKeyDown(CHUDKeyMsg& msg) {
    switch (msg.virtualKey) {
        case platform::VK_RETURN:
        // Virtual key codes of letters equal their capital ASCII characters, so this matches the Y
        // key with or without Shift.
        case 'Y':
            msg.handledBy = this;
            Answer(kAnswerOk);
            return;
        case platform::VK_ESCAPE:
        case 'N':
            msg.handledBy = this;
            Answer(kAnswerCancel);
            return;
        default:
            CHUDContainer::OnKeyDown(msg);
            return;
    }
}

int ShowRichMessageBox(const std::string& markup, const CHUDString& caption, int,
                       const HUDModalOut<DlgRichMessageBox>& outBox, bool framed) {
    outBox.Set(nullptr);
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    auto* box = new DlgRichMessageBox();
    if (!CHUDWidgetFactory_Instance().LoadUi(box, "DlgRichMessageBox.xml")) {
        delete box;
        return 0;
    }
    box->AppendMarkup(markup);
    box->SetCaption(caption.empty() ? CHUDString(GetHUDString("IDS_MESSAGEBOX")) : caption);
    box->SetFramed(framed);
    const HUD_SIZE& size = CHUDManager_Instance().GetScreenSize();
    const HUD_SIZE own = box->GetSize();
    // Uses the size after the text was laid out: on a 1024 x 768 screen, a 400 x 300 box goes to
    // (312, 234).
    box->SetPos(HUD_POSITION((size.width - own.width) / 2, (size.height - own.height) / 2));
    return RunModalDialog(screen, box, outBox, [](DlgRichMessageBox& shown) { return shown.GetAnswer(); });
}
