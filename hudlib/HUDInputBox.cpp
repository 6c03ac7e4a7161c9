/*
 * Builds and runs a modal text prompt whose size follows the prompt text and the buttons asked
 * for. OnInitDialog binds the loaded controls and measures the gaps of the layout, Arrange uses
 * those gaps to place everything again, and the event handlers keep OK in step with the active
 * field. HUDInputBox drives this in a fixed order: load, set captions, Arrange, centre, fill in,
 * run. The flags stored by Arrange later decide which buttons and keys may close the box, and the
 * handlers leave the answer in result_.
 */
#include "hudlib/HUDInputBox.h"

#include <algorithm>

#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDModalRun.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"

namespace {

// Answers null both when no window has that name and when the window found is not a T.
template <class T>
T* Find(CHUDDialog* dialog, const char* name) {
    return dynamic_cast<T*>(dialog->FindWindowByName(name));
}

} // namespace

CHUDInputBox::CHUDInputBox(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDDialog(kTypeId, parent, id, rect) {}

CHUDInputBox::~CHUDInputBox() = default;

void CHUDInputBox::CenterOnScreen(CHUDWindow* window) {
    // Integer division drops a half pixel: on a screen 1280 wide, a box 340 wide lands at x 470.
    if (!window) return;
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    const HUD_SIZE size = window->GetSize();
    window->SetPos(HUD_POSITION((screen.width - size.width) / 2, (screen.height - size.height) / 2));
}

int CHUDInputBox::OnInitDialog() {
    label_ = Find<CHUDLabel>(this, "DlgInputBox_Label");
    plainEdit_ = Find<CHUDEditBox>(this, "DlgInputBox_EditBox");
    passwordEdit_ = Find<CHUDEditBox>(this, "DlgInputBox_PasswordEditBox");
    numberEdit_ = Find<CHUDEditBox>(this, "DlgInputBox_NumberEditBox");
    okButton_ = Find<CHUDButton>(this, "DlgInputBox_Button_YES_OK");
    cancelButton_ = Find<CHUDButton>(this, "DlgInputBox_Button_Cancel");
    // Arrange uses the controls without null checks, so a layout lacking one of the six is refused
    // here.
    if (!label_ || !plainEdit_ || !passwordEdit_ || !numberEdit_ || !okButton_ || !cancelButton_) return 0;
    activeEdit_ = plainEdit_;
    okButton_->BindNativeEvent(this, HUDEvent::Click, &CHUDInputBox::OnOKClicked);
    cancelButton_->BindNativeEvent(this, HUDEvent::Click, &CHUDInputBox::OnCancelClicked);

    // The gaps must be read before Arrange moves anything, as they describe the layout as loaded.
    // With a box 400 wide and a label 360 wide at x 20, the right margin is 400 - 360 - 20 = 20.
    const HUD_SIZE size = GetSize();
    const HUD_RECT label = label_->GetRect();
    const HUD_RECT edit = plainEdit_->GetRect();
    const HUD_RECT ok = okButton_->GetRect();
    const HUD_RECT cancel = cancelButton_->GetRect();
    labelPos_ = label.pos;
    rightMargin_ = size.width - label.size.width - label.pos.x;
    bottomMargin_ = size.height - ok.pos.y - ok.size.height;
    labelEditGap_ = edit.pos.y - label.pos.y - label.size.height;
    buttonGap_ = cancel.pos.x - ok.pos.x - ok.size.width;
    editButtonGap_ = ok.pos.y - edit.pos.y - edit.size.height;
    std::int32_t maxWidth = 0;
    if (GetPropDynamic().GetInt("MaxWidth", maxWidth)) maxWidth_ = maxWidth;
    // OK stays off until a text change or SetText runs UpdateOK, so a box opened without initial
    // text cannot be accepted at once.
    okButton_->Enable(0);
    return 1;
}

// Needs the final prompt caption, because the box is sized from the measured text. Both buttons
// are hidden first, so a repeated call drops those its flags leave out.
int CHUDInputBox::Arrange(int flags) {
    flags_ = flags;
    okButton_->Show(0);
    cancelButton_->Show(0);
    int rowWidth = 0;
    const bool showOK = (flags & kShowOK) != 0;
    const bool showCancel = (flags & kShowCancel) != 0;
    if (showOK) rowWidth += okButton_->GetSize().width;
    if (showCancel) rowWidth += cancelButton_->GetSize().width;
    if (showOK && showCancel) rowWidth += buttonGap_;

    // The label gets the greatest width before the measuring; its final size is set further down,
    // once the box width is known.
    label_->SetSize(HUD_SIZE(maxWidth_, 0));
    HUD_SIZE text;
    label_->GetTextSize(text);

    plainEdit_->Show(0);
    passwordEdit_->Show(0);
    numberEdit_->Show(0);
    // The password flag wins when both field flags are given. Only the chosen field is shown and
    // has its text changes bound here.
    activeEdit_ = (flags & kPasswordEdit) ? passwordEdit_ : (flags & kNumberEdit) ? numberEdit_ : plainEdit_;
    activeEdit_->Show(1);
    activeEdit_->BindNativeEvent(this, HUDEvent::TextChanged, &CHUDInputBox::OnEditChanged);

    const HUD_SIZE editSize = activeEdit_->GetSize();
    const int buttonHeight = okButton_->GetSize().height;
    GetBackground().SetStyle(GetSplitStyle());
    const HUD_SIZE least = GetBackground().GetMinSize();
    // The wider of prompt and button row sets the width, but never below the background's minimum.
    // Prompt 300, row 170, margins 20 and 20 give 340; with a minimum of 400 the box would be 400.
    const int width = std::max(std::max(text.width, rowWidth) + labelPos_.x + rightMargin_, least.width);
    const int height = std::max(
        editButtonGap_ + labelEditGap_ + text.height + editSize.height + buttonHeight + labelPos_.y + bottomMargin_,
        least.height);
    SetSize(HUD_SIZE(width, height));

    const int fieldWidth = width - labelPos_.x - rightMargin_;
    label_->SetSize(HUD_SIZE(fieldWidth, text.height));
    activeEdit_->SetPos(HUD_POSITION(activeEdit_->GetPos().x, labelPos_.y + text.height + labelEditGap_));
    activeEdit_->SetSize(HUD_SIZE(fieldWidth, editSize.height));

    // The row is centred as a whole. In a box 340 wide, two buttons of 80 with a gap of 10 make a
    // row of 170, so they start at x 85 and 175.
    int x = (width - rowWidth) / 2;
    const int y = activeEdit_->GetPos().y + editSize.height + editButtonGap_;
    for (CHUDButton* button : {showOK ? okButton_ : nullptr, showCancel ? cancelButton_ : nullptr}) {
        if (!button) continue;
        button->Show(1);
        button->SetPos(HUD_POSITION(x, y));
        x += button->GetSize().width + buttonGap_;
    }
    SetFocusWindow(activeEdit_);
    return 1;
}

// Writes to the field Arrange chose, so call it after Arrange; before that the plain field takes
// the text.
void CHUDInputBox::SetText(const CHUDString& text) {
    MarkDrawChanged();
    if (activeEdit_) activeEdit_->SetText(text);
    UpdateOK();
}

void CHUDInputBox::UpdateOK() {
    if (okButton_ && activeEdit_) okButton_->Enable(activeEdit_->GetText().empty() ? 0 : 1);
}

void CHUDInputBox::OnEditChanged(CHUDEventArgs*) {
    UpdateOK();
}

void CHUDInputBox::OnOKClicked(CHUDEventArgs*) {
    // The flag is tested here as well, so a button that was not asked for cannot close the box.
    if (!(flags_ & kShowOK)) return;
    OnOK();
    result_ = kResultOK;
}

void CHUDInputBox::OnCancelClicked(CHUDEventArgs*) {
    if (!(flags_ & kShowCancel)) return;
    OnCancel();
    result_ = kResultCancel;
}

void CHUDInputBox::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_RETURN) {
        // Enter counts as handled even when OK is off or absent, so it is not passed on to the
        // container.
        msg.handledBy = this;
        if ((flags_ & kShowOK) && okButton_ && okButton_->IsEnable()) OnOKClicked(nullptr);
        return;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        msg.handledBy = this;
        if (flags_ & kShowCancel) OnCancelClicked(nullptr);
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

int HUDInputBox(CHUDString& out, const CHUDString& prompt, const CHUDString& caption, int flags,
                const CHUDString& initial, int maxLength, const HUDModalOut<CHUDDialog>& outDialog) {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    // Without OK or Cancel nothing could ever close the box.
    if (!(flags & (CHUDInputBox::kShowOK | CHUDInputBox::kShowCancel))) return 0;
    // Until the box goes to RunModalBox it belongs to this function, which deletes it when loading
    // fails.
    auto* box = new CHUDInputBox(nullptr, -1, HUD_RECT());
    if (!CHUDWidgetFactory_Instance().LoadUi(box, "DlgInputBox.xml")) {
        delete box;
        return 0;
    }
    box->GetLabel()->SetCaption(prompt);
    box->SetCaption(caption.empty() ? GetHUDString("IDS_INPUTBOX") : caption);
    box->GetOKButton()->SetCaption(GetHUDString("IDS_OK"));
    box->GetCancelButton()->SetCaption(GetHUDString("IDS_CANCEL"));
    // Arrange comes after the prompt is set, which it measures, and before the centring, which
    // needs the final size.
    box->Arrange(flags);
    CHUDInputBox::CenterOnScreen(box);
    if (!initial.empty()) box->SetText(initial);
    if (maxLength != -1) box->GetActiveEdit()->SetLengthLimit(maxLength);
    // The text is read from the box inside this callback. A result still 0, with neither button
    // used, also copies the text; only Cancel leaves `out` alone.
    return RunModalBox(screen, box, outDialog, [&out](CHUDInputBox& shown) {
        const int result = shown.GetResult();
        if (result != CHUDInputBox::kResultCancel) out = shown.GetActiveEdit()->GetText();
        return result;
    });
}
