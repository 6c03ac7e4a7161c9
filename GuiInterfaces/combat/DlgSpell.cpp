/*
 * Runs the spell book window and holds the slot objects for its spells, keyed by book position in
 * objects_. Book messages lead to Rebuild, which refills objects_ from the learned spells and then
 * the profession's unlearned ones, redraws the current tab and tells the shortcut bars to look
 * their entries up again. Twelve tabs share three panels; tabBase_ names the current tab and
 * RefreshTab picks and fills the panel for it. Cooldown messages, hovering and a repeating range
 * timer change the objects in place between rebuilds. The dialog also answers the server's
 * transfer query with a point traced to the ground.
 */
#include "GuiInterfaces/combat/DlgSpell.h"
#include "game/combat/SpellBookTabs.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/combat/DlgSpell_PanelBusiness.h"
#include "GuiInterfaces/combat/DlgSpell_PanelCharacter.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/combat/PanelSpellStudy.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/LearnedSpell.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/SpellTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "scene/PlayerMgr.h"
#include "scene/SegmentTraces.h"
#include "scene/WorldObjectMgr.h"
#include "scene/WorldObjectTests.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgSpell* g_pDlgSpell = nullptr;

namespace {

constexpr const char* kSource = "GuiInterfaces\\DlgSpell";
constexpr std::uint32_t kMsgTransferQuery = 55;
constexpr std::uint32_t kMsgAutoPathCancel = 65;
constexpr std::uint32_t kMsgCoolSpell = 207;
constexpr std::uint32_t kDlgSpellMessages[] = {kMsgLogin,     kMsgLogout,          kMsgTransferQuery, kMsgAutoPathCancel,
                                       kMsgSpellBook, kMsgSpellBookChange, kMsgCoolSpell};
constexpr std::int32_t kNotDraggableKind = 14;

// Pairs a tab button's name in the layout with the base that tabBase_ holds while the tab is
// current.
struct Tab {
    const char* name;
    std::int32_t base;
};
// The order matters: OnInitDialog treats the first three entries differently, and
// SetSchoolCaptions writes to entries 1 and 2. A base added here also needs a case in RefreshTab,
// or its tab changes no panel.
constexpr Tab kTabs[DlgSpell::kTabCount] = {
    {"DlgSpell_RadCommon", 0},       {"DlgSpell_RadType1", 100},     {"DlgSpell_RadType2", 200},
    {"DlgSpell_RadCharacter", -1},   {"DlgSpell_RadTitle", 1000},    {"DlgSpell_RadClan", 2000},
    {"DlgSpell_RadGuild", 3000},     {"DlgSpell_RadCamp", 4000},     {"DlgSpell_RadTrump", 5000},
    {"DlgSpell_RadBusiness", 6000},  {"DlgSpell_RadMake", 7000},     {"DlgSpell_RadLife", 8000},
};

const SpellTemplate* TemplateOf(std::int32_t spellId) {
    return g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
}

void HideActivation(SpellSlotObject* object) {
    if (CHUDSprite* sprite = object ? object->GetEffectSprite() : nullptr) sprite->Show(0);
}

// Copies the 32 bits unchanged into a float, so no number conversion takes place; PutFloat is the
// exact reverse.
float TakeFloat(engine::MessageReader& r) {
    const std::uint32_t bits = r.TakeBits(32);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void PutFloat(engine::MessageWriter& w, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    w.PutBits(bits, 32);
}

// Yields the zero vector when there is no object or no engine client, so callers that must tell
// this from a real position check the object first.
engine::LTVector ObjectPosition(engine::HOBJECT object) {
    engine::LTVector position{};
    if (object && g_pLTClient) g_pLTClient->QueryObjectPosition(object, &position);
    return position;
}

} // namespace

DlgSpell::DlgSpell() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSpell = this;
    for (std::uint32_t id : kDlgSpellMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgSpell::OnMessage));
    rangeTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgSpell::OnRangeTimer), kRangeTimerMs);
    // The timer has to repeat, since the distance to the target changes without any message
    // arriving here.
    rangeTimer_->oneShot = false;
    IntervalTimerList::Instance().Add(rangeTimer_);
    rangeTimer_->Start(true);
}

