/*
 * Builds a modal message box from a layout file, sizes it to its text and buttons, and routes
 * clicks and bound keys to callbacks. TZorMessageBox_Create loads the box and adds it to a screen;
 * the helpers after it add buttons and keys, show the box and then centre it. A button is known by
 * its id in records_, which links it to one of the button windows from the layout. A click and a
 * key both end in OnButtonClicked, which calls back on the owner and then goes to Finish, as the
 * end of the session does. The text sits in one of two labels, and measuring and placing work on
 * whichever is visible.
 */
#include "GuiInterfaces/common/TZorMessageBox.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/UntitledFrame.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/VirtualKeys.h"

namespace {

// Matches single ids only: a combination such as kMessageBoxOk | kMessageBoxCancel, which is 9,
// has no key.
const char* LabelKeyOf(std::int32_t buttonId) {
    switch (buttonId) {
        case kMessageBoxOk:
            return "IDS_OK";
        case kMessageBoxYes:
            return "IDS_YES";
        case kMessageBoxNo:
            return "IDS_NO";
        case kMessageBoxCancel:
            return "IDS_CANCEL";
        default:
            return nullptr;
    }
}

// Uses the box's current size, so it has to run after the layout has set that size.
void CenterBox(TZorMessageBox* box) {
    const HUD_SIZE& size = CHUDManager_Instance().GetScreenSize();
    const HUD_SIZE own = box->GetSize();
    box->SetPos(HUD_POSITION((size.width - own.width) / 2, (size.height - own.height) / 2));
}

// The screen of the world, whose windows ask what belongs to the character logged in.
constexpr int kWorldScreenId = 2;

} // namespace

TZorMessageBox::TZorMessageBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    EnableKeyInput(1);
}

TZorMessageBox::~TZorMessageBox() = default;

// Binds the controls and reads the spacing and margins from the layout as drawn, before anything
// is resized. Later layouts rebuild the box from these numbers. A missing control ends it with 0,
// so past this point the other methods use the labels and buttons without null tests.
int TZorMessageBox::OnInitDialog() {
    label_ = BindDialogControl<CHUDLabel>(this, "DlgMessageBox_Label", "m_pLabel", __FILE__, __LINE__);
    if (!label_) return 0;
    timer_ = BindDialogControl<CHUDTimerLabel>(this, "DlgMessageBox_Lbl", "m_pLblTimer", __FILE__, __LINE__);
    if (!timer_) return 0;
    static const char* const names[3] = {"DlgMessageBox_Button_YES_OK", "DlgMessageBox_Button_NO",
                                         "DlgMessageBox_Button_Cancel"};
    static const char* const members[3] = {"m_pButtons[0]", "m_pButtons[1]", "m_pButtons[2]"};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = BindDialogControl<CHUDButton>(this, names[i], members[i], __FILE__, __LINE__);
        if (!buttons_[i]) return 0;
    }
    // A button stays hidden until AddButton gives it a label and a callback.
    for (CHUDButton* button : buttons_) button->Show(0);

    const HUD_RECT label = label_->GetRect();
    const HUD_RECT first = buttons_[0]->GetRect();
    const HUD_RECT second = buttons_[1]->GetRect();
    const HUD_RECT third = buttons_[2]->GetRect();
    const HUD_SIZE size = GetSize();
    buttonWidth_ = first.size.width;
    buttonHeight_ = first.size.height;
    // The distances come from the drawn rectangles: a label at y 40 with height 60 and a first
    // button at y 120 give a gap of 20.
    gap_ = first.pos.y - label.pos.y - label.size.height;
    buttonSpacing_ = second.pos.x - first.pos.x - first.size.width;
    std::int32_t value = 0;
    // The layout's own properties win over the measured spacing and over the default text width of
    // 720.
    if (GetPropDynamic().GetInt("ButtonSpacing", value)) buttonSpacing_ = value;
    if (GetPropDynamic().GetInt("MaxWidth", value)) maxWidth_ = value;
    leftMargin_ = label.pos.x;
    topMargin_ = label.pos.y;
    rightMargin_ = size.width - label.pos.x - label.size.width;
    bottomMargin_ = size.height - third.pos.y - third.size.height;
    // The count-down takes the place of the text, so both labels start at the same point.
    timer_->SetPos(label.pos);
    return 1;
}

