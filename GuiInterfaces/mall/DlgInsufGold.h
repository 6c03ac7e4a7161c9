// The prompt of a purchase the money does not cover ("DlgConsumptionGuide.xml"): it offers the currency
// exchange when the game points would cover it, else the charge page; for score goods it only tells.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;

class DlgInsufGold : public CHUDDialog {
public:
    enum Mode : int { kNone = 0, kExchange = 1, kCharge = 2, kScore = 3 };

    // Becomes the module-wide instance.
    DlgInsufGold();
    ~DlgInsufGold() override;
    DlgInsufGold(const DlgInsufGold&) = delete;
    DlgInsufGold& operator=(const DlgInsufGold&) = delete;

    int OnInitDialog() override;

    // True when a purchase of that amount in the currency may go on; otherwise the prompt is shown. Score
    // goods may always go on (the server decides); the prompt tells when the score is short.
    static bool CheckMoney(std::int32_t coinType, std::uint64_t amount);
    int GetMode() const { return mode_; }
    CHUDLabel* GetTextLabel() const { return text_; }

private:
    void Prompt(const char* textKey, const char* okKey, int mode);
    void OnOk(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);

    int mode_ = kNone;
    CHUDLabel* text_ = nullptr;
    CHUDWindow* picture_ = nullptr;
    CHUDButton* close_ = nullptr;
    CHUDButton* ok_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgInsufGold* g_pDlgInsufGold;