DlgSpell::~DlgSpell() {
    for (std::uint32_t id : kDlgSpellMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Taken off the list before it is deleted, or the list would keep a pointer to a dead timer.
    IntervalTimerList::Instance().Remove(rangeTimer_);
    delete rangeTimer_;
    objects_.Clear();
    if (g_pDlgSpell == this) g_pDlgSpell = nullptr;
}

int DlgSpell::OnInitDialog() {
    for (int i = 0; i < kTabCount; ++i) {
        const bool logged = i < 3; // the common and the two school tabs
        tabs_[i] = BindDialogControl<CHUDRadioButton>(this, kTabs[i].name, logged ? kTabs[i].name : nullptr, kSource,
                                                      __LINE__);
        // Failing here leaves the later tabs and the panels unset, which is why other methods test
        // these pointers before use.
        if (!tabs_[i]) return 0;
        tabs_[i]->BindNativeEvent(this, HUDEvent::Checked, &DlgSpell::OnTab);
    }
    m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgSpell_BtnClose", nullptr, kSource, __LINE__);
    m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgSpell_BtnHelp", nullptr, kSource, __LINE__);
    if (!m_pBtnClose || !m_pBtnHelp) return 0;
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgSpell::OnClose);
    m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgSpell::OnHelp);

    character_ = CreatePanelFromLayout<DlgSpell_PanelCharacter>("DlgSpell_PanelCharacter.xml", this);
    if (!character_) return 0;
    business_ = CreatePanelFromLayout<DlgSpell_PanelBusiness>("DlgSpell_PanelBusiness.xml", this);
    if (!business_) return 0;
    study_ = CreatePanelFromLayout<PanelSpellStudy>("DlgSpell_PanelCharacter_Player.xml", this);
    return study_ ? 1 : 0;
}

bool DlgSpell::IsPositionInTab(std::int32_t tabBase, std::int32_t position) {
    return IsSpellPositionInTab(tabBase, position);
}

SpellSlotObject* DlgSpell::FindSpellObject(std::int32_t bookPosition) const {
    return objects_.Find(bookPosition);
}

SpellSlotObject* DlgSpell::FindSpellObjectBySpellId(std::int32_t spellId) const {
    SpellSlotObject* found = nullptr;
    // The walk goes on after a match, and the test on found keeps the first one. This costs a pass
    // over the book, unlike the lookup by position.
    objects_.ForEach([&](std::int32_t, SpellSlotObject* object) {
        if (!found && object->GetSpellId() == spellId) found = object;
    });
    return found;
}

// Shows the entry's effect sprite, which Rebuild hides on each object it creates. Does nothing
// when no object has this spell id.
void DlgSpell::ActivateEntry(std::int32_t spellId) {
    if (SpellSlotObject* object = FindSpellObjectBySpellId(spellId))
        if (CHUDSprite* sprite = object->GetEffectSprite()) sprite->Show(1);
}

void DlgSpell::UpdateSpellCooldown(SpellSlotObject* object, std::int32_t spellId) {
    CHUDSprite* sweep = object ? object->GetMarkSprite() : nullptr;
    if (!sweep) return;
    float total = 0;
    float remaining = 0;
    if (g_pSpellSpec && g_pSpellSpec->GetSpellCooldown(spellId, total, remaining)) {
        sweep->SetPlayTime(total);
        // The sweep starts at the part already elapsed: with a total of 10 and 4 remaining the
        // offset is 6, so it picks up at 6 of 10 instead of from the beginning.
        sweep->SetTimeOffset(total - remaining);
        sweep->ResetTime();
        sweep->Show(1);
        object->SetCooldownRemaining(remaining);
    } else {
        // No cooldown is running, so a sweep left from an earlier one is hidden and the remaining
        // time is zeroed with it.
        sweep->Show(0);
        object->SetCooldownRemaining(0);
    }
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgSpell::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A login message refused here counts as handled but leaves the tab, the captions and
    // settingsLoaded_ as they were.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgSpell")) return 1;
    switch (messageId) {
    case kMsgLogin:
        Show(0);
        tabBase_ = 0;
        if (tabs_[0]) tabs_[0]->SetCheck(1);
        if (character_) character_->SetPage(0);
        // Lets the first Rebuild after this login load the auto-battle settings again.
        settingsLoaded_ = false;
        SetSchoolCaptions();
        return 1;
    case kMsgLogout:
        objects_.Clear();
        return 1;
    case kMsgTransferQuery:
        if (reader) AnswerTransfer(reader);
        return 1;
    case kMsgAutoPathCancel:
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_DLG_SYSTEMPROMPT_AUTOPATHCANCEL"), -1);
        return 1;
    case kMsgSpellBook:
    case kMsgSpellBookChange:
        Rebuild();
        return 1;
    case kMsgCoolSpell:
        if (reader) {
            const auto spellId = static_cast<std::int32_t>(reader->TakeBits(32));
            // The id counts only if the message held all 32 bits.
            if (!reader->Overrun()) OnCooldown(spellId);
        }
        return 1;
    default:
        return 0;
    }
}

