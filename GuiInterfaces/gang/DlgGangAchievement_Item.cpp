/*
 * Fills one challenge row and stacks its variable part from top to bottom. OnLayoutLoaded binds
 * the controls and has to succeed before SetChallenge does anything. SetChallenge writes the fixed
 * texts, then uses cursor_ as a running y: it starts below the date label, and check points, prize
 * items and personal prizes each move it past what they show. Where it ends is the expanded
 * height, which ToggleExpanded applies later, while Collapse cuts the row back to just below the
 * date.
 */
#include "GuiInterfaces/gang/DlgGangAchievement_Item.h"

#include <ctime>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/GuildChallengeProgress.h"
#include "datalayer/GuildChallengeTemplate.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"

namespace {

// Same order as the amounts in SetChallenge and the labels bound in OnLayoutLoaded: one index
// picks key, amount and label together, so a change here must be made in all three.
const char* const kPersonalKeys[DlgGangAchievement_Item::kPersonalPrizes] = {
    "IDS_DLG_GANGACHIEVEMENT_ITEM_LBLPRIZEPERSONAL_GOLD", "IDS_DLG_GANGACHIEVEMENT_ITEM_LBLPRIZEPERSONAL_GOLDTICKET",
    "IDS_DLG_GANGACHIEVEMENT_ITEM_LBLPRIZEPERSONAL_SILVER",
    "IDS_DLG_GANGACHIEVEMENT_ITEM_LBLPRIZEPERSONAL_SILVERTICKET"};

// Returns the text by value, so two amounts can stand in one format call, as progress and target
// do in ShowCheckPoint.
CHUDString MoneyText(std::int32_t amount) {
    CHUDString text;
    FormatMoney(text, static_cast<std::int64_t>(amount), false, kCurrencyUnknown);
    return text;
}

template <class T>
T* Bind(CHUDPanel* panel, const std::string& name) {
    return BindPanelControl<T>(panel, name.c_str(), nullptr, nullptr, 0);
}

// Changes only the y; the x stays as the layout placed it.
void MoveTo(CHUDWindow* window, int y) {
    window->SetPos(window->GetPos().x, y);
}

} // namespace

DlgGangAchievement_Item* CreateGangAchievementItemPanel(const char* layout, CHUDWindow* parent) {
    if (!parent) return nullptr;
    return CreatePanelFromLayout<DlgGangAchievement_Item>(layout, parent);
}

DlgGangAchievement_Item::DlgGangAchievement_Item(CHUDWindow* parent) : CHUDPanel(parent) {}

// Binds every control and gives up at the first one missing. The cover is bound last, so a
// non-null cover means that all the others are bound too; SetChallenge relies on that and tests
// the cover alone.
bool DlgGangAchievement_Item::OnLayoutLoaded() {
    // The row loads at its full size with expanded_ set, so this height stands as the expanded one
    // until a challenge is laid out.
    cursor_ = GetSize().height;
    width_ = GetSize().width;
    if (!(m_ui.m_pChkRelate = Bind<CHUDCheckBox>(this, "DlgGangAchievement_Item_Chkrelate"))) return false;
    if (!(m_ui.m_pSlot = Bind<CHUDWindow>(this, "DlgGangAchievement_Item_Slot"))) return false;
    if (!(m_ui.m_pLblTitle = Bind<CHUDLabel>(this, "DlgGangAchievement_Item_LblTitle"))) return false;
    if (!(m_ui.m_pLblTxt = Bind<CHUDLabel>(this, "DlgGangAchievement_Item_LblTxt"))) return false;
    if (!(m_ui.m_pLblDevotion = Bind<CHUDLabel>(this, "DlgGangAchievement_Item_LblDevotion"))) return false;
    if (!(m_ui.m_pLblMoney = Bind<CHUDLabel>(this, "DlgGangAchievement_Item_LblMoney"))) return false;
    if (!(m_ui.m_pLblDate = Bind<CHUDLabel>(this, "DlgGangAchievement_Item_LblDate"))) return false;
    for (int k = 0; k < kCheckPoints; ++k)
        if (!(m_ui.m_pPbr[k] = Bind<CHUDProgressBar>(this, platform::FormatNarrow("DlgGangAchievement_Item_Pbr_%d", k))))
            return false;
    for (int k = 0; k < kCheckPoints; ++k)
        if (!(m_ui.m_pChkCheckPoint[k] =
                  Bind<CHUDCheckBox>(this, platform::FormatNarrow("DlgGangAchievement_Item_ChkCheckPoint_%d", k))))
            return false;
    if (!(m_ui.m_pLblTitlePrizePersonal = Bind<CHUDLabel>(this, "DlgGangAchievement_Item_LblTitlePrizePersonal")))
        return false;
    // The slot names count from 1 (Slot1 to Slot4), while the bars and check boxes above count
    // from 0.
    for (int i = 0; i < kPrizeSlots; ++i)
        if (!(m_ui.m_pSlots[i] = Bind<HUDSlot>(this, platform::FormatNarrow("DlgGangAchievement_Item_Slot%d", i + 1))))
            return false;
    const char* const personal[kPersonalPrizes] = {"Gold", "GoldTicket", "Silver", "SilverTicket"};
    for (int i = 0; i < kPersonalPrizes; ++i)
        if (!(m_ui.m_pLblPersonal[i] = Bind<CHUDLabel>(
                  this, std::string("DlgGangAchievement_Item_LblPrizePersonal_") + personal[i])))
            return false;
    if (!(m_ui.m_pFrmCover = Bind<CHUDWindow>(this, "DlgGangAchievement_Item_FrmCover"))) return false;
    // The boxes only show the row's state: a click goes through them to the row, which the list turns
    // into expanding or collapsing it.
    m_ui.m_pChkRelate->SetThroughOver(1);
    for (CHUDCheckBox* box : m_ui.m_pChkCheckPoint) box->SetThroughOver(1);
    m_ui.m_pFrmCover->SetThroughOver(1);
    return true;
}

