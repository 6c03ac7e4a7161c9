/*
 * Lays out nine spells in three groups, each cell a slot with a level label. OnInitDialog looks up
 * the controls, and ShowResult then reads the trump now in the bag slot and passes spell ids to
 * SetCell. The two older records come from the caller and have to be copies, because the live
 * record of the main trump already holds the new spells.
 */
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeSpellCheck.h"

#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "GuiInterfaces/trumps/TrumpSpellCell.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/TrumpRecord.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"

DlgTrumpSynthesizeSpellCheck* g_pDlgTrumpSynthesizeSpellCheck = nullptr;

namespace {

constexpr int kFirstLabelId = 30012;
constexpr int kFirstSlotId = 30021;
constexpr int kStyleLearned = 1282;
constexpr int kStyleNotLearned = 1283;

} // namespace

DlgTrumpSynthesizeSpellCheck::DlgTrumpSynthesizeSpellCheck() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpSynthesizeSpellCheck = this;
}

DlgTrumpSynthesizeSpellCheck::~DlgTrumpSynthesizeSpellCheck() {
    // A newer dialog may have registered itself meanwhile; its pointer is left alone.
    if (g_pDlgTrumpSynthesizeSpellCheck == this) g_pDlgTrumpSynthesizeSpellCheck = nullptr;
}

int DlgTrumpSynthesizeSpellCheck::OnInitDialog() {
    // The two id runs adjoin: labels take 30012 to 30020, slots 30021 to 30029.
    for (int n = 0; n < kCells; ++n)
        if (!(label_[n] = dynamic_cast<CHUDLabel*>(FindWindowByID(kFirstLabelId + n)))) return 0;
    for (int n = 0; n < kCells; ++n)
        if (!(slot_[n] = dynamic_cast<HUDSlot*>(FindWindowByID(kFirstSlotId + n)))) return 0;
    ok_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgTrumpSynthesize_SpellCheck_BtnOK"));
    if (!ok_) return 0;
    ok_->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpSynthesizeSpellCheck::OnOk);
    return 1;
}

void DlgTrumpSynthesizeSpellCheck::OnOk(CHUDEventArgs*) {
    Show(0);
}

void DlgTrumpSynthesizeSpellCheck::SetCell(int cell, std::int32_t spellId) {
    if (!label_[cell]) return;
    FillTrumpSpellSlot(slot_[cell], spellId);
    label_[cell]->SetCaption(TrumpSpellLevelText(spellId));
    // An empty cell, with spell id 0, takes the colour of a spell not learned, as does every cell
    // while there is no spell data.
    const bool learned = spellId != 0 && g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spellId);
    label_[cell]->SetColorStyle(CHUDRes_Instance().GetColorStyle(learned ? kStyleLearned : kStyleNotLearned));
}

void DlgTrumpSynthesizeSpellCheck::ShowResult(const TrumpRecord* mainBefore, const TrumpRecord* materialBefore,
                                              int bagSlot) {
    const TrumpRecord* after = TrumpCardPair::TrumpOf(TrumpCardPair::BagItem(bagSlot));
    if (!mainBefore || !materialBefore || !after) {
        Show(0);
        return;
    }
    // Spell k of each trump sits three cells after the one before: for k = 1 the cells are 1, 4
    // and 7.
    for (int k = 0; k < 3; ++k) {
        SetCell(k, mainBefore->spells[k]);
        SetCell(3 + k, materialBefore->spells[k]);
        SetCell(6 + k, after->spells[k]);
    }
    Show(1);
}
