/*
 * Shared base of the spell book's pages: binds a page's rows, fills them from the spell object
 * table and handles paging, casting and dragging. Fill works in two passes, first the learned
 * spells and then the table's remaining objects as unlearned, and calls virtual hooks so that a
 * subclass can extend each step. Placing a spell writes its book position into the slot's
 * slotIndex and a learned mark into its properties, and the mouse handlers read both later.
 * BindRows must have succeeded before Fill, which uses the rows, page buttons and page label
 * without null tests.
 */
#include "GuiInterfaces/combat/SpellBookPage.h"

#include <algorithm>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/combat/SpellObjectTable.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/LearnedSpell.h"
#include "datalayer/SpellTemplate.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr std::int32_t kDropHandled = 0x4;
constexpr const char* kIsLearn = "IsLearn";

HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

const SpellTemplate* TemplateOf(std::int32_t spellId) {
    return g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
}

// A slot that has never had the mark set counts as not learned.
bool IsLearnSlot(HUDSlot* slot) {
    bool learned = false;
    return slot && slot->GetPropDynamic().GetBool(kIsLearn, learned) && learned;
}

} // namespace

// The table belongs to the spell dialog, so it is null while that dialog does not exist, and Fill
// then leaves the rows empty.
SpellObjectTable* SpellBookObjects() {
    return g_pDlgSpell ? &g_pDlgSpell->GetObjectTable() : nullptr;
}

SpellBookPage::SpellBookPage(CHUDWindow* parent, int rows, std::int32_t initialTab)
    : CHUDPanel(parent), slots_(rows, nullptr), names_(rows, nullptr), levels_(rows, nullptr), tabBase_(initialTab) {
    // Paired with the Unsubscribe in the destructor, since the handler points at this object.
    DataLayer_Instance().Subscribe(kMsgLogin, NewDataLayerMessageHandler(this, &SpellBookPage::OnLoginMessage));
}

SpellBookPage::~SpellBookPage() {
    DataLayer_Instance().Unsubscribe(kMsgLogin, this);
}

// Login only resets the remembered page number; nothing is redrawn until the next Fill. A refused
// message leaves the page as it was.
int SpellBookPage::OnLoginMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgLogin) return 0;
    if (RefuseCutIntake(messageId, "SpellBookPage")) return 1;
    page_ = 0;
    return 1;
}

// Finds each row's controls as base id plus row and stops at the first one that is absent. logRows
// governs only the console line for rows; absent page buttons or an absent page label fail without
// one.
bool SpellBookPage::BindRows(int slotBase, int nameBase, int levelBase, const char* prefix, const char* sourceFile,
                             bool logRows) {
    for (int r = 0; r < GetRowCount(); ++r) {
        const std::string idx = std::to_string(r);
        slots_[r] = dynamic_cast<HUDSlot*>(FindChildByID(slotBase + r));
        names_[r] = dynamic_cast<CHUDLabel*>(FindChildByID(nameBase + r));
        levels_[r] = dynamic_cast<CHUDLabel*>(FindChildByID(levelBase + r));
        const char* missing = !slots_[r] ? "m_pSlotSpell[idx]" : !names_[r] ? "m_pLblSpellName[idx]"
                                                                : !levels_[r] ? "m_pLblSpellLevel[idx]"
                                                                              : nullptr;
        if (missing) {
            if (logRows)
                CHUDManager_Instance().ConsolePrint(
                    platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", missing, sourceFile, __LINE__)
                        .c_str());
            return false;
        }
        HUDSlot* slot = slots_[r];
        slot->slotTag = kSlotContainer;
        // Only a starting value: placing a spell replaces the row number with the spell's book
        // position.
        slot->slotIndex = r;
        slot->BindNativeEvent(this, HUDEvent::LeftPressed, &SpellBookPage::OnSlotPress);
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &SpellBookPage::OnSlotRightClick);
        slot->BindNativeEvent(this, HUDEvent::DragOver, &SpellBookPage::OnSlotDragOver);
        slot->BindNativeEvent(this, HUDEvent::Drop, &SpellBookPage::OnSlotDrop);
    }
    const std::string p(prefix);
    prev_ = dynamic_cast<CHUDButton*>(FindChildByName(p + "_BtnPrevPage"));
    next_ = dynamic_cast<CHUDButton*>(FindChildByName(p + "_BtnNextPage"));
    pageLabel_ = dynamic_cast<CHUDLabel*>(FindChildByName(p + "_LblCurrentPage"));
    if (!prev_ || !next_ || !pageLabel_) return false;
    prev_->BindNativeEvent(this, HUDEvent::Click, &SpellBookPage::OnPrev);
    next_->BindNativeEvent(this, HUDEvent::Click, &SpellBookPage::OnNext);
    return true;
}

