// The modal text prompt of the HUD: a prompt label, one edit field (plain, password or number) and an
// OK and/or a Cancel button from "DlgInputBox.xml", sized around the prompt. HUDInputBox shows it and
// answers the button that closed it with the text typed.
#pragma once

#include "hudlib/HUDModalOut.h"

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEditBox;
class CHUDLabel;

class CHUDInputBox : public CHUDDialog {
public:
    static constexpr int kTypeId = 13;
    // Flags; the results are the flag values of the buttons.
    static constexpr int kShowOK = 0x1;
    static constexpr int kShowCancel = 0x8;
    static constexpr int kPasswordEdit = 0x20;
    static constexpr int kNumberEdit = 0x40;
    static constexpr int kResultOK = 1;
    static constexpr int kResultCancel = 8;
    static constexpr int kDefaultMaxWidth = 720;

    CHUDInputBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDInputBox() override;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    // Shows the chosen controls and sizes the box; 1.
    int Arrange(int flags);
    // The active edit field's text; OK follows whether it is empty.
    void SetText(const CHUDString& text);
    CHUDEditBox* GetActiveEdit() const { return activeEdit_; }
    CHUDButton* GetOKButton() const { return okButton_; }
    CHUDButton* GetCancelButton() const { return cancelButton_; }
    CHUDLabel* GetLabel() const { return label_; }
    int GetResult() const { return result_; }

    // Centres any window on the HUD's real screen.
    static void CenterOnScreen(CHUDWindow* window);

private:
    void OnOKClicked(CHUDEventArgs* args);
    void OnCancelClicked(CHUDEventArgs* args);
    void OnEditChanged(CHUDEventArgs* args);
    void UpdateOK();

    CHUDLabel* label_ = nullptr;
    CHUDEditBox* plainEdit_ = nullptr;
    CHUDEditBox* passwordEdit_ = nullptr;
    CHUDEditBox* numberEdit_ = nullptr;
    CHUDEditBox* activeEdit_ = nullptr;
    CHUDButton* okButton_ = nullptr;
    CHUDButton* cancelButton_ = nullptr;
    int flags_ = 0;
    int result_ = 0;
    HUD_POSITION labelPos_;
    int rightMargin_ = 0;
    int bottomMargin_ = 0;
    int labelEditGap_ = 0;
    int buttonGap_ = 0;
    int editButtonGap_ = 0;
    int maxWidth_ = kDefaultMaxWidth;
};

// Shows the input box modally on the active screen: 1 (OK), 8 (Cancel), 0 when it could not be shown
// (also without OK and Cancel in the flags) or was closed otherwise. Unless the answer is 8, `out` takes the active field's text. `caption` empty:
// the UI text "IDS_INPUTBOX"; `maxLength` -1: no limit. `outDialog` points to the box while it is shown.
int HUDInputBox(CHUDString& out, const CHUDString& prompt, const CHUDString& caption, int flags,
                const CHUDString& initial, int maxLength, const HUDModalOut<CHUDDialog>& outDialog = {});
