// A ready-made dialog around one multiline edit box with OK, Cancel and Close buttons, loaded from
// "DlgMultilineInputBox.xml" onto the current screen when it is made. Its owner shows it (modally or
// not), then reads the result and the text after it closes; OK and Cancel hide it.
#pragma once

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDMultilineEditBox;

class CHUDMultilineInputBox : public CHUDDialog {
public:
    static constexpr int kTypeId = 24;
    static constexpr int kResultOK = 1;
    static constexpr int kResultCancel = 8;

    CHUDMultilineInputBox();
    ~CHUDMultilineInputBox() override; // leaves its screen first

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    void AppendText(const CHUDString& text);
    void SetText(const CHUDString& text);
    CHUDString GetText() const;
    void SetMaxLength(int length);
    // 0 until OK (1) or Cancel or Close (8) closes the box, and 0 after a modal run whose answer was dropped (its
    // session ended, even in the frame of the press).
    int GetResult() const { return IsAnswerDropped() ? 0 : result_; }
    CHUDMultilineEditBox* GetEditBox() const { return editBox_; }

private:
    void OnOKClicked(CHUDEventArgs* args);
    void OnCancelClicked(CHUDEventArgs* args);

    CHUDButton* btnClose_ = nullptr;
    CHUDButton* btnOK_ = nullptr;
    CHUDButton* btnCancel_ = nullptr;
    CHUDMultilineEditBox* editBox_ = nullptr;
    int result_ = 0;
};
