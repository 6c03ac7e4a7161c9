/*
 * Shows the spells of two trumps and the spells that would result, in a grid of three rows of
 * three cells, together with the price. Preview writes the main trump to cells 0 to 2, the
 * material to 3 to 5 and the result to 6 to 8. ShowCost then enables or disables the mix button by
 * the player's silver. KeepBefore copies both records ahead of the change so that ShowResult can
 * hand them to the check dialog afterwards.
 */
#include "GuiInterfaces/trumps/PanelTrumpSpellSynthesize.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeSpellCheck.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "GuiInterfaces/trumps/TrumpSpellCell.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/TrumpTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"

namespace {

constexpr const char* kPanelTrumpSpellSynthesizeFile = "GuiInterfaces\\PanelTrumpSpellSynthesize";
constexpr const char* kEffectSprite = "hud\\Sprite\\TrumpSynthesize\\TrumpSynthesize_Spell.spr";
constexpr int kKind = trumpsynth::kSpell;
constexpr int kLevel = 50;
// The ids run on without a gap: nine slots from 30008 to 30016, nine labels from 30017 to 30025,
// then the price label at 30026. A change of kGridSlots would shift these blocks.
constexpr int kFirstSlotId = 30008;
constexpr int kFirstLabelId = 30017;
constexpr int kCostLabelId = 30026;
constexpr int kResultRow = 6; // first cell of the result row
constexpr int kStyleUnpayable = 1283;
constexpr int kStylePayable = 10009;

template <class T>
T* ById(CHUDWindow* owner, int id) {
    return dynamic_cast<T*>(owner->FindWindowByID(id));
}

} // namespace

PanelTrumpSpellSynthesize::PanelTrumpSpellSynthesize(CHUDWindow* parent) : TrumpSynthesisPage(parent, kKind, kLevel) {}

// Stops at the first missing spend label, slot, spell label or price label; the buttons, cards and
// effect picture are looked up together and tested as a group. A false result means FinishLoad has
// not run.
bool PanelTrumpSpellSynthesize::LoadUi() {
    if (!(m_pLblSpend = BindPanelControl<CHUDLabel>(this, "DlgTrumpSynthesize_Spell_LblSpend", nullptr, kPanelTrumpSpellSynthesizeFile, 0)))
        return false;
    for (int i = 0; i < kGridSlots; ++i)
        if (!(m_pSlotSpell[i] = ById<HUDSlot>(this, kFirstSlotId + i))) return false;
    for (int i = 0; i < kGridSlots; ++i)
        if (!(m_pLblSpell[i] = ById<CHUDLabel>(this, kFirstLabelId + i))) return false;
    if (!(m_pLblPay = ById<CHUDLabel>(this, kCostLabelId))) return false;
    m_pBtnMix = BindPanelControl<CHUDButton>(this, "DlgTrumpSynthesize_Spell_BtnMix", nullptr, kPanelTrumpSpellSynthesizeFile, 0);
    m_pBtnReset = BindPanelControl<CHUDButton>(this, "DlgTrumpSynthesize_Spell_BtnReset", nullptr, kPanelTrumpSpellSynthesizeFile, 0);
    auto* main = BindPanelControl<HUDTrumpCard>(this, "DlgTrumpSynthesize_Spell_TpcMain", nullptr, kPanelTrumpSpellSynthesizeFile, 0);
    auto* material = BindPanelControl<HUDTrumpCard>(this, "DlgTrumpSynthesize_Spell_TpcSub", nullptr, kPanelTrumpSpellSynthesizeFile, 0);
    m_pPicEffect = BindPanelControl<CHUDPicture>(this, "DlgTrumpSynthesize_Spell_PicSprShowBox", nullptr, kPanelTrumpSpellSynthesizeFile, 0);
    if (!m_pBtnMix || !m_pBtnReset || !main || !material || !m_pPicEffect) return false;
    if (!(m_pLabelExp = BindPanelControl<CHUDLabel>(this, "DlgTrumpSynthesize_Spell_LblExp", "m_pLabelExp", kPanelTrumpSpellSynthesizeFile, 139)))
        return false;
    FinishLoad(m_pBtnReset, main, material, m_pPicEffect, kEffectSprite);
    return true;
}

