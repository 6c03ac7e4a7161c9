// The modal dialog that asks for a number between a least and a greatest value, laid out from
// "DlgInputBox.xml" (the layout of the text input box, with its password and text fields hidden).
// InputNumber shows it and answers the button that closed it with the number typed.
#pragma once

#include "hudlib/HUDModalOut.h"

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEditBox;
class CHUDLabel;
class CHUDNumberEditBox;

class CHUDInputBoxNumber : public CHUDDialog {
public:
    static constexpr int kTypeId = 14;
    static constexpr int kResultOK = 1;
    static constexpr int kResultCancel = 8;

    CHUDInputBoxNumber(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDInputBoxNumber() override;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    void SetRange(int minValue, int maxValue);
    // The empty text disables OK; any other is clamped into the range.
    void Validate();
    int GetResult() const { return result_; }
    CHUDLabel* GetLabel() const { return label_; }
    CHUDNumberEditBox* GetNumberEdit() const { return numberEdit_; }
    CHUDButton* GetOKButton() const { return okButton_; }

private:
    void OnNumberChanged(CHUDEventArgs* args);
    void OnOKClicked(CHUDEventArgs* args);
    void OnCancelClicked(CHUDEventArgs* args);

    CHUDLabel* label_ = nullptr;
    CHUDNumberEditBox* numberEdit_ = nullptr;
    CHUDEditBox* passwordEdit_ = nullptr;
    CHUDEditBox* textEdit_ = nullptr;
    CHUDButton* okButton_ = nullptr;
    CHUDButton* cancelButton_ = nullptr;
    int minValue_ = 0;
    int maxValue_ = -1;
    int result_ = 0;
};

// Shows the number box modally on the active screen: 1 (OK; `value` takes the number), 8 (Cancel) or 0
// (not shown or closed otherwise). `caption` empty: the UI text "IDS_INPUTBOX". `outDialog` points to
// the box while it is shown.
int InputNumber(int& value, const CHUDString& text, const CHUDString& caption, int minValue, int maxValue,
                const HUDModalOut<CHUDDialog>& outDialog = {});