// Measured from the date label's place even while that label is hidden, so completed and open
// challenges collapse to the same height. A label at y 40 with height 16 gives 40 + 16 + 4 = 60.
// Before the label is bound, the current height is returned.
int DlgGangAchievement_Item::GetCollapsedHeight() const {
    if (!m_ui.m_pLblDate) return GetSize().height;
    return m_ui.m_pLblDate->GetPos().y + m_ui.m_pLblDate->GetSize().height + kGap;
}

void DlgGangAchievement_Item::SetChallenge(const GuildChallengeTemplate& challenge,
                                           const GuildChallengeProgress& progress, bool keep) {
    if (!m_ui.m_pFrmCover) return; // not loaded
    groupId_ = challenge.groupId;
    challengeId_ = challenge.id;

    m_ui.m_pSlot->SetBGStyle(CHUDRes_Instance().GetBGStyle(challenge.icon));
    m_ui.m_pLblTitle->SetCaption(hints::Wide(challenge.name));
    m_ui.m_pLblTxt->SetCaption(hints::Wide(challenge.description));

    CHUDString text;
    // A prize of zero or less hides its label. It must be hidden explicitly, because the row may
    // still show the prize of an earlier challenge.
    if (challenge.devotion > 0) {
        m_ui.m_pLblDevotion->SetCaption(
            FormatTextW(text, GetHUDString("IDS_DLG_GANGACHIEVEMENT_ITEM_LBLDEVOTION"), challenge.devotion));
        m_ui.m_pLblDevotion->SetTips(
            FormatTextW(text, GetHUDString("IDS_DLG_GANGACHIEVEMENT_ITEM_LBLDEVOTION_TIPS"), challenge.devotion), 1);
        m_ui.m_pLblDevotion->Show(1);
    } else {
        m_ui.m_pLblDevotion->Show(0);
    }
    if (challenge.money > 0) {
        const CHUDString money = MoneyText(challenge.money);
        m_ui.m_pLblMoney->SetCaption(FormatTextW(text, GetHUDString("IDS_DLG_GANGACHIEVEMENT_ITEM_LBLMONEY"), money));
        m_ui.m_pLblMoney->SetTips(FormatTextW(text, GetHUDString("IDS_DLG_GANGACHIEVEMENT_ITEM_LBLMONEY_TIPS"), money), 1);
        m_ui.m_pLblMoney->Show(1);
    } else {
        m_ui.m_pLblMoney->Show(0);
    }

    std::tm local{};
    const std::time_t when = static_cast<std::time_t>(progress.completionTime);
    // Only a completed challenge has its time converted. If the conversion fails, localtime_r
    // returns null and the row looks like an open one: no date, cover shown.
    if (progress.state == GuildChallengeProgress::kStateDone && localtime_r(&when, &local)) {
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are shown as 2024 and 1.
        m_ui.m_pLblDate->SetCaption(FormatTextW(text, GetHUDString("IDS_DLG_GANGACHIEVEMENT_ITEM_LBLDATE"),
                                                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
        m_ui.m_pLblDate->Show(1);
        m_ui.m_pFrmCover->Show(0);
    } else {
        m_ui.m_pLblDate->Show(0);
        m_ui.m_pFrmCover->Show(1);
    }

    // Everything from here on is placed at cursor_, so the order of these blocks is their order on
    // screen.
    cursor_ = GetCollapsedHeight();
    for (int k = 0; k < kCheckPoints; ++k)
        ShowCheckPoint(k, challenge.CheckKind(k), challenge.CheckTarget(k), challenge.CheckText(k),
                       progress.checkPoints[static_cast<std::size_t>(k)].state,
                       progress.checkPoints[static_cast<std::size_t>(k)].progress);

    // The heading is shown and takes its space even when no prize follows it.
    MoveTo(m_ui.m_pLblTitlePrizePersonal, cursor_);
    m_ui.m_pLblTitlePrizePersonal->Show(1);
    cursor_ += m_ui.m_pLblTitlePrizePersonal->GetSize().height + kGap;

    bool anyItem = false;
    // The call stands left of the || so that it runs for every slot. The other way round, the
    // first item found would skip the rest and leave old items in the later slots.
    for (int i = 0; i < kPrizeSlots; ++i)
        anyItem = ShowPrizeItem(m_ui.m_pSlots[i], challenge.ItemId(i), challenge.ItemCount(i)) || anyItem;
    // The slots share one line: cursor_ does not move inside the loop and advances once here, by
    // the first slot's height, and only if some slot is shown.
    if (anyItem) cursor_ += m_ui.m_pSlots[0]->GetSize().height + kGap;

    const std::int32_t personal[kPersonalPrizes] = {challenge.gold, challenge.goldTicket, challenge.silver,
                                                    challenge.silverTicket};
    // All personal prizes line up under the first label's x, whatever x the layout gave the
    // others.
    const int x = m_ui.m_pLblPersonal[0]->GetPos().x;
    for (int i = 0; i < kPersonalPrizes; ++i) {
        CHUDLabel* label = m_ui.m_pLblPersonal[i];
        // A hidden prize does not advance cursor_, so the next one closes up: with gold 100, gold
        // ticket 0 and silver 50, the silver label sits directly below the gold one.
        if (personal[i] <= 0) {
            label->Show(0);
            continue;
        }
        label->SetPos(x, cursor_);
        label->SetCaption(FormatTextW(text, GetHUDString(kPersonalKeys[i]), MoneyText(personal[i])));
        label->Show(1);
        cursor_ += label->GetSize().height + kGap;
    }

    // Comes last, though Collapse leaves cursor_ alone: the expanded height just worked out stays
    // ready for the next ToggleExpanded.
    if (!keep) Collapse();
}

// Places check point k at cursor_ and moves cursor_ below it. A kind of zero or less means the
// challenge has no such check point: box and bar are hidden and no space is used.
void DlgGangAchievement_Item::ShowCheckPoint(int k, std::int32_t kind, std::int32_t target, const std::string& text,
                                             std::uint8_t state, std::int32_t progress) {
    CHUDCheckBox* box = m_ui.m_pChkCheckPoint[static_cast<std::size_t>(k)];
    CHUDProgressBar* bar = m_ui.m_pPbr[static_cast<std::size_t>(k)];
    if (!box || !bar) return;
    if (kind <= 0) {
        box->Show(0);
        bar->Show(0);
        return;
    }
    MoveTo(box, cursor_);
    // Only state 1 ticks the box; any other value shows it unticked.
    box->SetCheck(state == 1 ? 1 : 0);
    box->Show(1);
    // Box and bar share one line, so only the bar's height is added at the end.
    MoveTo(bar, cursor_);
    CHUDString caption;
    // Money check points show both numbers as formatted amounts; the others put the plain numbers
    // into the string table's pattern.
    if (GuildChallengeTemplate::CountsMoney(kind))
        FormatTextW(caption, L"%s%s/%s", hints::Wide(text), MoneyText(progress), MoneyText(target));
    else
        FormatTextW(caption, GetHUDString("IDS_DLG_GANGACHIEVEMENT_ITEM_LBLCHECKPOINT_0"), hints::Wide(text), progress,
                    target);
    bar->SetCaption(caption);
    // The range goes first because a reused bar still has the target of its previous challenge.
    bar->SetProgressRange(0, target, 1);
    bar->SetProgress(progress);
    bar->Show(1);
    cursor_ += bar->GetSize().height + kGap;
}

// Returns whether the slot now shows an item. An id below 1, absent item data, an unknown item and
// a slot object that could not be made all end the same way: the slot is emptied and hidden, so
// nothing of an earlier challenge remains.
bool DlgGangAchievement_Item::ShowPrizeItem(HUDSlot* slot, std::int32_t itemId, std::int32_t count) {
    if (!slot) return false;
    const ItemTemplate* item = itemId >= 1 && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(itemId) : nullptr;
    ItemSlotObject* object = item ? MakeItemTemplateSlotObject(item) : nullptr;
    if (!object) {
        slot->SetObject(nullptr);
        slot->Show(0);
        return false;
    }
    MoveTo(slot, cursor_);
    CHUDString countText;
    // The count is put on the object before the slot receives it. From then on this row keeps no
    // pointer to the object.
    object->SetCountText(FormatTextW(countText, L"%d", count));
    slot->SetObject(object);
    slot->Show(1);
    return true;
}

// Sets the width as well as the height, from width_ and not from the current size, which may be
// zero. It does not sync the list; whoever calls it has to.
void DlgGangAchievement_Item::Collapse() {
    m_ui.m_pChkRelate->SetCheck(0);
    SetSize(width_, GetCollapsedHeight());
    expanded_ = false;
}

void DlgGangAchievement_Item::ToggleExpanded() {
    if (!m_ui.m_pChkRelate) return;
    if (expanded_) {
        Collapse();
    } else {
        m_ui.m_pChkRelate->SetCheck(1);
        // cursor_ still holds the end of the last layout, so expanding needs no new pass over the
        // controls.
        SetSize(width_, cursor_);
        expanded_ = true;
    }
    // The row's height has changed, so the list must work out its scroll range again. SetChallenge
    // does not do this itself; the Refresh methods of the lists sync once after filling all rows.
    if (ownerList_) ownerList_->SyncScrollBars();
}