// Replaces the contents of objects_ completely, in two passes: learned spells first, then
// unlearned ones in the positions still free. An object fetched before this call must be looked up
// again afterwards, as the shortcut bars are told to do below.
void DlgSpell::Rebuild() {
    objects_.Clear();
    if (g_pSpellSpec) {
        for (const LearnedSpell& entry : g_pSpellSpec->GetLearnedSpellList()) {
            const SpellTemplate* spell = TemplateOf(entry.spellId);
            if (!spell) {
                // A learned spell without a template cannot be shown, so it also takes away an
                // object placed earlier at its position.
                if (objects_.Find(entry.bookPosition)) objects_.Set(entry.bookPosition, nullptr);
                continue;
            }
            if (objects_.HasEntry(entry.bookPosition)) {
                SpellSlotObject* kept = objects_.Find(entry.bookPosition);
                // A position that has an entry but no object is left as it is by the rest of this
                // pass.
                if (!kept) continue;
                const SpellTemplate* keptSpell = TemplateOf(kept->GetSpellId());
                // Where several learned spells share a position the highest level wins: level 5
                // replaces level 3, while a second level 5 or a level 2 is skipped.
                if (!keptSpell || keptSpell->level >= spell->level) continue;
            }
            SpellSlotObject* object = MakeSpellSlotObject(&entry);
            if (!object) continue;
            objects_.Set(entry.bookPosition, object);
            object->ClearFlags(SlotObject::kFlagNotLearned);
            if (spell->castKind == kNotDraggableKind) object->SetFlags(SlotObject::kFlagNotDraggable);
            HideActivation(object);
            UpdateSpellCooldown(object, entry.spellId);
        }
    }
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (g_pDataTemplate && player) {
        std::vector<const SpellTemplate*> spells;
        g_pDataTemplate->GetProfessionSpellList(spells, player->Attr(PlayerRecord::kProfession));
        for (const SpellTemplate* spell : spells) {
            // Skips spells already learned and positions already taken. Since placed objects count
            // too, the first unlearned spell in the list gets a shared position.
            if ((g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spell->id)) || objects_.Find(spell->bookPosition))
                continue;
            SpellSlotObject* object = MakeSpellButtonSlotObject(spell);
            if (!object) continue;
            objects_.Set(spell->bookPosition, object);
            object->SetFlags(SlotObject::kFlagNotLearned);
            HideActivation(object);
            UpdateSpellCooldown(object, spell->id);
        }
    }
    // The new objects know nothing of the cursor, so the hover state is worked out again;
    // otherwise it would be lost until the mouse next entered the window.
    SetHoverFlags(HitTest(HUDGetCursorPos()));
    // Keeps the page, so a book change does not throw the reader back to the first one.
    RefreshTab(true);
    // The bars come after the book is filled, because their spell entries depend on the objects
    // made above.
    if (g_pDlgShortcutBar) g_pDlgShortcutBar->RefreshSpellsAndActions();
    if (g_pDlgTrumpShortcutBar) g_pDlgTrumpShortcutBar->RefreshAll();
    // Runs once per login, after the book is filled. Without the property dialog the flag stays
    // false and the next rebuild tries again.
    if (!settingsLoaded_ && g_pDlgProperty) {
        settingsLoaded_ = true;
        g_pDlgProperty->LoadAutoBattleSettings();
    }
}

void DlgSpell::OnCooldown(std::int32_t spellId) {
    const SpellTemplate* spell = TemplateOf(spellId);
    if (spell)
        if (SpellSlotObject* object = objects_.Find(spell->bookPosition)) UpdateSpellCooldown(object, spellId);
    if (IsVisible())
        if (SpellBookPage* page = VisiblePage()) page->RefreshHoveredTips(spellId);
}

