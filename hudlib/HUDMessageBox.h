// The HUD library's modal message box from "DlgMessageBox.xml": a text, a caption and one to three
// buttons (OK or Yes, No, Cancel), sized to the text and centred on the screen. HUDMessageBox shows it
// and answers the button that closed it.
#pragma once

#include "hudlib/HUDModalOut.h"

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDLabel;

class CHUDMessageBox : public CHUDDialog {
public:
    // Button flags; the answer is the flag of the button chosen (0: not shown or closed otherwise).
    static constexpr int kOK = 1;
    static constexpr int kYes = 2;
    static constexpr int kNo = 4;
    static constexpr int kCancel = 8;
    static constexpr int kDefaultMaxWidth = 720;

    CHUDMessageBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDMessageBox() override;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    // Shows the buttons of `flags` and sizes the box around the text; 0 when no button would show.
    int Arrange(int flags);
    int GetResult() const { return result_; }
    CHUDLabel* GetLabel() const { return label_; }
    CHUDButton* GetButton(int index) const;

private:
    void OnFirstClicked(CHUDEventArgs* args);
    void OnSecondClicked(CHUDEventArgs* args);
    void OnThirdClicked(CHUDEventArgs* args);

    CHUDLabel* label_ = nullptr;
    CHUDButton* buttonYesOk_ = nullptr;
    CHUDButton* buttonNo_ = nullptr;
    CHUDButton* buttonCancel_ = nullptr;
    int flags_ = 0;
    int result_ = 0;
    HUD_POSITION labelPos_;
    int rightMargin_ = 0;
    int bottomMargin_ = 0;
    int buttonGap_ = 0;
    int labelGap_ = 0;
    int maxWidth_ = kDefaultMaxWidth;
};

// Shows the message box modally on the active screen and answers 1 (OK), 2 (Yes), 4 (No) or 8 (Cancel);
// 0 when it could not be shown or was closed otherwise. `caption` empty: the UI text "IDS_MESSAGEBOX".
// `outDialog` points to the box while it is shown.
int HUDMessageBox(const CHUDString& text, const CHUDString& caption, int flags, const HUDModalOut<CHUDDialog>& outDialog = {});