// The cut is made after conversion to wide characters, so it cannot split a UTF-8 sequence. A name
// of exactly kNameLimit characters stays whole, and a longer one ends up two characters over the
// limit because of the dots.
std::wstring SpellBookPage::ShortName(const std::string& name) {
    std::wstring wide = platform::Utf8ToWide(name);
    if (wide.size() > static_cast<std::size_t>(kNameLimit)) wide = wide.substr(0, kNameLimit) + L"..";
    return wide;
}

std::wstring SpellBookPage::LevelText(const SpellTemplate* spell) {
    // Level 0 yields an empty caption.
    if (!spell || spell->level == 0) return std::wstring();
    CHUDString text;
    FormatChineseNumeral(text, spell->level);
    return text + GetHUDString("IDS_HINT_SPELL_LEVEL");
}

bool SpellBookPage::IsMouseOverPage() const {
    const HUD_POSITION cursor = HUDGetCursorPos();
    const auto inside = [&](const CHUDWindow* w) {
        const HUD_RECT r = w->GetScreenRect();
        // The right and bottom edges are exclusive: a window at x 10 with width 40 covers 10 to
        // 49.
        return cursor.x >= r.pos.x && cursor.y >= r.pos.y && cursor.x < r.pos.x + r.size.width &&
               cursor.y < r.pos.y + r.size.height;
    };
    if (inside(this)) return true;
    // Slots are tested separately, so one reaching beyond the panel's own rectangle still counts.
    for (HUDSlot* slot : slots_)
        if (slot && inside(slot)) return true;
    return false;
}

// The slot keeps its old slotIndex and learned mark, which is why the press and right-click
// handlers also check that the slot holds an object.
void SpellBookPage::ClearRow(int row) {
    slots_[row]->SetObject(nullptr);
    names_[row]->SetCaption(CHUDString());
    levels_[row]->SetCaption(CHUDString());
}

// Lets a subclass refuse a learned spell for a row. The row then stays empty after the first pass,
// so the second pass of Fill can place the table's object there as unlearned.
bool SpellBookPage::TakesLearned(int, const SpellTemplate*) const {
    return true;
}

void SpellBookPage::PlaceLearned(int row, const LearnedSpell&, const SpellTemplate* spell, SpellSlotObject* object) {
    HUDSlot* slot = slots_[row];
    // mouseOver_ is worked out once per Fill, before any row is placed, so all learned spells of
    // one fill are treated alike.
    if (mouseOver_) object->SetShowNextLevel(1);
    slot->SetObject(object);
    object->ClearFlags(SlotObject::kFlagHeld);
    // Drags identify a spell by its book position, not by its row: on the first page of tab 100,
    // row 7 carries 107.
    slot->slotIndex = spell->bookPosition;
    slot->GetPropDynamic().SetBool(kIsLearn, true);
    names_[row]->SetCaption(ShortName(spell->name));
    levels_[row]->SetCaption(LevelText(spell));
}

