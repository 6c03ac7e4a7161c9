/*
 * Previews what an innate synthesis does to the main trump and what it costs, then passes the
 * outcome on to the check dialog. LoadUi binds the controls and gives the cards, reset button and
 * effect to the base page, which declares the hooks overridden here. Preview fills the comparison
 * rows and prices the material, and that price decides whether the mix button is enabled.
 * KeepBefore stores the main trump's old state, which ShowResult later needs for its comparison.
 */
#include "GuiInterfaces/trumps/PanelTrumpInnateSynthesize.h"

#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/GameData.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/richtext/TooltipConventions.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"

namespace {

constexpr const char* kPanelTrumpInnateSynthesizeFile = "GuiInterfaces\\PanelTrumpInnateSynthesize";
constexpr const char* kEffectSprite = "hud\\Sprite\\TrumpSynthesize\\TrumpSynthesize_Innate.spr";
constexpr int kKind = trumpsynth::kInnate;
constexpr int kLevel = 40;
constexpr int kStyleUp = 1282;
constexpr int kStyleDown = 1283;
constexpr int kStylePayable = 10009;
constexpr const char* kLblUp = "IDS_TRUMPSYNTHESIZE_INNATE_LBLUP";

// Aptitude index -> comparison row and the key of its current value.
struct AptitudeRow {
    int row;
    const char* key;
};
// Indexed by aptitude, not by row: aptitude 0 goes to row 1 and aptitude 1 to row 0, 2 and 3 are
// swapped the same way, and 4 stays at row 4. Rows 5 and 6 are filled apart from this table in
// Preview.
constexpr AptitudeRow kAptitudeRows[5] = {
    {1, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK"}, {0, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK"},
    {3, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF"},    {2, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF"},
    {4, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_HP"},
};

void LogMissing(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kPanelTrumpInnateSynthesizeFile, line).c_str());
}

void SetStyle(CHUDWindow* w, int style) {
    if (w) w->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
}

} // namespace

PanelTrumpInnateSynthesize::PanelTrumpInnateSynthesize(CHUDWindow* parent) : TrumpSynthesisPage(parent, kKind, kLevel) {}

