// The spell book's life skill page: six rows of the business, making and life tabs, each learned spell
// with its proficiency bar and, on the business and making tabs, a button that forgets it.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/combat/SpellBookPage.h"

class CHUDProgressBar;

class DlgSpell_PanelBusiness : public SpellBookPage {
public:
    static constexpr int kRows = 6;
    static constexpr std::uint32_t kMsgForgetSpell = 60; // INLMSG_REQUEST_FORGET_SPELL

    explicit DlgSpell_PanelBusiness(CHUDWindow* parent);
    bool OnLayoutLoaded() override;
    // Remembers a life-skill tab and page; any other tab refreshes what it remembers.
    void Fill(std::int32_t tabBase, int page) override;

    CHUDButton* GetForgetButton(int row) const { return row >= 0 && row < kRows ? forget_[row] : nullptr; }
    std::int32_t GetForgetSpell(int row) const { return row >= 0 && row < kRows ? forgetSpell_[row] : 0; }
    CHUDProgressBar* GetBar(int row) const { return row >= 0 && row < kRows ? bars_[row] : nullptr; }
    // Asks whether to forget the row's spell and sends the request on Yes.
    void Forget(int row);

protected:
    void ClearRow(int row) override;
    bool TakesLearned(int row, const SpellTemplate* spell) const override;
    void PlaceLearned(int row, const LearnedSpell& entry, const SpellTemplate* spell, SpellSlotObject* object) override;
    void PlaceUnlearned(int row, const SpellTemplate* spell, SpellSlotObject* object) override;
    bool AcceptsAssistant() const override { return false; }
    bool ReportsUnlearned() const override { return false; }

private:
    void OnForget(CHUDEventArgs* args);

    std::vector<CHUDButton*> forget_;
    std::vector<CHUDProgressBar*> bars_;
    std::vector<std::int32_t> forgetSpell_;
};