// Reads a 32-bit value and three floats and sends back the same value with the resulting point.
// The reader must not be null; OnMessage checks that.
void DlgSpell::AnswerTransfer(engine::MessageReader* reader) {
    const std::uint32_t value = reader->TakeBits(32);
    engine::LTVector point{};
    point.x = TakeFloat(*reader);
    point.y = TakeFloat(*reader);
    point.z = TakeFloat(*reader);
    // An empty query would be answered with the value 0 at the world's origin.
    if (RefuseCutMessage(*reader, kMsgTransferQuery, "DlgSpell")) return;
    // Starts as the received point, so that is what goes out when the trace is skipped.
    engine::LTVector answer = point;
    // A point the server could not have meant is answered as it came, without a trace through the world.
    if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)) {
        engine::LTVector from{};
        PlayerMgr_Instance().GetPosition(from);
        TraceDownToGround(answer, from, point);
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgTransferAnswer);
    if (!message) return;
    message->PutBits(value, 32);
    PutFloat(*message.Get(), answer.x);
    PutFloat(*message.Get(), answer.y);
    PutFloat(*message.Get(), answer.z);
    SendToServer(message, 1);
}

void DlgSpell::SetSchoolCaptions() {
    static const char* const kSchools[] = {"XIAKE", "JINYI", "XUANJI", "JIANXIAN", "WUXING", "FENGSHUI"};
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a player record the profession is 0, which falls outside 1 to 6 and leaves the
    // general captions in place.
    const std::int32_t profession = player ? player->Attr(PlayerRecord::kProfession) : 0;
    std::string first = "IDS_DLGSPELL_RADIO_STYPE_1";
    std::string second = "IDS_DLGSPELL_RADIO_STYPE_2";
    if (profession >= 1 && profession <= 6) {
        // Professions count from 1 and the table from 0: profession 3 reads kSchools[2] and gives
        // IDS_DLG_SPELL_XUANJI_TYPE1.
        first = std::string("IDS_DLG_SPELL_") + kSchools[profession - 1] + "_TYPE1";
        second = std::string("IDS_DLG_SPELL_") + kSchools[profession - 1] + "_TYPE2";
    }
    if (tabs_[1]) tabs_[1]->SetCaption(GetHUDStringA(first));
    if (tabs_[2]) tabs_[2]->SetCaption(GetHUDStringA(second));
}

// ---------------------------------------------------------------------------------------------------
// Tabs and pages

void DlgSpell::SelectTab(std::int32_t tabBase) {
    // Set before the button is checked, so a Checked event raised by SetCheck finds the new base
    // already in place.
    tabBase_ = tabBase;
    for (int i = 0; i < kTabCount; ++i)
        if (tabs_[i] && kTabs[i].base == tabBase && !tabs_[i]->GetCheck()) tabs_[i]->SetCheck(1);
    // Called even if the button was already checked, since no check event can be counted on to
    // fill the page then.
    RefreshTab(false);
}

void DlgSpell::OnTab(CHUDEventArgs* args) {
    if (!args) return;
    for (int i = 0; i < kTabCount; ++i)
        if (tabs_[i] && tabs_[i] == args->sender) {
            tabBase_ = kTabs[i].base;
            RefreshTab(false);
        }
}

// Chooses the panel for tabBase_, fills it and hides the other two. A base without a case leaves
// the panels as they are. keepPage reuses the chosen panel's own page number, so it suits a
// refresh of the same tab; a tab change starts at page 0.
void DlgSpell::RefreshTab(bool keepPage) {
    SpellBookPage* shown = nullptr;
    switch (tabBase_) {
    case 0:
    case 100:
    case 200:
        shown = study_;
        break;
    case -1:
    case 1000:
    case 2000:
    case 3000:
    case 4000:
    case 5000:
        shown = character_;
        break;
    case 6000:
    case 7000:
    case 8000:
        shown = business_;
        break;
    default:
        return;
    }
    if (!shown) return;
    // Filled before it is shown, so the panel does not appear with the previous tab's spells.
    shown->Fill(tabBase_, keepPage ? shown->GetPage() : 0);
    // The three panels have different classes; the casts give them the one pointer type a braced
    // list needs.
    for (SpellBookPage* page : {static_cast<SpellBookPage*>(character_), static_cast<SpellBookPage*>(business_),
                                static_cast<SpellBookPage*>(study_)})
        if (page) page->Show(page == shown ? 1 : 0);
}

