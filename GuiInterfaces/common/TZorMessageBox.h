// The message box every feature uses to ask or tell: a caption, one text (or a count-down in its place),
// up to three buttons each with a callback on an owner object, and keys bound to buttons. Made on demand
// on a screen, sized to its text and buttons, and deleted by its screen at the next update after a button
// was pressed. Several boxes may be open at once.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDDesktop;
class CHUDLabel;
class CHUDTimerLabel;
class TZorMessageBox;

// Button ids: bit values.
enum MessageBoxButton : std::int32_t {
    kMessageBoxOk = 1,
    kMessageBoxYes = 2,
    kMessageBoxNo = 4,
    kMessageBoxCancel = 8,
};

// A member function of a HUD object taking the box; built from `&Class::Function`.
class MessageBoxCallback {
public:
    MessageBoxCallback() = default;
    MessageBoxCallback(std::nullptr_t) {}
    template <class T>
    MessageBoxCallback(void (T::*function)(TZorMessageBox*)) {
        if (function)
            call_ = [function](CHUDWindow* target, TZorMessageBox* box) { (static_cast<T*>(target)->*function)(box); };
    }
    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(CHUDWindow* target, TZorMessageBox* box) const { call_(target, box); }

private:
    std::function<void(CHUDWindow*, TZorMessageBox*)> call_;
};

class TZorMessageBox : public CHUDDialog {
public:
    struct ButtonRecord {
        std::int32_t buttonId = 0;
        std::int32_t windowId = -1;
        MessageBoxCallback callback;
    };

    TZorMessageBox();
    ~TZorMessageBox() override;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    void ShowExclusive() override;
    int OnInitDialog() override;

    void SetOwner(CHUDWindow* owner) { owner_ = owner; }
    CHUDWindow* GetOwner() const { return owner_; }

    // Adds the button with the label of its id ("IDS_OK", "IDS_YES", "IDS_NO", "IDS_CANCEL"; another id
    // gets an empty label).
    void SetButton(std::int32_t buttonId, MessageBoxCallback callback);
    // A button added again keeps its window and changes its label and callback; false when all three
    // button windows are taken.
    bool AddButton(std::int32_t buttonId, const CHUDString& label, MessageBoxCallback callback);
    // 0 when the id was never added.
    int SetButtonText(std::int32_t buttonId, const CHUDString& label);
    void BindKey(int keyCode, std::int32_t buttonId);
    void SetText(const CHUDString& text);
    void ShowTimer(bool on);
    void SetTimerFormat(const CHUDString& format);
    // Starts the count-down and lays the box out again; it does not show the box.
    void SetCountdown(std::uint32_t seconds);
    // Called after the button callback when the target is still a dialog on one of the screens.
    void SetCloseCallback(CHUDWindow* target, MessageBoxCallback callback);

    // Runs the button's callback, closes the box, marks it for deletion and runs the close callback. On a box whose
    // session has ended the button's callback does not run; the rest does.
    void OnButtonClicked(const ButtonRecord& record);
    // The session's end closes the box as a press does, without the button's callback: the close callback runs
    // (the owner forgets the box) and the box is marked for deletion.
    void EndWithSession() override;

    const std::vector<ButtonRecord>& GetButtonRecords() const { return records_; }
    CHUDButton* GetButtonWindow(int index) const { return index >= 0 && index < 3 ? buttons_[index] : nullptr; }
    CHUDLabel* GetLabel() const { return label_; }
    CHUDTimerLabel* GetTimerLabel() const { return timer_; }
    int GetMaxTextWidth() const { return maxWidth_; }

private:
    void OnButtonEvent(CHUDEventArgs* args);
    // Closes the box, marks it for deletion and runs the close callback, once, while its target is a screen's dialog.
    void Finish();
    CHUDLabel* VisibleLabel() const;
    void Layout();
    void FitSize();
    void FitLabel();
    void PlaceButtons();

    CHUDLabel* label_ = nullptr;
    CHUDTimerLabel* timer_ = nullptr;
    CHUDButton* buttons_[3] = {};
    CHUDWindow* owner_ = nullptr;
    std::vector<ButtonRecord> records_;
    int maxWidth_ = 720;
    int buttonSpacing_ = 20;
    int buttonWidth_ = 20;
    int buttonHeight_ = 20;
    int gap_ = 0;
    int leftMargin_ = 0;
    int topMargin_ = 0;
    int rightMargin_ = 0;
    int bottomMargin_ = 0;
    std::unordered_map<int, std::int32_t> keys_;
    CHUDWindow* closeTarget_ = nullptr;
    MessageBoxCallback closeCallback_;
};

// The common start: a box on the screen (the active one when null), caption and text set, not shown, no
// buttons. Null without a screen or when the layout cannot be read.
TZorMessageBox* TZorMessageBox_Create(CHUDWindow* owner, const CHUDString& caption, const CHUDString& text,
                                      CHUDDesktop* screen);
// OK and CANCEL; Enter presses OK, Escape CANCEL; shown exclusively and centred.
TZorMessageBox* TZorMessageBox_Confirm(CHUDWindow* owner, MessageBoxCallback okCallback,
                                       MessageBoxCallback cancelCallback, const CHUDString& caption,
                                       const CHUDString& text, CHUDDesktop* screen);
// One OK button; Enter and Escape press it; shown exclusively when `show`; centred.
TZorMessageBox* TZorMessageBox_Ok(CHUDWindow* owner, MessageBoxCallback okCallback, const CHUDString& caption,
                                  const CHUDString& text, CHUDDesktop* screen, bool show);
// No buttons and no keys; shown exclusively and centred; the caller closes it.
TZorMessageBox* TZorMessageBox_Show(CHUDWindow* owner, const CHUDString& caption, const CHUDString& text,
                                    CHUDDesktop* screen);
// The UI text of the key in a box with one OK button on the active screen.
void TZorMessageBox_ShowText(const char* textKey);
