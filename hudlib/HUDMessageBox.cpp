#include "hudlib/HUDMessageBox.h"

#include <algorithm>

#include "hudlib/HUDButton.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDModalRun.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"

CHUDMessageBox::CHUDMessageBox(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDDialog(kTypeId, parent, id, rect) {
    EnableKeyInput(1);
}

CHUDMessageBox::~CHUDMessageBox() = default;

CHUDButton* CHUDMessageBox::GetButton(int index) const {
    switch (index) {
        case 0:
            return buttonYesOk_;
        case 1:
            return buttonNo_;
        case 2:
            return buttonCancel_;
        default:
            return nullptr;
    }
}

int CHUDMessageBox::OnInitDialog() {
    label_ = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgMessageBox_Label"));
    buttonYesOk_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMessageBox_Button_YES_OK"));
    buttonNo_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMessageBox_Button_NO"));
    buttonCancel_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMessageBox_Button_Cancel"));
    if (!label_ || !buttonYesOk_ || !buttonNo_ || !buttonCancel_) return 0;
    buttonYesOk_->BindNativeEvent(this, HUDEvent::Click, &CHUDMessageBox::OnFirstClicked);
    buttonNo_->BindNativeEvent(this, HUDEvent::Click, &CHUDMessageBox::OnSecondClicked);
    buttonCancel_->BindNativeEvent(this, HUDEvent::Click, &CHUDMessageBox::OnThirdClicked);

    const HUD_SIZE size = GetSize();
    const HUD_RECT label = label_->GetRect();
    const HUD_RECT first = buttonYesOk_->GetRect();
    const HUD_RECT second = buttonNo_->GetRect();
    labelPos_ = label.pos;
    rightMargin_ = size.width - label.size.width - label.pos.x;
    bottomMargin_ = size.height - first.pos.y - first.size.height;
    buttonGap_ = second.pos.x - first.pos.x - first.size.width;
    labelGap_ = first.pos.y - label.pos.y - label.size.height;
    std::int32_t maxWidth = 0;
    if (GetPropDynamic().GetInt("MaxWidth", maxWidth)) maxWidth_ = maxWidth;
    return 1;
}

int CHUDMessageBox::Arrange(int flags) {
    flags_ = flags;
    CHUDButton* const buttons[] = {buttonYesOk_, buttonNo_, buttonCancel_};
    const bool shown[] = {(flags & (kOK | kYes)) != 0, (flags & kNo) != 0, (flags & kCancel) != 0};
    for (CHUDButton* button : buttons) button->Show(0);
    int rowWidth = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (!shown[i]) continue;
        if (count++) rowWidth += buttonGap_;
        rowWidth += buttons[i]->GetSize().width;
    }
    if (count == 0) return 0; // a box without a button could never be answered
    const int buttonHeight = buttonYesOk_->GetSize().height;

    label_->SetSize(HUD_SIZE(maxWidth_, 0));
    HUD_SIZE text;
    label_->GetTextSize(text);
    GetBackground().SetStyle(GetSplitStyle());
    const HUD_SIZE least = GetBackground().GetMinSize();
    const int width = std::max(std::max(text.width, rowWidth) + labelPos_.x + rightMargin_, least.width);
    const int height = std::max(text.height + labelGap_ + buttonHeight + labelPos_.y + bottomMargin_, least.height);
    SetSize(HUD_SIZE(width, height));
    label_->SetSize(HUD_SIZE(width - labelPos_.x - rightMargin_, text.height));

    int x = (width - rowWidth) / 2;
    const int y = labelPos_.y + labelGap_ + text.height;
    for (int i = 0; i < 3; ++i) {
        if (!shown[i]) continue;
        buttons[i]->Show(1);
        buttons[i]->SetPos(HUD_POSITION(x, y));
        x += buttons[i]->GetSize().width + buttonGap_;
    }
    return 1;
}

void CHUDMessageBox::OnFirstClicked(CHUDEventArgs*) {
    if (!(flags_ & (kOK | kYes))) return;
    OnOK();
    result_ = (flags_ & kOK) ? kOK : kYes;
}

void CHUDMessageBox::OnSecondClicked(CHUDEventArgs*) {
    if (!(flags_ & kNo)) return;
    OnCancel();
    result_ = kNo;
}

void CHUDMessageBox::OnThirdClicked(CHUDEventArgs*) {
    if (!(flags_ & kCancel)) return;
    OnCancel();
    result_ = kCancel;
}

void CHUDMessageBox::OnKeyDown(CHUDKeyMsg& msg) {
    switch (msg.virtualKey) {
        case platform::VK_RETURN:
        case 'Y':
            msg.handledBy = this;
            OnFirstClicked(nullptr);
            return;
        case 'N':
            msg.handledBy = this;
            OnSecondClicked(nullptr);
            return;
        case platform::VK_ESCAPE:
            // The third button, then the second: with a No button the answer is No.
            msg.handledBy = this;
            OnThirdClicked(nullptr);
            OnSecondClicked(nullptr);
            return;
        default:
            CHUDContainer::OnKeyDown(msg);
            return;
    }
}

int HUDMessageBox(const CHUDString& text, const CHUDString& caption, int flags, const HUDModalOut<CHUDDialog>& outDialog) {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    auto* box = new CHUDMessageBox(nullptr, -1, HUD_RECT());
    if (!CHUDWidgetFactory_Instance().LoadUi(box, "DlgMessageBox.xml")) {
        delete box;
        return 0;
    }
    box->GetLabel()->SetCaption(text);
    box->SetCaption(caption.empty() ? GetHUDString("IDS_MESSAGEBOX") : caption);
    box->GetButton(0)->SetCaption(GetHUDString((flags & CHUDMessageBox::kOK) ? "IDS_OK" : "IDS_YES"));
    box->GetButton(1)->SetCaption(GetHUDString("IDS_NO"));
    box->GetButton(2)->SetCaption(GetHUDString("IDS_CANCEL"));
    if (!box->Arrange(flags)) {
        delete box;
        return 0;
    }
    CHUDInputBox::CenterOnScreen(box);
    return RunModalBox(screen, box, outDialog, [](CHUDMessageBox& shown) { return shown.GetResult(); });
}