// Returns null when none of the panels is visible, which callers have to expect.
SpellBookPage* DlgSpell::VisiblePage() const {
    for (SpellBookPage* page : {static_cast<SpellBookPage*>(character_), static_cast<SpellBookPage*>(business_),
                                static_cast<SpellBookPage*>(study_)})
        if (page && page->IsVisible()) return page;
    return nullptr;
}

void DlgSpell::OnHelp(CHUDEventArgs*) {
    OnDialogHelp(VisiblePage());
}

void DlgSpell::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgSpell::OnShow() {
    CHUDDialog::OnShow();
    // Keeps the spell button of the function panel in step with the window, however the window was
    // opened; OnHide does the reverse.
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kSpellButton, true);
    const HUD_RECT r = GetScreenRect();
    const HUD_POSITION cursor = HUDGetCursorPos();
    // The window can open under a resting cursor, so the hover state is computed here and not left
    // to OnMouseEnter. The right and bottom edges are outside: with x 100 and width 200, cursor
    // positions 100 to 299 count as inside.
    SetHoverFlags(cursor.x >= r.pos.x && cursor.y >= r.pos.y && cursor.x < r.pos.x + r.size.width &&
                  cursor.y < r.pos.y + r.size.height);
    RefreshTab(false);
}

void DlgSpell::OnHide() {
    CHUDDialog::OnHide();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kSpellButton, false);
}

void DlgSpell::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseEnter(msg);
    SetHoverFlags(true);
}

void DlgSpell::OnMouseLeave() {
    CHUDDialog::OnMouseLeave();
    SetHoverFlags(false);
}

// Applies to the whole book, not just the spell under the cursor, so it has to be repeated
// whenever objects are replaced.
void DlgSpell::SetHoverFlags(bool on) {
    objects_.ForEach([on](std::int32_t, SpellSlotObject* object) { object->SetShowNextLevel(on ? 1 : 0); });
}

// ---------------------------------------------------------------------------------------------------
// Range marks

void DlgSpell::OnRangeTimer(IntervalTimer*) {
    UpdateRangeMarks();
}

// Marks the spells whose reach is too short for the selected target. marksShown_ records that the
// last measured target was a character, so the marks are cleared once when that ends and not on
// every tick.
void DlgSpell::UpdateRangeMarks() {
    const std::uint64_t target = g_pMiscSpec ? g_pMiscSpec->GetSelectedTargetId() : 0;
    const auto clearAll = [this] {
        objects_.ForEach([](std::int32_t, SpellSlotObject* object) { object->ClearFlags(kOutOfRange); });
    };
    if (target == 0) {
        if (marksShown_) {
            clearAll();
            marksShown_ = false;
        }
        return;
    }
    const engine::HOBJECT targetObject = g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(target) : engine::kNullObject;
    // A target that is selected but has no world object cannot be measured; the marks stay as they
    // are until a later tick.
    if (!targetObject) return;
    const bool characterTarget = IsServerObjectCharacter(targetObject) || IsWorldObjectType2(targetObject);
    const engine::HOBJECT self = PlayerMgr_Instance().GetPlayerObject();
    if (!self) return;
    const engine::LTVector a = ObjectPosition(self);
    const engine::LTVector b = ObjectPosition(targetObject);
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    // Only x and z count, so a height difference does not add to the distance: offsets of 3 and 4
    // give 5.
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (!characterTarget && !marksShown_) return;
    // Set even if no spell ends up marked; it means that marks may exist and need clearing later.
    marksShown_ = characterTarget;
    if (!characterTarget) {
        clearAll();
        return;
    }
    objects_.ForEach([distance](std::int32_t, SpellSlotObject* object) {
        const SpellTemplate* spell = TemplateOf(object->GetSpellId());
        if (!spell) return;
        // A spell distance of 0 is never marked. Equality counts as out of range: at distance 5 a
        // spell reaching 5 is marked and one reaching 6 is not.
        if (spell->distance != 0 && spell->distance <= distance)
            object->SetFlags(kOutOfRange);
        else
            object->ClearFlags(kOutOfRange);
    });
}
