// A modal question in rich-text markup with an OK and a Cancel button; the box's height follows the text.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDModalOut.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDFrame;
class CHUDPanel;
class RichDocument;

class DlgRichMessageBox : public CHUDDialog {
public:
    static constexpr int kAnswerOk = 1;
    static constexpr int kAnswerCancel = 8;
    static constexpr int kFramedLabelStyle = 100006;
    static constexpr int kPlainLabelStyle = 10001;

    DlgRichMessageBox();
    ~DlgRichMessageBox() override;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Appends the markup to the rich label and lays the box out; 0 when the markup has no "Content" root.
    int AppendMarkup(const std::string& markup);
    void SetFramed(bool framed);
    // 0 until a button or key ends the box, then 1 (OK) or 8 (Cancel).
    int GetAnswer() const { return answer_; }

    CHUDButton* GetOkButton() const { return ok_; }
    CHUDButton* GetCancelButton() const { return cancel_; }
    RichDocument* GetRichLabel() const { return rich_; }

private:
    void Layout();
    void Answer(int answer);
    void OnOkButton(CHUDEventArgs*) { Answer(kAnswerOk); }
    void OnCancelButton(CHUDEventArgs*) { Answer(kAnswerCancel); }

    std::int32_t answer_ = 0;
    std::int32_t textGap_ = 0;
    std::int32_t bottomMargin_ = 0;
    std::int32_t frameGap_ = 0;
    std::int32_t coverGap_ = 0;
    CHUDButton* ok_ = nullptr;
    CHUDButton* cancel_ = nullptr;
    CHUDWindow* frame_ = nullptr;
    RichDocument* rich_ = nullptr;
    CHUDWindow* cover_ = nullptr;
};

// Shows the box modally on the active screen: 1 OK, 8 Cancel, 0 when no box could be made or its run was
// ended from outside. An empty caption shows the UI text of "IDS_MESSAGEBOX". The button flags are not
// used (both buttons are always there). `outBox` points to the box while it runs.
int ShowRichMessageBox(const std::string& markup, const CHUDString& caption, int buttonFlags,
                       const HUDModalOut<DlgRichMessageBox>& outBox, bool framed);
