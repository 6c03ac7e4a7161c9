/*
 * Gives the base spell page six rows with a proficiency bar and a forget button beside the usual
 * slot and name. Fill settles which tab is shown and hands over to the base class, and the clear
 * and place overrides call their base version before they touch the extra controls. The spell id
 * stored per row ties display and action together: placing a learned spell records it, clearing a
 * row zeroes it, and a click on forget reads it back, asks the player and sends the request.
 */
#include "GuiInterfaces/combat/DlgSpell_PanelBusiness.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/LearnedSpell.h"
#include "datalayer/SpellTemplate.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "services/text/FormatText.h"
#include "shell/ShellMessages.h"

namespace {

constexpr int kForgetBase = 30054;
constexpr int kBarBase = 30065;
constexpr int kYesNo = 6;

bool IsLifeTab(std::int32_t tab) {
    return tab == 6000 || tab == 7000 || tab == 8000;
}

} // namespace

DlgSpell_PanelBusiness::DlgSpell_PanelBusiness(CHUDWindow* parent)
    : SpellBookPage(parent, kRows, 6000), forget_(kRows, nullptr), bars_(kRows, nullptr), forgetSpell_(kRows, 0) {}

bool DlgSpell_PanelBusiness::OnLayoutLoaded() {
    if (!BindRows(30001, 30017, 30029, "DlgSpell_PanelBusiness", "GuiInterfaces\\DlgSpell_PanelBusiness", false))
        return false;
    for (int r = 0; r < kRows; ++r) {
        // Ids run on from the two bases, so row 5 looks up 30059 for the button and 30070 for the
        // bar. A control that is absent or of another type casts to null and fails the load.
        forget_[r] = dynamic_cast<CHUDButton*>(FindChildByID(kForgetBase + r));
        bars_[r] = dynamic_cast<CHUDProgressBar*>(FindChildByID(kBarBase + r));
        if (!forget_[r] || !bars_[r]) return false;
        forget_[r]->BindNativeEvent(this, HUDEvent::Click, &DlgSpell_PanelBusiness::OnForget);
    }
    return true;
}

void DlgSpell_PanelBusiness::Fill(std::int32_t tabBase, int page) {
    // The page number is replaced along with the tab because it belongs to the foreign tab. With
    // 7000 remembered, Fill(1000, 0) refills 7000 at the remembered page, not at page 0.
    if (!IsLifeTab(tabBase)) {
        tabBase = tabBase_;
        page = page_;
    }
    tabBase_ = tabBase; // the rows' forget buttons follow the tab being filled
    SpellBookPage::Fill(tabBase, page);
}

void DlgSpell_PanelBusiness::ClearRow(int row) {
    SpellBookPage::ClearRow(row);
    slots_[row]->SetSlotEnabled(0);
    bars_[row]->Show(0);
    forgetSpell_[row] = 0;
    // Tab 8000 hides the button. On 6000 and 7000 it is visible but stays disabled until
    // PlaceLearned enables it.
    forget_[row]->Show(tabBase_ == 6000 || tabBase_ == 7000 ? 1 : 0);
    forget_[row]->Enable(0);
}

// An empty slot or a shown spell without a template gives way to the new one. Otherwise the level
// decides: with level 3 shown, level 2 is refused, while 3 or 4 is taken.
bool DlgSpell_PanelBusiness::TakesLearned(int row, const SpellTemplate* spell) const {
    auto* shown = dynamic_cast<SpellSlotObject*>(slots_[row]->GetObject());
    if (!shown) return true;
    const SpellTemplate* current = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(shown->GetSpellId()) : nullptr;
    return !current || spell->level >= current->level;
}

void DlgSpell_PanelBusiness::PlaceLearned(int row, const LearnedSpell& entry, const SpellTemplate* spell,
                                          SpellSlotObject* object) {
    SpellBookPage::PlaceLearned(row, entry, spell, object);
    slots_[row]->SetSlotEnabled(1);
    names_[row]->SetCaption(platform::Utf8ToWide(spell->name));
    const int maximum = static_cast<int>(spell->craftMax);
    CHUDProgressBar* bar = bars_[row];
    bar->SetProgressRange(0, maximum);
    bar->SetProgress(entry.proficiency);
    std::wstring caption;
    FormatTextW(caption, GetHUDString("IDS_NUM_DIV_NUM").c_str(), entry.proficiency, maximum);
    bar->SetCaption(caption);
    bar->Show(1);
    // The button is enabled together with storing the id, because Forget does nothing for a row
    // whose id is 0.
    forget_[row]->Enable(1);
    forgetSpell_[row] = entry.spellId;
}

void DlgSpell_PanelBusiness::PlaceUnlearned(int row, const SpellTemplate* spell, SpellSlotObject* object) {
    SpellBookPage::PlaceUnlearned(row, spell, object);
    names_[row]->SetCaption(platform::Utf8ToWide(spell->name));
}

void DlgSpell_PanelBusiness::OnForget(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    for (int r = 0; r < kRows; ++r)
        if (forget_[r] == args->sender) Forget(r);
}

void DlgSpell_PanelBusiness::Forget(int row) {
    // The id is copied before the question is asked, so the text and the request name the same
    // spell even if the row is refilled meanwhile.
    const std::int32_t spellId = GetForgetSpell(row);
    if (spellId == 0 || !g_pDataTemplate) return;
    const SpellTemplate* spell = g_pDataTemplate->GetSpellTemplate(spellId);
    if (!spell) return;
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_DLG_SPELL_FORGET").c_str(), platform::Utf8ToWide(spell->name).c_str());
    if (!HUDAskConsent(text, CHUDString(), kYesNo)) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgForgetSpell);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(spellId), 32);
    SendToServer(message, 1);
}
