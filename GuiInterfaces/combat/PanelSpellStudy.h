// The spell book's study page: fifteen rows of the common and the two school tabs, each with a button
// that studies the spell or raises it to its next level, and arrows between linked spells.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/combat/SpellBookPage.h"

class CHUDArrow;
class DlgRichMessageBox;

class PanelSpellStudy : public SpellBookPage {
public:
    static constexpr int kRows = 15;
    static constexpr std::uint32_t kMsgSpellStudy = 58; // INLMSG_C2S_SPELL_STUDY
    static constexpr std::uint32_t kMsgRefresh = 810;
    static constexpr std::int32_t kErrorCannotUpgrade = 764;

    explicit PanelSpellStudy(CHUDWindow* parent);
    ~PanelSpellStudy() override;
    bool OnLayoutLoaded() override;
    void Fill(std::int32_t tabBase, int page) override;

    CHUDButton* GetStudyButton(int row) const { return row >= 0 && row < kRows ? study_[row] : nullptr; }
    const SpellTemplate* GetStudyTemplate(int row) const { return row >= 0 && row < kRows ? studyTemplate_[row] : nullptr; }
    const std::vector<CHUDArrow*>& GetArrows() const { return arrows_; }
    // Studies the row's spell, or raises it to its next level.
    void Study(int row);

protected:
    void ClearRow(int row) override;
    void PlaceLearned(int row, const LearnedSpell& entry, const SpellTemplate* spell, SpellSlotObject* object) override;
    void PlaceUnlearned(int row, const SpellTemplate* spell, SpellSlotObject* object) override;
    void AfterFill() override;

private:
    void SetUpStudyButton(int row, std::int32_t level, const SpellTemplate* spell, bool learned);
    void OnStudy(CHUDEventArgs* args);
    void OnStudyEnter(CHUDEventArgs* args);
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    int RowOfButton(const CHUDWindow* sender) const;

    std::vector<CHUDButton*> study_;
    std::vector<const SpellTemplate*> studyTemplate_;
    std::vector<CHUDArrow*> arrows_;
    DlgRichMessageBox* box_ = nullptr;
};
