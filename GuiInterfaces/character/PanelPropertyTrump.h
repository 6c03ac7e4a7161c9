// The trump page of the property window ("DlgProperty_PanelTrump.xml"): one of the three equipped trumps,
// chosen with three radio buttons (its slot, name, type, level, experience still needed, spirit use,
// figures and aptitudes, fight value and its three spells, each of which can be abandoned), the player's
// spirit and stored trump experience, and the cultivation switch with its countdown.
#pragma once

#include <cstdint>

#include "GuiInterfaces/character/DeferredRefreshPanel.h"
#include "GuiInterfaces/common/FrameUpdated.h"
#include "datalayer/TrumpRecord.h"

class CHUDButton;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class CHUDRadioButton;
class HUDSlot;

namespace engine {
class MessageReader;
}

class PanelPropertyTrump : public DeferredRefreshPanel, public FrameUpdated {
public:
    static constexpr int kTrumps = 3;
    static constexpr int kSpells = 3;
    static constexpr std::int32_t kCultivating = 0;
    static constexpr std::int32_t kNotCultivating = 1;

    explicit PanelPropertyTrump(CHUDWindow* parent);
    ~PanelPropertyTrump() override;
    PanelPropertyTrump(const PanelPropertyTrump&) = delete;
    PanelPropertyTrump& operator=(const PanelPropertyTrump&) = delete;

    bool OnLayoutLoaded() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Shows the selected equipped trump, or cleared lines without one.
    void RefreshSelectedTrump();
    // The worn trumps changed: the trump shortcut bar follows at once; the selected trump's lines too while
    // the page is on screen, else when it is on screen again (DeferredRefreshPanel).
    void NoteTrumpsChanged();
    void RefreshPlayerLines();
    void ClearTrumpLines();
    void Reset();

    int GetSelection() const { return selection_; }
    std::int32_t GetCultivationState() const { return cultivation_; }
    std::int32_t GetTimeLeft() const { return timeLeft_; }

    struct Controls {
        CHUDLabel* m_pLblStorageExp = nullptr;
        CHUDLabel* m_pLblCultivateTime = nullptr;
        CHUDLabel* m_pLblSpiritValue = nullptr;
        CHUDLabel* m_pLblName = nullptr;
        CHUDLabel* m_pLblType = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDLabel* m_pLblMutationLevel = nullptr;
        CHUDLabel* m_pLblNeedExp = nullptr;
        CHUDLabel* m_pLblLevelLimit = nullptr;
        CHUDLabel* m_pLblTitleLimit = nullptr;
        CHUDLabel* m_pLblSpiritConsume = nullptr;
        CHUDLabel* m_pLblGenius = nullptr;
        CHUDLabel* m_pLblComposeTimes = nullptr;
        CHUDLabel* m_pLblRemainComposeTimes = nullptr;
        CHUDLabel* m_pLblPhysicalAttack = nullptr;
        CHUDLabel* m_pLblAptitudePhysicalAttack = nullptr;
        CHUDLabel* m_pLblMagicAttack = nullptr;
        CHUDLabel* m_pLblAptitudeMagicAttack = nullptr;
        CHUDLabel* m_pLblPhysicalDefend = nullptr;
        CHUDLabel* m_pLblAptitudePhysicalDefend = nullptr;
        CHUDLabel* m_pLblMagicDefend = nullptr;
        CHUDLabel* m_pLblAptitudeMagicDefend = nullptr;
        CHUDLabel* m_pLblHPRegain = nullptr;
        CHUDLabel* m_pLblAptitudeHP = nullptr;
        CHUDLabel* m_pLblTrumpFightValue = nullptr;
        CHUDButton* m_pBtnCultivate = nullptr;
        HUDSlot* m_pSlotTrump = nullptr;
        HUDSlot* m_pSlotSpell[kSpells] = {};
        CHUDLabel* m_pLblSpell[kSpells] = {};
        CHUDLabel* m_pLblSpellLevel[kSpells] = {};
        CHUDRadioButton* m_pRadTrump[kTrumps] = {};
        CHUDButton* m_pBtnAbandon[kSpells] = {};
    } m_ui;

private:
    static constexpr Parts kTrumpPart = 1;  // the selected trump's lines (RefreshSelectedTrump)
    static constexpr Parts kPlayerPart = 2; // the spirit, storage and time lines and the radios (RefreshPlayerLines)

    void RefreshParts(Parts parts) override;
    void ShowDetails(const TrumpRecord& trump);
    void ShowSpellRow(int i, std::int32_t spellId);
    void ClearSpellRow(int i);
    void ColourSpirit(const TrumpRecord* trump);
    void ShowTimeLeft();
    void SetGreyed(bool greyed, int equipSlot);
    void ShowShortcutBarForWornTrumps();

    void OnSelect(CHUDEventArgs* args);
    void OnCultivate(CHUDEventArgs* args);
    void OnAbandon(CHUDEventArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);

    TrumpRecord copies_[kTrumps];
    std::int32_t cultivation_ = kNotCultivating;
    std::int32_t timeLeft_ = 0;
    int selection_ = 0;
    float countdown_ = 0.0f; // frame time not yet counted off the time left
};

// Null while the page does not exist.
extern PanelPropertyTrump* g_pPanelPropertyTrump;