void SpellBookPage::PlaceUnlearned(int row, const SpellTemplate* spell, SpellSlotObject* object) {
    HUDSlot* slot = slots_[row];
    slot->SetObject(object);
    slot->slotIndex = spell->bookPosition;
    // Must be written as false explicitly, because the slot may still carry the mark of a learned
    // spell shown there before.
    slot->GetPropDynamic().SetBool(kIsLearn, false);
    names_[row]->SetCaption(ShortName(spell->name));
    levels_[row]->SetCaption(GetHUDString("IDS_HINT_SPELL_UNSTUDIED"));
}

void SpellBookPage::Fill(std::int32_t tabBase, int page) {
    const int rows = GetRowCount();
    // All rows are emptied first because the second pass takes a row that holds an object as
    // already filled.
    for (int r = 0; r < rows; ++r) ClearRow(r);
    tabBase_ = tabBase;
    page_ = page;
    mouseOver_ = IsMouseOverPage();
    SpellObjectTable* table = SpellBookObjects();
    if (!table) return;
    // Converts a book position to an index within the tab: position 107 in tab 100 gives 7, while
    // in tab -1 position 4 gives 5.
    const auto tabIndex = [&](std::int32_t position) { return tabBase == -1 ? position + 1 : position - tabBase; };
    int highest = 0;
    if (g_pSpellSpec) {
        for (const LearnedSpell& entry : g_pSpellSpec->GetLearnedSpellList()) {
            if (!DlgSpell::IsPositionInTab(tabBase, entry.bookPosition)) continue;
            const SpellTemplate* spell = TemplateOf(entry.spellId);
            if (!spell) continue;
            SpellSlotObject* object = table->FindOrInsert(entry.bookPosition);
            // An object that stands for another spell than the learned one at this position is not
            // used, so a row never shows a learned entry with a foreign object.
            if (!object || object->GetSpellId() != entry.spellId) continue;
            const int index = tabIndex(entry.bookPosition);
            // Counted before the page test, so spells on other pages also decide how many pages
            // there are.
            highest = std::max(highest, index);
            const int row = index - page * rows;
            if (row < 0 || row >= rows || !TakesLearned(row, spell)) continue;
            PlaceLearned(row, entry, spell, object);
        }
    }
    // Covers the objects the first pass did not place. The test for an object in the slot keeps
    // learned spells from being overwritten.
    table->ForEach([&](std::int32_t position, SpellSlotObject* object) {
        const SpellTemplate* spell = TemplateOf(object->GetSpellId());
        if (!spell || !DlgSpell::IsPositionInTab(tabBase, position)) return;
        const int index = tabIndex(position);
        highest = std::max(highest, index);
        const int row = index - page * rows;
        if (row < 0 || row >= rows || slots_[row]->GetObject()) return;
        PlaceUnlearned(row, spell, object);
    });
    // Pages count from 0: with fifteen rows a highest index of 31 gives last page 2, and a tab
    // without spells gives 0. The label shows the page plus one.
    lastPage_ = highest / rows;
    pageLabel_->SetCaption(platform::FormatWide(L"%d", page + 1));
    prev_->Enable(page > 0 ? 1 : 0);
    next_->Enable(page < lastPage_ ? 1 : 0);
    // Comes last so that a subclass sees every row in its final state. The early return for a
    // missing table skips it.
    AfterFill();
}

void SpellBookPage::OnPrev(CHUDEventArgs*) {
    // Fill is virtual, so turning a page also runs the subclass's own work, such as replacing the
    // arrows.
    if (page_ > 0) Fill(tabBase_, page_ - 1);
}

void SpellBookPage::OnNext(CHUDEventArgs*) {
    if (page_ != lastPage_ && page_ < lastPage_) Fill(tabBase_, page_ + 1);
}

void SpellBookPage::HideActivationSprites() {
    for (HUDSlot* slot : slots_)
        if (SlotObject* object = slot ? slot->GetObject() : nullptr)
            if (CHUDSprite* sprite = object->GetEffectSprite()) sprite->Show(0);
}

