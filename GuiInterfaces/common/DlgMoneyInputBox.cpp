/*
 * Asks for an amount in three edit fields and returns an answer code. ShowMoneyInputBox loads the
 * layout, applies the texts and field flags, then runs the box; both buttons and the Enter and
 * Escape keys end in Answer, and the amount is read from the fields only for an OK answer. The
 * field and label arrays share one index order (ding, liang, wen), on which the flags, the Tab
 * order and the amount all rely.
 */
#include "GuiInterfaces/common/DlgMoneyInputBox.h"

#include <limits>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ModalDialogRun.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"

DlgMoneyInputBox::DlgMoneyInputBox() : CHUDDialog(kTypeId, nullptr, -1, HUD_RECT()) {
    EnableKeyInput(1);
}

DlgMoneyInputBox::~DlgMoneyInputBox() = default;

int DlgMoneyInputBox::OnInitDialog() {
    static const char* const fields[3] = {"DlgMoneyInputBox_EdtDing", "DlgMoneyInputBox_EdtLiang",
                                          "DlgMoneyInputBox_EdtWen"};
    static const char* const labels[3] = {"DlgMoneyInputBox_LblDing", "DlgMoneyInputBox_LblLiang",
                                          "DlgMoneyInputBox_LblWen"};
    for (int i = 0; i < 3; ++i) {
        fields_[i] = BindDialogControl<CHUDEditBox>(this, fields[i], nullptr, __FILE__, __LINE__);
        unitLabels_[i] = BindDialogControl<CHUDLabel>(this, labels[i], nullptr, __FILE__, __LINE__);
        if (!fields_[i] || !unitLabels_[i]) return 0;
    }
    unitName_ = BindDialogControl<CHUDLabel>(this, "DlgMoneyInputBox_LblUnit", nullptr, __FILE__, __LINE__);
    ok_ = BindDialogControl<CHUDButton>(this, "DlgMoneyInputBox_BtnYesOk", nullptr, __FILE__, __LINE__);
    cancel_ = BindDialogControl<CHUDButton>(this, "DlgMoneyInputBox_BtnCancel", nullptr, __FILE__, __LINE__);
    if (!unitName_ || !ok_ || !cancel_) return 0;
    ok_->BindNativeEvent(this, HUDEvent::Click, &DlgMoneyInputBox::OnOkButton);
    cancel_->BindNativeEvent(this, HUDEvent::Click, &DlgMoneyInputBox::OnCancelButton);
    FocusField(fields_[0]);
    return 1;
}

void DlgMoneyInputBox::ApplyFieldFlags(int flags) {
    const int hide[3] = {kHideDing, kHideLiang, kHideWen};
    const int focus[3] = {kFocusDing, kFocusLiang, kFocusWen};
    // Hiding comes first so that the visibility test in the focus loop sees its result: flags 9
    // (kHideDing + kFocusDing) hide the ding field and move no focus. With several focus flags
    // set, the last visible field in index order gets it.
    for (int i = 0; i < 3; ++i)
        if (flags & hide[i]) {
            fields_[i]->Show(0);
            unitLabels_[i]->Show(0);
        }
    for (int i = 0; i < 3; ++i)
        if ((flags & focus[i]) && fields_[i]->IsVisible()) FocusField(fields_[i]);
}

void DlgMoneyInputBox::SetUnitText(const CHUDString& text) {
    unitName_->SetCaption(text);
    unitName_->Show(1);
}

std::int32_t DlgMoneyInputBox::LeadingNumber(const CHUDString& text) {
    // The 64-bit value cannot overflow, because it is at most 2147483647 before each
    // multiplication and is capped right after it. "12a5" gives 12, and "-5" gives 0 because the
    // minus sign already stops the loop.
    std::int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t DlgMoneyInputBox::GetAmount() const {
    // The operands are widened before multiplying, as a capped field times 10000 would not fit in
    // 32 bits. Fields 3, 25 and 40 give 30000 + 2500 + 40 = 32540.
    return static_cast<std::int64_t>(LeadingNumber(fields_[0]->GetText())) * 10000 +
           static_cast<std::int64_t>(LeadingNumber(fields_[1]->GetText())) * 100 + LeadingNumber(fields_[2]->GetText());
}

void DlgMoneyInputBox::FocusField(CHUDEditBox* field) {
    SetFocusWindow(field);
    field->SelectAll();
}

void DlgMoneyInputBox::NextField() {
    CHUDWindow* focused = GetFocusChild();
    int from = 2; // no field focused counts as the wen field
    for (int i = 0; i < 3; ++i)
        if (focused == fields_[i]) from = i;
    // Two steps cover just the other two fields, wrapping around with % 3. From ding (0) with
    // liang hidden, step 1 is skipped and step 2 reaches wen; when both others are hidden, the
    // focus stays where it is.
    for (int step = 1; step < 3; ++step) {
        CHUDEditBox* next = fields_[(from + step) % 3];
        if (next->IsVisible()) {
            FocusField(next);
            return;
        }
    }
}

// Ends the dialog and records the box's own code, which differs from the dialog's result. answer_
// stays 0 if the run ends without passing through here.
void DlgMoneyInputBox::Answer(int answer) {
    if (answer == kAnswerOk)
        OnOK();
    else
        OnCancel();
    answer_ = answer;
}

void DlgMoneyInputBox::OnKeyDown(CHUDKeyMsg& msg) {
    switch (msg.virtualKey) {
        case platform::VK_TAB:
            NextField();
            break;
        case platform::VK_RETURN:
            Answer(kAnswerOk);
            break;
        case platform::VK_ESCAPE:
            Answer(kAnswerCancel);
            break;
        default:
            CHUDContainer::OnKeyDown(msg);
            break;
    }
    // Reached for each key, so even those passed to the container end up marked as handled by this
    // box.
    msg.handledBy = this;
}

int ShowMoneyInputBox(std::int64_t* outAmount, int flags, const CHUDString& caption, const CHUDString& unitText,
                      const HUDModalOut<DlgMoneyInputBox>& outBox) {
    outBox.Set(nullptr);
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    auto* box = new DlgMoneyInputBox();
    if (!CHUDWidgetFactory_Instance().LoadUi(box, "DlgMoneyInputBox.xml")) {
        delete box;
        return 0;
    }
    // An empty caption or unit text keeps what the layout file provides.
    if (!caption.empty()) box->SetCaption(caption);
    if (!unitText.empty()) box->SetUnitText(unitText);
    box->ApplyFieldFlags(flags);
    return RunModalDialog(screen, box, outBox, [outAmount](DlgMoneyInputBox& shown) {
        const int answer = shown.GetAnswer();
        // On Cancel the caller's amount is left untouched; a null outAmount is allowed when only
        // the answer matters.
        if (answer == DlgMoneyInputBox::kAnswerOk && outAmount) *outAmount = shown.GetAmount();
        return answer;
    });
}