bool PanelTrumpInnateSynthesize::LoadUi() {
    m_pLblTitle = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTrumpSynthesize_Innate_LblTitle"));
    if (!m_pLblTitle) return false;
    // The three columns have consecutive id blocks of eight: 40008 to 40015 on the left, 40016 to
    // 40023 for the dashes, 40024 to 40031 on the right. A larger kRows without new layout ids
    // would make the blocks overlap.
    for (int nIdx = 0; nIdx < kRows; ++nIdx) {
        if (!(m_pLblPropLeft[nIdx] = dynamic_cast<CHUDLabel*>(FindWindowByID(40008 + nIdx)))) {
            LogMissing("m_pLblPropLeft[nIdx]", 116);
            return false;
        }
        if (!(m_pLblPropDash[nIdx] = dynamic_cast<CHUDPicture*>(FindWindowByID(40016 + nIdx)))) {
            LogMissing("m_pLblPropDash[nIdx]", 118);
            return false;
        }
        if (!(m_pLblPropRight[nIdx] = dynamic_cast<CHUDLabel*>(FindWindowByID(40024 + nIdx)))) {
            LogMissing("m_pLblPropRight[nIdx]", 120);
            return false;
        }
    }
    if (!(m_pLblPay = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTrumpSynthesize_Innate_LblPay")))) {
        LogMissing("m_pLblPay", 124);
        return false;
    }
    m_pBtnMix = dynamic_cast<CHUDButton*>(FindWindowByName("DlgTrumpSynthesize_Innate_BtnMix"));
    m_pBtnReset = dynamic_cast<CHUDButton*>(FindWindowByName("DlgTrumpSynthesize_Innate_BtnReset"));
    m_pTpcMain = dynamic_cast<HUDTrumpCard*>(FindWindowByName("DlgTrumpSynthesize_Innate_TpcMain"));
    m_pTpcSub = dynamic_cast<HUDTrumpCard*>(FindWindowByName("DlgTrumpSynthesize_Innate_TpcSub"));
    if (!m_pBtnMix || !m_pBtnReset || !m_pTpcMain || !m_pTpcSub) return false;
    // The pictures take ids 30002 to 30006 in the order of the attack type that Preview uses as
    // the index.
    for (int i = 0; i < 5; ++i)
        if (!(m_pPicAttack[i] = dynamic_cast<CHUDPicture*>(FindWindowByID(30002 + i)))) return false;
    m_pPicEffect = dynamic_cast<CHUDPicture*>(FindWindowByName("DlgTrumpSynthesize_Innate_PicSprShowBox"));
    if (!m_pPicEffect) return false;
    if (!(m_pLabelExp = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTrumpSynthesize_Innate_LblExp")))) {
        LogMissing("m_pLabelExp", 178);
        return false;
    }
    FinishLoad(m_pBtnReset, m_pTpcMain, m_pTpcSub, m_pPicEffect, kEffectSprite);
    return true;
}

// The null checks let this run while LoadUi has bound none or just some of the rows.
void PanelTrumpInnateSynthesize::HideRows() {
    for (int r = 0; r < kRows; ++r) {
        if (m_pLblPropLeft[r]) m_pLblPropLeft[r]->Show(0);
        if (m_pLblPropDash[r]) m_pLblPropDash[r]->Show(0);
        if (m_pLblPropRight[r]) m_pLblPropRight[r]->Show(0);
    }
}

void PanelTrumpInnateSynthesize::Reset() {
    if (!m_pBtnMix) return;
    HideRows();
    if (m_pLblPay) m_pLblPay->Show(0);
    cards_.ReleaseBoth();
    m_pBtnMix->Enable(0);
    effect_.Stop();
}

// Fills one comparison row. With current 50 and next 47 the change is -3 and the right label takes
// the down style; with 47 and 50 it is 3 and the up style. Equal values leave just the current
// value visible.
void PanelTrumpInnateSynthesize::ShowRow(int row, const char* key, std::int32_t current, std::int32_t next) {
    CHUDString text;
    m_pLblPropLeft[row]->SetCaption(FormatHUDStringInt(text, key, current));
    m_pLblPropLeft[row]->Show(1);
    // The server's values: the change wraps as a 32-bit value, never overflows.
    const auto change = static_cast<std::int32_t>(static_cast<std::uint32_t>(next) - static_cast<std::uint32_t>(current));
    m_pLblPropRight[row]->SetCaption(FormatHUDStringInt2(text, kLblUp, next, change));
    const bool changed = next != current;
    m_pLblPropDash[row]->Show(changed ? 1 : 0);
    m_pLblPropRight[row]->Show(changed ? 1 : 0);
    if (changed) SetStyle(m_pLblPropRight[row], next < current ? kStyleDown : kStyleUp);
}

void PanelTrumpInnateSynthesize::Preview(const TrumpRecord& main, const TrumpRecord& material) {
    HideRows();
    if (m_pLblPay) m_pLblPay->Show(0);
    // All attack pictures are hidden first, so the picture of an earlier main trump does not stay
    // beside the new one.
    for (CHUDPicture* pic : m_pPicAttack) pic->Show(0);
    const int attackType = trumpsynth::GetTrumpAttackType(main.templateId);
    std::vector<std::int32_t> next(5);
    for (int i = 0; i < 5; ++i) {
        next[static_cast<std::size_t>(i)] = trumpsynth::NewTrumpAptitude(main, material, i);
        ShowRow(kAptitudeRows[i].row, kAptitudeRows[i].key, main.aptitudes[i], next[static_cast<std::size_t>(i)]);
    }
    // Savvy always rises by one.
    CHUDString text;
    m_pLblPropLeft[5]->SetCaption(FormatHUDStringInt(text, "IDS_TRUMPSYNTHESIZE_INNATE_LBLTITLESAVVY", main.savvy));
    m_pLblPropLeft[5]->Show(1);
    // The savvy is the server's: the one more wraps as a 32-bit value at int's top.
    const auto savvyAfter = static_cast<std::int32_t>(static_cast<std::uint32_t>(main.savvy) + 1u);
    m_pLblPropRight[5]->SetCaption(FormatHUDStringInt2(text, kLblUp, savvyAfter, 1));
    m_pLblPropRight[5]->Show(1);
    m_pLblPropDash[5]->Show(1);
    SetStyle(m_pLblPropRight[5], kStyleUp);
    const int oldGrade = TrumpGrade(&main);
    // The new grade is worked out from the five previewed aptitudes, so it has to follow the loop
    // that fills them.
    const int newGrade = trumpsynth::GradeOfAptitudes(next);
    ShowRow(6, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_LV", oldGrade, newGrade);
    if (g_pDlgTrumpSynthesizeInnateCheck) g_pDlgTrumpSynthesizeInnateCheck->SetGrade(newGrade, oldGrade);
    ShowCost(material);
    // The type is checked against the array bounds before it is used as an index; other types show
    // no picture.
    if (attackType >= 0 && attackType < 5) m_pPicAttack[attackType]->Show(1);
}

// The price depends on the material's grade, not the main trump's. With no currency data both
// balances count as 0 and the flag as unset, and ChooseInnatePayment picks the text key and says
// whether the player can pay.
void PanelTrumpInnateSynthesize::ShowCost(const TrumpRecord& material) {
    const int grade = GetTrumpGrade(&material);
    const std::int64_t cost = trumpsynth::InnateSynthesisCost(grade);
    const CurrencyBalance* balance = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyBalance() : nullptr;
    const std::uint8_t* flags = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyFlags() : nullptr;
    const trumpsynth::InnatePayment pay =
        trumpsynth::ChooseInnatePayment(cost, grade, flags && flags[1] != 0, balance ? balance->silver : 0,
                                        balance ? balance->silverTicket : 0);
    CHUDString money, text;
    FormatMoney(money, cost, false, kCurrencySilver);
    m_pLblPay->SetCaption(FormatHUDStringArg(text, pay.key, money));
    SetStyle(m_pLblPay, pay.payable ? kStylePayable : kStyleDown);
    m_pLblPay->Show(1);
    m_pBtnMix->Enable(pay.payable ? 1 : 0);
}

// Copies the whole record, because the comparison after the synthesis needs values that the live
// record may no longer have.
void PanelTrumpInnateSynthesize::KeepBefore(const TrumpRecord& main, const TrumpRecord&) {
    before_ = main;
}

// A failed synthesis opens no comparison from here; a successful one passes on the old record and
// the main card's placement slot.
void PanelTrumpInnateSynthesize::ShowResult(bool success) {
    if (success && g_pDlgTrumpSynthesizeInnateCheck)
        g_pDlgTrumpSynthesizeInnateCheck->ShowResult(before_, m_pTpcMain->GetPlacementSlot());
}