// Only a slot that shows this spell and lies under the cursor gets its tip rebuilt.
void SpellBookPage::RefreshHoveredTips(std::int32_t spellId) {
    const HUD_POSITION cursor = HUDGetCursorPos();
    for (HUDSlot* slot : slots_) {
        auto* object = slot ? dynamic_cast<SpellSlotObject*>(slot->GetObject()) : nullptr;
        if (!object || object->GetSpellId() != spellId) continue;
        const HUD_RECT r = slot->GetScreenRect();
        if (cursor.x >= r.pos.x && cursor.y >= r.pos.y && cursor.x < r.pos.x + r.size.width &&
            cursor.y < r.pos.y + r.size.height)
            slot->SetTipsText(object->GetTooltip(), 1);
    }
}

// Pressing an unlearned spell reports an error only on pages whose ReportsUnlearned says so; empty
// slots stay silent.
void SpellBookPage::OnSlotPress(CHUDEventArgs* args) {
    HUDSlot* slot = AsSlot(args ? args->sender : nullptr);
    if (!slot || !ReportsUnlearned() || !slot->GetObject() || IsLearnSlot(slot)) return;
    PromptService_Instance().ShowErrorMessage(kErrorNotLearned);
}

void SpellBookPage::OnSlotRightClick(CHUDEventArgs* args) {
    HUDSlot* slot = AsSlot(args ? args->sender : nullptr);
    if (!slot || !IsLearnSlot(slot)) return;
    // Cleared before the new cast, so at most one slot of the page shows its activation sprite. A
    // blocked or refused cast therefore leaves none showing.
    HideActivationSprites();
    auto* object = dynamic_cast<SpellSlotObject*>(slot->GetObject());
    if (!object || object->GetKind() != SlotObject::kSpell || IsActionBlocked(103, true)) return;
    const std::int32_t spellId = object->GetSpellId();
    // While auto battle is on, the spell is handed to it and no direct cast request is made here.
    if (g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn()) {
        g_pDlgProperty->AutoBattleCastSpell(spellId);
        return;
    }
    if (!RequestCastSpell(spellId)) return;
    const SpellTemplate* spell = TemplateOf(spellId);
    if (spell && spell->activationMark)
        if (CHUDSprite* sprite = object->GetEffectSprite()) sprite->Show(1);
}

void SpellBookPage::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* target = AsSlot(args->target);
    // The flag is written in both cases, so moving from a fitting slot to an unfitting one
    // withdraws the earlier acceptance. Dropping a slot on itself is refused.
    const bool accept = args->data && args->data->GetDragType() == SlotDragKind::kSlot && target &&
                        target != args->source && target->IsSlotEnabled() &&
                        (target->slotTag == kShortcutContainer ||
                         (AcceptsAssistant() && target->slotTag == kAssistantContainer));
    args->SetResultFlag(HUDDragResult::Accept, accept);
}

void SpellBookPage::OnSlotDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* source = AsSlot(args->source);
    HUDSlot* target = AsSlot(args->target);
    if (!source || !target) {
        args->SetResultFlag(HUDDragResult::Accept, false);
        return;
    }
    if (target->slotTag == kShortcutContainer) {
        // The source is named by container and book position, as slotIndex was set when the spell
        // was placed; the target is named by its place in the shortcut container.
        RequestExchangeSpellSlots(kSlotContainer, source->slotIndex, kShortcutContainer, target->slotIndex);
        args->SetResultFlag(kDropHandled, true);
    } else if (AcceptsAssistant() && target->slotTag == kAssistantContainer) {
        // The assistant slot is given the spell object itself rather than a book position.
        if (g_pDlgProperty) g_pDlgProperty->SetAssistantSlot(source->GetObject(), target->slotIndex);
        args->SetResultFlag(kDropHandled, true);
    } else {
        args->SetResultFlag(kDropHandled, false);
    }
}