// Also runs before each preview, so cells left over from the last pair cannot mix with the new
// one. The checks on the members let it run on a page that is not fully bound.
void PanelTrumpSpellSynthesize::ClearGrid() {
    for (int i = 0; i < kGridSlots; ++i) {
        if (m_pSlotSpell[i]) m_pSlotSpell[i]->SetObject(nullptr);
        if (m_pLblSpell[i]) m_pLblSpell[i]->SetCaption(CHUDString());
    }
    if (m_pLblPay) m_pLblPay->SetCaption(CHUDString());
}

// Slot and level text are set as a pair from the same spell id, so that they match.
void PanelTrumpSpellSynthesize::SetSpell(int cell, std::int32_t spellId) {
    FillTrumpSpellSlot(m_pSlotSpell[cell], spellId);
    if (m_pLblSpell[cell]) m_pLblSpell[cell]->SetCaption(TrumpSpellLevelText(spellId));
}

void PanelTrumpSpellSynthesize::Reset() {
    if (!m_pBtnMix) return;
    ClearGrid();
    cards_.ReleaseBoth();
    m_pBtnMix->Enable(0);
    effect_.Stop();
}

void PanelTrumpSpellSynthesize::Preview(const TrumpRecord& main, const TrumpRecord& material) {
    ClearGrid();
    for (int k = 0; k < 3; ++k) {
        SetSpell(k, main.spells[k]);
        SetSpell(3 + k, material.spells[k]);
    }
    const TrumpTemplate* mainTemplate = g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(main.templateId) : nullptr;
    const TrumpTemplate* materialTemplate =
        g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(material.templateId) : nullptr;
    if (!mainTemplate || !materialTemplate) {
        // Without the templates there is no result to show and nothing to agree to.
        m_pBtnMix->Enable(0);
        return;
    }
    // GetResultSpell counts spells from 1 while the cells count from 0: k = 2 asks for spell 3 and
    // writes cell 8.
    for (int k = 0; k < 3; ++k)
        SetSpell(kResultRow + k, trumpsynth::GetResultSpell(k + 1, main, *mainTemplate, material, *materialTemplate));
    ShowCost();
}

// The price is fixed, so it needs no trump; Preview reaches this only when both templates were
// found.
void PanelTrumpSpellSynthesize::ShowCost() {
    const bool payable = HasEnoughSilver(trumpsynth::kSpellSynthesisCost);
    CHUDString money, text;
    FormatMoney(money, trumpsynth::kSpellSynthesisCost, false, kCurrencySilver);
    m_pLblPay->SetCaption(FormatHUDStringArg(text, "IDS_TRUMPSYNTHESIZE_SPELL_LBLPAY_SILVER", money));
    m_pLblPay->SetColorStyle(CHUDRes_Instance().GetColorStyle(payable ? kStylePayable : kStyleUnpayable));
    m_pLblPay->Show(1);
    m_pBtnMix->Enable(payable ? 1 : 0);
}

void PanelTrumpSpellSynthesize::KeepBefore(const TrumpRecord& main, const TrumpRecord& material) {
    beforeMain_ = main;
    beforeMaterial_ = material;
}

void PanelTrumpSpellSynthesize::ShowResult(bool success) {
    // The cards have to be bound, since the main card's placement slot is read here.
    if (success && g_pDlgTrumpSynthesizeSpellCheck && cards_.IsBound())
        g_pDlgTrumpSynthesizeSpellCheck->ShowResult(&beforeMain_, &beforeMaterial_,
                                                    cards_.Main()->GetPlacementSlot());
}
