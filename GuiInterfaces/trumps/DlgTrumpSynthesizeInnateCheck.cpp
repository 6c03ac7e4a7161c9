/*
 * Fills a grid of eight rows, each with an old value and, where it changed, the new value and the
 * difference. ShowResult finds the trump through the item in the bag slot and writes rows 0 to 6
 * itself. Row 7 comes from SetGrade alone, so the grade needs its own call. Both go through
 * ShowRow, which relies on the controls that OnInitDialog looked up.
 */
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"

#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/TrumpRecord.h"
#include "GuiInterfaces/common/TrumpExpRequests.h"
#include "game/common/utlFormat.h"
#include "game/items/ItemLocations.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"

DlgTrumpSynthesizeInnateCheck* g_pDlgTrumpSynthesizeInnateCheck = nullptr;

namespace {

constexpr int kStyleUp = 1282;
constexpr int kStyleDown = 1283;

} // namespace

DlgTrumpSynthesizeInnateCheck::DlgTrumpSynthesizeInnateCheck() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpSynthesizeInnateCheck = this;
}

DlgTrumpSynthesizeInnateCheck::~DlgTrumpSynthesizeInnateCheck() {
    // If another dialog was built before this one goes, the pointer is already that one's and must
    // stay.
    if (g_pDlgTrumpSynthesizeInnateCheck == this) g_pDlgTrumpSynthesizeInnateCheck = nullptr;
}

int DlgTrumpSynthesizeInnateCheck::OnInitDialog() {
    // The ids form three blocks of eight with the same row order: row 7 uses 40015, 40023 and
    // 40031.
    for (int r = 0; r < kRows; ++r) {
        value_[r] = dynamic_cast<CHUDLabel*>(FindWindowByID(40008 + r));
        dash_[r] = dynamic_cast<CHUDPicture*>(FindWindowByID(40016 + r));
        change_[r] = dynamic_cast<CHUDLabel*>(FindWindowByID(40024 + r));
        if (!value_[r] || !dash_[r] || !change_[r]) return 0;
    }
    ok_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgTrumpSynthesize_InnateCheck_BtnOK"));
    if (!ok_) return 0;
    for (int i = 0; i < 5; ++i)
        if (!(attack_[i] = dynamic_cast<CHUDPicture*>(FindWindowByID(30003 + i)))) return 0;
    ok_->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpSynthesizeInnateCheck::OnOk);
    return 1;
}

void DlgTrumpSynthesizeInnateCheck::OnOk(CHUDEventArgs*) {
    Show(0);
}

void DlgTrumpSynthesizeInnateCheck::ShowRow(int row, const char* key, std::int32_t before, std::int32_t after) {
    // Keeps a call made before the controls are bound from doing anything.
    if (!value_[row]) return;
    CHUDString text;
    value_[row]->SetCaption(FormatHUDStringInt(text, key, before));
    value_[row]->Show(1);
    // The sign of the difference stays: 5 before and 3 after gives -2. The caption is written for
    // an unchanged row too, but is hidden below.
    change_[row]->SetCaption(FormatHUDStringInt2(
        text, "IDS_TRUMPSYNTHESIZE_INNATE_LBLUP", after,
        // the server's values: the change wraps, never overflows
        static_cast<std::int32_t>(static_cast<std::uint32_t>(after) - static_cast<std::uint32_t>(before))));
    const bool changed = after != before;
    dash_[row]->Show(changed ? 1 : 0);
    change_[row]->Show(changed ? 1 : 0);
    if (changed) change_[row]->SetColorStyle(CHUDRes_Instance().GetColorStyle(after < before ? kStyleDown : kStyleUp));
}

void DlgTrumpSynthesizeInnateCheck::SetGrade(int newGrade, int oldGrade) {
    // The arguments swap places here, since ShowRow takes the old value first.
    ShowRow(7, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_LV", oldGrade, newGrade);
}

void DlgTrumpSynthesizeInnateCheck::ShowResult(const TrumpRecord& before, int bagSlot) {
    // The caller's `before` must be a copy from before the synthesis; the live record itself would
    // show no change in any row.
    const ItemInstanceRecord* item =
        bagSlot >= 0 && g_pItemDAO ? g_pItemDAO->GetItem(ItemContainer::kBag, bagSlot) : nullptr;
    const TrumpRecord* after = item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
    if (!after) {
        Show(0);
        return;
    }
    // Indexed like the aptitudes array, while `row` is the place on screen: aptitude 0 goes to row
    // 1 and aptitude 1 to row 0.
    static constexpr struct {
        int row;
        const char* key;
    } kAptitudes[5] = {
        {1, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK"}, {0, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK"},
        {3, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF"},    {2, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF"},
        {4, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_HP"},
    };
    for (int i = 0; i < 5; ++i) ShowRow(kAptitudes[i].row, kAptitudes[i].key, before.aptitudes[i], after->aptitudes[i]);
    ShowRow(5, "IDS_TRUMPSYNTHESIZE_INNATE_LBLTITLERETURNLEVEL", GetTrumpMutationLevel(before),
            GetTrumpMutationLevel(*after));
    ShowRow(6, "IDS_TRUMPSYNTHESIZE_INNATE_LBLTITLESAVVY", before.savvy, after->savvy);
    // At most one of the five pictures shows; a type outside 0 to 4 hides them all.
    const int attackType = trumpsynth::GetTrumpAttackType(after->templateId);
    for (int i = 0; i < 5; ++i)
        if (attack_[i]) attack_[i]->Show(i == attackType ? 1 : 0);
    Show(1);
}