// ShowTimer shows one label and hides the other, so testing the plain one is enough to know which
// is in use.
CHUDLabel* TZorMessageBox::VisibleLabel() const {
    return label_->IsVisible() ? label_ : timer_;
}

void TZorMessageBox::SetButton(std::int32_t buttonId, MessageBoxCallback callback) {
    const char* key = LabelKeyOf(buttonId);
    AddButton(buttonId, key ? CHUDString(GetHUDString(key)) : CHUDString(), std::move(callback));
}

// Looks for a record of the id first, and only a new id takes a free window. Nothing has changed
// when it returns false.
bool TZorMessageBox::AddButton(std::int32_t buttonId, const CHUDString& label, MessageBoxCallback callback) {
    ButtonRecord* record = nullptr;
    for (ButtonRecord& r : records_)
        if (r.buttonId == buttonId) record = &r;
    CHUDButton* window = nullptr;
    if (record) {
        window = dynamic_cast<CHUDButton*>(FindChildByID(record->windowId));
    } else {
        for (CHUDButton* candidate : buttons_) {
            // A window counts as free while its click event has no native handler; the binding
            // below is what marks it as taken.
            CHUDEventHandler* handler = candidate->FindEventHandler(HUDEvent::Click);
            if (!handler || !handler->HasNative()) {
                window = candidate;
                break;
            }
        }
    }
    if (!window) return false;
    window->SetCaption(label);
    window->BindNativeEvent(this, HUDEvent::Click, &TZorMessageBox::OnButtonEvent);
    window->Show(1);
    if (record) {
        record->callback = std::move(callback);
    } else {
        ButtonRecord added;
        added.buttonId = buttonId;
        added.windowId = window->GetID();
        added.callback = std::move(callback);
        records_.push_back(std::move(added));
    }
    return true;
}

// Changes the label only and does not lay the box out again; button widths do not depend on their
// labels.
int TZorMessageBox::SetButtonText(std::int32_t buttonId, const CHUDString& label) {
    for (const ButtonRecord& r : records_)
        if (r.buttonId == buttonId) {
            if (auto* window = dynamic_cast<CHUDButton*>(FindChildByID(r.windowId))) window->SetCaption(label);
            return 1;
        }
    return 0;
}

// Binding a key again replaces its button. The button may be added later, because the id is looked
// up when the key is pressed.
void TZorMessageBox::BindKey(int keyCode, std::int32_t buttonId) {
    keys_[keyCode] = buttonId;
}

// Writes to the label that is visible now, so ShowTimer has to come first if the text is meant for
// the count-down. It sizes the label but not the box; that waits for Layout.
void TZorMessageBox::SetText(const CHUDString& text) {
    CHUDLabel* label = VisibleLabel();
    if (label == timer_)
        timer_->SetCaption(text);
    else
        label->SetCaption(text);
    // The label gets the full allowed width before it is measured, so that the size left by an
    // earlier text has no influence.
    label->SetSize(HUD_SIZE(maxWidth_, 0));
    HUD_SIZE extent;
    label->GetTextSize(extent);
    label->SetSize(extent);
}

void TZorMessageBox::ShowTimer(bool on) {
    timer_->Show(on ? 1 : 0);
    label_->Show(on ? 0 : 1);
}

void TZorMessageBox::SetTimerFormat(const CHUDString& format) {
    timer_->SetTimeFormat(format);
}

void TZorMessageBox::SetCountdown(std::uint32_t seconds) {
    timer_->SetTime(seconds);
    Layout();
}

void TZorMessageBox::SetCloseCallback(CHUDWindow* target, MessageBoxCallback callback) {
    closeTarget_ = target;
    closeCallback_ = std::move(callback);
}

// Lays out first, so that buttons and text set since the box was created count in the size it is
// shown with.
void TZorMessageBox::ShowExclusive() {
    Layout();
    CHUDDialog::ShowExclusive();
}

// The order matters: FitLabel takes its width from the box size set by FitSize, and PlaceButtons
// takes its y from the label height set by FitLabel.
void TZorMessageBox::Layout() {
    FitSize();
    FitLabel();
    PlaceButtons();
}

