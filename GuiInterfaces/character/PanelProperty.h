// The attribute page of the property window ("DlgProperty_PanelProperty.xml"): the local character's
// experience, HP, MP, SP, level, clan, guild, province, total fight value (with its bonus hint),
// fatigue, sin and the physical and magic figures with their rates and levels. It only reads the
// character's record and the level table.
#pragma once

#include <cstdint>

#include "GuiInterfaces/character/DeferredRefreshPanel.h"

struct CHUDColorStyle;
class CHUDLabel;
struct LevelRow;
struct PlayerRecord;

namespace engine {
class MessageReader;
}

class PanelProperty : public DeferredRefreshPanel {
public:
    explicit PanelProperty(CHUDWindow* parent);
    ~PanelProperty() override;
    PanelProperty(const PanelProperty&) = delete;
    PanelProperty& operator=(const PanelProperty&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Off screen, a message only notes the figures or the sin line out of date (DeferredRefreshPanel).
    void Refresh();
    void UpdateSin();

    // The total fight bonus (a fraction) of a total fight value against a level's curve base:
    // e^(0.007 x clamp(total - base, -300, 300)) - 1, kept within -0.8 .. 1.0.
    static float ComputeFightBonus(std::int32_t totalFight, std::int32_t base);
    // The physical (or magic) defence's damage reduction in percent at a level.
    static long double ComputeDefenceReduction(std::int32_t defence, std::int32_t level);

    CHUDLabel* GetLabel(const char* name) const;

private:
    static constexpr Parts kFiguresPart = 1; // Refresh
    static constexpr Parts kSinPart = 2;     // UpdateSin

    void RefreshParts(Parts parts) override;
    void RefreshFigures(const PlayerRecord& me, const LevelRow* row, bool magic);
    void RefreshFightHint(const PlayerRecord& me);

    struct Controls {
        CHUDLabel* m_pLblExp = nullptr;
        CHUDLabel* m_pLblHP = nullptr;
        CHUDLabel* m_pLblMP = nullptr;
        CHUDLabel* m_pLblSP = nullptr;
        CHUDLabel* m_pLblSin = nullptr;
        CHUDLabel* m_pLblProvince = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDLabel* m_pLblClanName = nullptr;
        CHUDLabel* m_pLblGuildName = nullptr;
        CHUDLabel* m_pLblFatigue = nullptr;
        CHUDLabel* m_pLblTotalFight = nullptr;
        CHUDLabel* m_pLblPhyAtkLv = nullptr;
        CHUDLabel* m_pLblPhyHitLv = nullptr;
        CHUDLabel* m_pLblPhyDodgeLv = nullptr;
        CHUDLabel* m_pLblPhyKnockLv = nullptr;
        CHUDLabel* m_pLblPhyToughLv = nullptr;
        CHUDLabel* m_pLblMgcAtkLv = nullptr;
        CHUDLabel* m_pLblMgcHitLv = nullptr;
        CHUDLabel* m_pLblMgcDodgeLv = nullptr;
        CHUDLabel* m_pLblMgcKnockLv = nullptr;
        CHUDLabel* m_pLblMgcToughLv = nullptr;
        CHUDLabel* m_pLblHP_Level = nullptr;
        CHUDLabel* m_pLblHP_ReGain = nullptr;
        CHUDLabel* m_pLblMP_Level = nullptr;
        CHUDLabel* m_pLblMP_ReGain = nullptr;
        CHUDLabel* m_pLblSP_ReGain = nullptr;
        CHUDLabel* m_pLblMoveSpeed = nullptr;
        CHUDLabel* m_pLblAtkSpeed = nullptr;
        CHUDLabel* m_pLblAtkSpeedLevel = nullptr;
        CHUDLabel* m_pLblPhyAttack = nullptr;
        CHUDLabel* m_pLblPhyDef = nullptr;
        CHUDLabel* m_pLblPhyHitRate = nullptr;
        CHUDLabel* m_pLblPhyDodgeRate = nullptr;
        CHUDLabel* m_pLblPhyKnockRate = nullptr;
        CHUDLabel* m_pLblMgcAttack = nullptr;
        CHUDLabel* m_pLblMgcDef = nullptr;
        CHUDLabel* m_pLblMgcHitRate = nullptr;
        CHUDLabel* m_pLblMgcDodgeRate = nullptr;
        CHUDLabel* m_pLblMgcKnockRate = nullptr;
    } m_ui;
    const CHUDColorStyle* sinColor_ = nullptr;
};

// Null while the page does not exist.
extern PanelProperty* g_pPanelProperty;
