/*
 * Loads the dialog's controls from a layout, binds its three buttons and turns clicks and keys
 * into a stored result followed by a close. OnInitDialog has to find the edit box before the text
 * methods have anything to work on; until then they pass nothing on and GetText returns an empty
 * string. Return and Escape call the same two handlers as the buttons, so a key and a click end in
 * the same result.
 */
#include "hudlib/HUDMultilineInputBox.h"

#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"

CHUDMultilineInputBox::CHUDMultilineInputBox() : CHUDDialog(kTypeId, nullptr, -1, HUD_RECT()) {
    EnableKeyInput(1);
    CHUDWidgetFactory_Instance().LoadUi(this, "DlgMultilineInputBox.xml"); // a failed load leaves no controls
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->AddDialog(this);
}

CHUDMultilineInputBox::~CHUDMultilineInputBox() {
    // Asks for the dialog's own desktop, since the active screen may be another one by now.
    if (CHUDDesktop* screen = GetDesktop()) screen->RemoveDialog(this, false);
}

int CHUDMultilineInputBox::OnInitDialog() {
    btnClose_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMultilineInputBox_BtnClose"));
    if (!btnClose_) return 0;
    btnOK_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMultilineInputBox_BtnOK"));
    if (!btnOK_) return 0;
    btnCancel_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMultilineInputBox_BtnCancel"));
    if (!btnCancel_) return 0;
    editBox_ = dynamic_cast<CHUDMultilineEditBox*>(FindChildByName("DlgMultilineInputBox_EdtInputBox"));
    if (!editBox_) return 0;
    // Binding waits until all four controls are found, so a failed lookup binds nothing in this
    // call.
    btnClose_->BindNativeEvent(this, HUDEvent::Click, &CHUDMultilineInputBox::OnCancelClicked);
    btnCancel_->BindNativeEvent(this, HUDEvent::Click, &CHUDMultilineInputBox::OnCancelClicked);
    btnOK_->BindNativeEvent(this, HUDEvent::Click, &CHUDMultilineInputBox::OnOKClicked);
    return 1;
}

void CHUDMultilineInputBox::OnOKClicked(CHUDEventArgs*) {
    // Stored before OnOK, so code that runs during the close already reads the new result.
    result_ = kResultOK;
    OnOK();
}

void CHUDMultilineInputBox::OnCancelClicked(CHUDEventArgs*) {
    result_ = kResultCancel;
    OnCancel();
}

void CHUDMultilineInputBox::OnKeyDown(CHUDKeyMsg& msg) {
    // Return means OK wherever else the focus is, even on the Cancel button. The handlers ignore
    // their argument, so null will do.
    if (msg.virtualKey == platform::VK_RETURN && (!editBox_ || GetFocusChild() != editBox_)) {
        msg.handledBy = this;
        OnOKClicked(nullptr);
        return;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        msg.handledBy = this;
        OnCancelClicked(nullptr);
        return;
    }
    CHUDContainer::OnKeyDown(msg); // Enter in the edit field goes on to it: a new line
}

void CHUDMultilineInputBox::AppendText(const CHUDString& text) {
    MarkDrawChanged();
    if (editBox_) editBox_->AppendText(text);
}

void CHUDMultilineInputBox::SetText(const CHUDString& text) {
    MarkDrawChanged();
    if (editBox_) editBox_->SetText(text);
}

CHUDString CHUDMultilineInputBox::GetText() const {
    return editBox_ ? editBox_->GetText() : CHUDString();
}

void CHUDMultilineInputBox::SetMaxLength(int length) {
    MarkDrawChanged();
    if (editBox_) editBox_->SetMaxLength(length);
}