void TZorMessageBox::FitSize() {
    CHUDLabel* label = VisibleLabel();
    label->SetSize(HUD_SIZE(maxWidth_, 0));
    HUD_SIZE text;
    label->GetTextSize(text);
    const int n = static_cast<int>(records_.size());
    // Two buttons of 80 with a spacing of 20 make a row of 180. Without buttons the row is
    // negative and the text width wins; the height of a button row is still reserved below.
    const int row = n * buttonWidth_ + (n - 1) * buttonSpacing_;
    int width = std::max(row, text.width) + leftMargin_ + rightMargin_;
    int height = buttonHeight_ + gap_ + text.height + bottomMargin_ + topMargin_;
    GetBackground().SetStyle(GetSplitStyle());
    // The box must not get smaller than the minimum size its background reports, so the style is
    // set before that size is asked for.
    const HUD_SIZE least = GetBackground().GetMinSize();
    width = std::max(width, least.width);
    height = std::max(height, least.height);
    SetSize(HUD_SIZE(width, height));
}

// Measures at the full allowed width again, then stretches the label to all the room between the
// margins, which can be wider than the text when the buttons or the background set the box width.
void TZorMessageBox::FitLabel() {
    CHUDLabel* label = VisibleLabel();
    label->SetSize(HUD_SIZE(maxWidth_, 0));
    HUD_SIZE text;
    label->GetTextSize(text);
    label->SetSize(HUD_SIZE(GetSize().width - rightMargin_ - leftMargin_, text.height));
}

// Centres the row: in a box of 360 two buttons of 80 with a spacing of 20 start at x 90 and 190.
// AddButton takes the windows in array order, so the first n are the ones in use.
void TZorMessageBox::PlaceButtons() {
    const int n = static_cast<int>(std::min<std::size_t>(records_.size(), 3));
    if (n == 0) return;
    const int row = n * buttonWidth_ + (n - 1) * buttonSpacing_;
    const int x0 = static_cast<int>((GetSize().width - row) * 0.5);
    const int y = gap_ + topMargin_ + VisibleLabel()->GetSize().height;
    for (int i = 0; i < n; ++i) buttons_[i]->SetPos(HUD_POSITION(x0 + i * (buttonSpacing_ + buttonWidth_), y));
}

void TZorMessageBox::OnButtonEvent(CHUDEventArgs* args) {
    if (!args) return;
    for (const ButtonRecord& r : records_)
        if (r.windowId == args->senderId) {
            // A copy, because the callback may add a button to this box, and a growing records_
            // would move the record whose callback is still running.
            const ButtonRecord record = r;
            OnButtonClicked(record);
            return;
        }
}

// The callback runs while the box is still open, and the close callback comes after it. Without an
// owner the button's callback is skipped and the press just closes the box.
void TZorMessageBox::OnButtonClicked(const ButtonRecord& record) {
    // Asked of a character whose session has ended, the answer goes to no one; the box still ends as a press ends
    // it, so that whoever keeps it forgets it.
    if (IsSessionEnded())
        CHUDManager_Instance().ConsolePrint(("A box of an ended session answers nothing: " + GetWindowName()).c_str());
    else if (owner_ && record.callback)
        record.callback(owner_, this);
    Finish();
}

void TZorMessageBox::EndWithSession() {
    Finish();
}

void TZorMessageBox::Finish() {
    Close();
    SetDeleteLater(1);
    // Told once: a box pressed and then ended with its session in the same frame does not tell its target again.
    CHUDWindow* target = closeTarget_;
    // Both fields are emptied before the call, so the target may call back into this box without
    // being told a second time.
    const MessageBoxCallback callback = std::move(closeCallback_);
    closeTarget_ = nullptr;
    closeCallback_ = nullptr;
    // The box holds only a plain pointer to the target, so it is looked up among the screens'
    // dialogs before it is used.
    if (target && callback && CHUDInput_Instance().IsScreenDialog(target)) callback(target, this);
}

// A bound key acts like a click on its button. It counts as handled even when no button with that
// id was added, so it does not travel further; keys without a binding go to the container's
// handling.
void TZorMessageBox::OnKeyDown(CHUDKeyMsg& msg) {
    auto key = keys_.find(msg.virtualKey);
    if (key == keys_.end()) {
        CHUDContainer::OnKeyDown(msg);
        return;
    }
    for (const ButtonRecord& r : records_)
        if (r.buttonId == key->second) {
            // Copied for the same reason as in OnButtonEvent.
            const ButtonRecord record = r;
            OnButtonClicked(record);
            break;
        }
    msg.handledBy = this;
}

