// A modal box whose text counts seconds down, with one button; it closes by itself when the count
// reaches zero. The count advances only while the box is drawn.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDModalOut.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDLabel;

class CDlgTickMessageBox : public CHUDDialog {
public:
    CDlgTickMessageBox();
    ~CDlgTickMessageBox() override;

    int OnInitDialog() override;
    void Update() override;

    // Ends the box as if the count-down had run out (result 1).
    static void Close(CDlgTickMessageBox* box);
    using CHUDDialog::Close;

    void SetFormat(const CHUDString& format) { format_ = format; }
    void SetButtonText(const CHUDString& text);
    // remaining := seconds, the label rebuilt, the clock restarted.
    void SetCount(std::int32_t seconds);
    std::int32_t GetRemaining() const { return remaining_; }
    CHUDLabel* GetMessageLabel() const { return label_; }
    CHUDButton* GetButton() const { return button_; }

private:
    void OnButton(CHUDEventArgs* args);
    void ShowCount();

    CHUDLabel* label_ = nullptr;
    CHUDButton* button_ = nullptr;
    CHUDString format_;
    std::int32_t remaining_ = 0;
    float lastUpdate_ = 0;
};

// Shows the count-down box modally on the active screen: 1 when the count ran out or the box was closed
// with its OK operation, 3 when its button was pressed (or another modal run cancelled it), 0 when no box
// could be made. `outBox` points to the box while it runs and is null afterwards.
int ShowTickMessageBox(std::int32_t seconds, const CHUDString& caption, const CHUDString& format,
                       const CHUDString& buttonText, const HUDModalOut<CDlgTickMessageBox>& outBox);
