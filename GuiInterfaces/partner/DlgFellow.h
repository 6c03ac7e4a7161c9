// The partner window, toggled by the hotkey X: the property tab (partner state page above the refining
// furnace) and the inherence tab (talent slots and the innate tree), with the partner friends list standing
// at its right edge. It also offers the talent adjustment of spell values shown in spell tooltips.
#pragma once

#include <cstdint>

#include "game/partner/TalentSpellTable.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDRadioButton;
class HUDSlot;
class PnlFellowInherence;
class PnlFellowRefiningCnt;

namespace engine {
class MessageReader;
}

class DlgFellow : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgTalentAllDetail = 653;
    static constexpr std::uint32_t kMsgTalentOneDetail = 654;
    static constexpr int kPartnerFunction = 8;

    // Becomes the module-wide instance.
    DlgFellow();
    ~DlgFellow() override;
    DlgFellow(const DlgFellow&) = delete;
    DlgFellow& operator=(const DlgFellow&) = delete;

    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void SetPos(const HUD_POSITION& pos) override;
    using CHUDDialog::SetPos;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;

    // A spell value (parameter `parameterIndex` of the spells with that spell key, the partner bonus key of
    // the spell templates) raised by the local player's placed partner talents: additive + base *
    // (multiplier + 1) summed over the talents whose level names the key; the base when none does.
    float GetTalentSpellValue(std::int32_t spellKey, int parameterIndex, float base) const;
    // The first material slot of the furnace page whose object shows that item template; null when none.
    HUDSlot* FindMaterialSlot(std::int32_t itemTemplateId) const;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // Shows the panel of the checked tab and hides the other.
    void SwitchTab();

    struct Controls {
        CHUDRadioButton* m_pRadProperty = nullptr;
        CHUDRadioButton* m_pRadInherence = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        PnlFellowRefiningCnt* m_pPnlRefining = nullptr;
        PnlFellowInherence* m_pPanelInnate = nullptr;
    } m_ui;

private:
    void OnTab(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    mutable TalentSpellTable talentSpells_;
};

// Null while the dialog does not exist.
extern DlgFellow* g_pDlgFellow;