// Each failure returns null with the box already deleted. Once AddDialog has succeeded the screen
// deletes the box, so callers must not delete it themselves.
TZorMessageBox* TZorMessageBox_Create(CHUDWindow* owner, const CHUDString& caption, const CHUDString& text,
                                      CHUDDesktop* screen) {
    if (!screen) screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return nullptr;
    auto* box = new TZorMessageBox();
    if (!CHUDWidgetFactory_Instance().LoadUi(box, "DlgMessageBox.xml")) {
        delete box;
        return nullptr;
    }
    box->SetOwner(owner);
    // A box that a window of the world asks belongs to the character's session and ends with it (and with the
    // group the window belongs to, when the window closes as the group is left).
    CHUDWindow* root = owner;
    while (root && root->GetParent()) root = root->GetParent();
    CHUDDesktop* ownerScreen = root ? root->GetDesktop() : nullptr;
    // A box without an owner shown on the world screen tells the character something: it ends with the session too.
    if ((ownerScreen && ownerScreen->GetScreenId() == kWorldScreenId) ||
        (!owner && screen->GetScreenId() == kWorldScreenId))
        box->BindToSession(true, root);
    box->SetCaption(caption);
    UseUntitledFrame(box, caption);
    box->SetText(text);
    if (!screen->AddDialog(box)) {
        delete box;
        return nullptr;
    }
    return box;
}

TZorMessageBox* TZorMessageBox_Confirm(CHUDWindow* owner, MessageBoxCallback okCallback,
                                       MessageBoxCallback cancelCallback, const CHUDString& caption,
                                       const CHUDString& text, CHUDDesktop* screen) {
    TZorMessageBox* box = TZorMessageBox_Create(owner, caption, text, screen);
    if (!box) return nullptr;
    box->SetButton(kMessageBoxOk, std::move(okCallback));
    box->SetButton(kMessageBoxCancel, std::move(cancelCallback));
    box->BindKey(platform::VK_RETURN, kMessageBoxOk);
    box->BindKey(platform::VK_ESCAPE, kMessageBoxCancel);
    // Showing lays the box out with its final buttons, so centring comes after it.
    box->ShowExclusive();
    CenterBox(box);
    return box;
}

TZorMessageBox* TZorMessageBox_Ok(CHUDWindow* owner, MessageBoxCallback okCallback, const CHUDString& caption,
                                  const CHUDString& text, CHUDDesktop* screen, bool show) {
    TZorMessageBox* box = TZorMessageBox_Create(owner, caption, text, screen);
    if (!box) return nullptr;
    box->SetButton(kMessageBoxOk, std::move(okCallback));
    box->BindKey(platform::VK_RETURN, kMessageBoxOk);
    // With a single button, Escape also counts as OK and runs okCallback, so the callback cannot
    // tell the two keys apart.
    box->BindKey(platform::VK_ESCAPE, kMessageBoxOk);
    if (show) box->ShowExclusive();
    CenterBox(box);
    return box;
}

TZorMessageBox* TZorMessageBox_Show(CHUDWindow* owner, const CHUDString& caption, const CHUDString& text,
                                    CHUDDesktop* screen) {
    TZorMessageBox* box = TZorMessageBox_Create(owner, caption, text, screen);
    if (!box) return nullptr;
    box->ShowExclusive();
    CenterBox(box);
    return box;
}

// Shows nothing for a null key or without an active screen. The box has no owner and no callback,
// so pressing OK only closes it.
void TZorMessageBox_ShowText(const char* textKey) {
    if (!textKey) return;
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return;
    TZorMessageBox* box = TZorMessageBox_Create(nullptr, CHUDString(), GetHUDString(textKey), screen);
    if (!box) return;
    box->SetButton(kMessageBoxOk, nullptr);
    box->BindKey(platform::VK_RETURN, kMessageBoxOk);
    box->BindKey(platform::VK_ESCAPE, kMessageBoxOk);
    box->ShowExclusive();
    CenterBox(box);
}
