/*
 * Runs a modal prompt for a number and keeps the typed value within a range. OnInitDialog binds
 * the controls and hides the two text fields; from then on each text change goes through Validate,
 * which switches OK and clamps the number. InputNumber loads the box, sets the range and the
 * starting number, validates once and runs it. The click handlers, which Enter and Escape also
 * reach, record the answer in result_ for the callback at the end.
 */
#include "hudlib/HUDInputBoxNumber.h"

#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDModalRun.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr std::uint32_t kLabelFormat = 10; // line breaks, clipped

// The control of that name, or a "Load Control Failed" line on the engine console and null.
template <class T>
T* Bind(CHUDDialog* dialog, const char* name, const char* member, int line) {
    // The cast also fails for a control of another type, so a wrong type is reported like a
    // missing name. `member` and `line` serve only the message.
    if (auto* control = dynamic_cast<T*>(dialog->FindWindowByName(name))) return control;
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, __FILE__, line).c_str());
    return nullptr;
}

} // namespace

CHUDInputBoxNumber::CHUDInputBoxNumber(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDDialog(kTypeId, parent, id, rect) {}

CHUDInputBoxNumber::~CHUDInputBoxNumber() = default;

int CHUDInputBoxNumber::OnInitDialog() {
    // Each control is checked before the next is looked up, so the console names the first one
    // that failed. __LINE__ is passed from here so that the message points to this call, not into
    // Bind.
    label_ = Bind<CHUDLabel>(this, "DlgInputBox_Label", "m_ui.m_pLabel", __LINE__);
    if (!label_) return 0;
    numberEdit_ = Bind<CHUDNumberEditBox>(this, "DlgInputBox_NumberEditBox", "m_ui.m_pEdtNumber", __LINE__);
    if (!numberEdit_) return 0;
    passwordEdit_ = Bind<CHUDEditBox>(this, "DlgInputBox_PasswordEditBox", "m_ui.m_pEdtPassword", __LINE__);
    if (!passwordEdit_) return 0;
    textEdit_ = Bind<CHUDEditBox>(this, "DlgInputBox_EditBox", "m_ui.m_pEdtText", __LINE__);
    if (!textEdit_) return 0;
    okButton_ = Bind<CHUDButton>(this, "DlgInputBox_Button_YES_OK", "m_ui.m_pBtnOK", __LINE__);
    if (!okButton_) return 0;
    cancelButton_ = Bind<CHUDButton>(this, "DlgInputBox_Button_Cancel", "m_ui.m_pBtnCancel", __LINE__);
    if (!cancelButton_) return 0;
    numberEdit_->BindNativeEvent(this, HUDEvent::TextChanged, &CHUDInputBoxNumber::OnNumberChanged);
    passwordEdit_->Show(0);
    textEdit_->Show(0);
    okButton_->BindNativeEvent(this, HUDEvent::Click, &CHUDInputBoxNumber::OnOKClicked);
    cancelButton_->BindNativeEvent(this, HUDEvent::Click, &CHUDInputBoxNumber::OnCancelClicked);
    return 1;
}

// Does not check the number already in the field; call Validate afterwards. Set the range before
// the first Validate, since the initial limits of 0 and -1 hold no number.
void CHUDInputBoxNumber::SetRange(int minValue, int maxValue) {
    MarkDrawChanged();
    minValue_ = minValue;
    maxValue_ = maxValue;
}

void CHUDInputBoxNumber::Validate() {
    if (!numberEdit_ || !okButton_) return;
    // An empty field is left empty instead of being filled with the least value, so the user can
    // clear it and type anew.
    if (numberEdit_->GetText().empty()) {
        okButton_->Enable(0);
        return;
    }
    okButton_->Enable(1);
    // With a range of 1 to 50, 75 becomes 50 and 0 becomes 1, while 20 stays untouched.
    const int n = numberEdit_->GetNumber();
    if (n < minValue_)
        numberEdit_->SetNumber(minValue_);
    else if (n > maxValue_)
        numberEdit_->SetNumber(maxValue_);
}

void CHUDInputBoxNumber::OnNumberChanged(CHUDEventArgs*) {
    Validate();
}

void CHUDInputBoxNumber::OnOKClicked(CHUDEventArgs*) {
    OnOK();
    result_ = kResultOK;
}

void CHUDInputBoxNumber::OnCancelClicked(CHUDEventArgs*) {
    OnCancel();
    result_ = kResultCancel;
}

void CHUDInputBoxNumber::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_RETURN) {
        msg.handledBy = this;
        // Enter obeys the state Validate gave the button, so an empty field cannot be accepted
        // from the keyboard either.
        if (okButton_ && okButton_->IsEnable()) OnOKClicked(nullptr);
        return;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        msg.handledBy = this;
        OnCancelClicked(nullptr);
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

int InputNumber(int& value, const CHUDString& text, const CHUDString& caption, int minValue, int maxValue,
                const HUDModalOut<CHUDDialog>& outDialog) {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    auto* box = new CHUDInputBoxNumber(nullptr, -1, HUD_RECT());
    if (!CHUDWidgetFactory_Instance().LoadUi(box, "DlgInputBox.xml")) {
        delete box;
        return 0;
    }
    CHUDInputBox::CenterOnScreen(box);
    box->SetCaption(caption.empty() ? GetHUDString("IDS_INPUTBOX") : caption);
    box->GetLabel()->SetTextFormat(kLabelFormat);
    box->GetLabel()->SetCaption(text);
    box->SetRange(minValue, maxValue);
    // The field starts at the least value, and the Validate call then enables OK, so the box can
    // be accepted without typing.
    box->GetNumberEdit()->SetNumber(minValue);
    box->Validate();
    box->SetFocusWindow(box->GetNumberEdit());
    // `value` is written only on OK; after Cancel or another way of closing, the caller's number
    // stays as it was.
    return RunModalBox(screen, box, outDialog, [&value](CHUDInputBoxNumber& shown) {
        const int result = shown.GetResult();
        if (result == CHUDInputBoxNumber::kResultOK) value = shown.GetNumberEdit()->GetNumber();
        return result;
    });
}
