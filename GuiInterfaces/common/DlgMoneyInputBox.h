// A modal box asking for an amount of money in ding, liang and wen. Callers choose which unit fields are
// offered and which one has the focus.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDModalOut.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEditBox;
class CHUDLabel;

class DlgMoneyInputBox : public CHUDDialog {
public:
    static constexpr int kTypeId = 46;

    // Field flags.
    static constexpr int kHideDing = 1;
    static constexpr int kHideLiang = 2;
    static constexpr int kHideWen = 4;
    static constexpr int kFocusDing = 8;
    static constexpr int kFocusLiang = 16;
    static constexpr int kFocusWen = 32;

    static constexpr int kAnswerOk = 1;
    static constexpr int kAnswerCancel = 8;

    DlgMoneyInputBox();
    ~DlgMoneyInputBox() override;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    void ApplyFieldFlags(int flags);
    void SetUnitText(const CHUDString& text);
    // ding x 10000 + liang x 100 + wen in 64 bits; each field counts its leading digits (none: 0), a hidden
    // field too.
    std::int64_t GetAmount() const;
    int GetAnswer() const { return answer_; }

    // 0 ding, 1 liang, 2 wen.
    CHUDEditBox* GetField(int unit) const { return unit >= 0 && unit < 3 ? fields_[unit] : nullptr; }
    CHUDButton* GetOkButton() const { return ok_; }
    CHUDButton* GetCancelButton() const { return cancel_; }

    // The leading decimal digits of a text as a number (at most the largest 32-bit value); 0 when none.
    static std::int32_t LeadingNumber(const CHUDString& text);

private:
    void FocusField(CHUDEditBox* field);
    void NextField();
    void Answer(int answer);
    void OnOkButton(CHUDEventArgs*) { Answer(kAnswerOk); }
    void OnCancelButton(CHUDEventArgs*) { Answer(kAnswerCancel); }

    CHUDEditBox* fields_[3] = {};
    CHUDLabel* unitLabels_[3] = {};
    CHUDLabel* unitName_ = nullptr;
    CHUDButton* ok_ = nullptr;
    CHUDButton* cancel_ = nullptr;
    std::int32_t answer_ = 0;
};

// Shows the box modally on the active screen: 0 when no box could be made or its run was ended from
// outside, else 1 (OK) or 8 (Cancel). The amount is written only on OK. `outBox` points to the box while
// it runs and is null again afterwards.
int ShowMoneyInputBox(std::int64_t* outAmount, int flags, const CHUDString& caption, const CHUDString& unitText,
                      const HUDModalOut<DlgMoneyInputBox>& outBox);
