/*
 * Runs the study page on top of SpellBookPage: the base class fills the rows, and the overrides
 * here add a study button per row and arrows between linked spells. Fill removes the old arrows
 * and calls the base, which clears the rows, places the spells through PlaceLearned or
 * PlaceUnlearned and ends in AfterFill, where the new arrows are made. studyTemplate_ remembers
 * the spell each row shows, and both the button set-up and Study work from it. A click goes
 * through OnStudy to Study, which confirms, checks an upgrade's conditions and sends the request;
 * a refresh message fills the current tab and page again.
 */
#include "GuiInterfaces/combat/PanelSpellStudy.h"

#include <string>

#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/LearnedSpell.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/SpellTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/hints/ParseIdList.h"
#include "game/hints/SpellStudyText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/HUDArrow.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr const char* kSource = "GuiInterfaces\\PanelSpellStudy";
constexpr int kStudyBase = 30078;
constexpr int kFrameBase = 60001;
constexpr int kAnswerOk = 1;

const SpellTemplate* TemplateOf(std::int32_t spellId) {
    return g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
}

// The next level of a spell: its template when it exists at the same book position.
const SpellTemplate* NextLevel(const SpellTemplate* spell) {
    // A next level that sits at another book position is treated as no next level, so a learned
    // spell whose chain moves elsewhere counts as fully raised here.
    const SpellTemplate* next = spell ? TemplateOf(spell->nextLevelId) : nullptr;
    return next && next->bookPosition == spell->bookPosition ? next : nullptr;
}

// Without a local player record the level is 0, which leaves the buttons of spells with a positive
// required level disabled or hidden.
std::int32_t PlayerLevel() {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    return player ? player->Level() : 0;
}

bool IsLearned(const SpellTemplate* spell) {
    return spell && g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spell->id);
}

// The cost ids of a cost list; an empty text reads as the single id 0.
std::vector<std::int32_t> CostIds(const std::string& text) {
    return text.empty() ? std::vector<std::int32_t>{0} : ParseIdList(text);
}

} // namespace

PanelSpellStudy::PanelSpellStudy(CHUDWindow* parent)
    : SpellBookPage(parent, kRows, -1), study_(kRows, nullptr), studyTemplate_(kRows, nullptr) {
    // The handler is bound to this object, so the destructor has to unsubscribe it; otherwise a
    // later refresh message would reach a destroyed page.
    DataLayer_Instance().Subscribe(kMsgRefresh, NewDataLayerMessageHandler(this, &PanelSpellStudy::OnMessage));
}

PanelSpellStudy::~PanelSpellStudy() {
    DataLayer_Instance().Unsubscribe(kMsgRefresh, this);
}

bool PanelSpellStudy::OnLayoutLoaded() {
    // The three numbers are the ids of row 0 for slots, names and levels; row 3, for example, uses
    // 30004, 40004 and 50004.
    if (!BindRows(30001, 40001, 50001, "DlgSpell_PanelCharacter_Player", kSource, true)) return false;
    for (int r = 0; r < kRows; ++r) {
        study_[r] = dynamic_cast<CHUDButton*>(FindChildByID(kStudyBase + r));
        // The frame is only looked up to prove that the layout has it; no pointer to it is kept.
        // The button is tested first, so it is the one reported when both are absent.
        const char* missing = !study_[r] ? "m_pBtnSpellStudy[idx]"
                                         : !FindChildByID(kFrameBase + r) ? "m_pFrmSpellItem[idx]" : nullptr;
        if (missing) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", missing, kSource, __LINE__).c_str());
            return false;
        }
        study_[r]->BindNativeEvent(this, HUDEvent::Click, &PanelSpellStudy::OnStudy);
        study_[r]->BindNativeEvent(this, HUDEvent::MouseEnter, &PanelSpellStudy::OnStudyEnter);
    }
    return true;
}

int PanelSpellStudy::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgRefresh) return 0;
    Fill(tabBase_, page_);
    return 1;
}

void PanelSpellStudy::Fill(std::int32_t tabBase, int page) {
    // Rows 5 and 10 are hidden on the first page of tabs 100 and 200 only. Both branches set the
    // visibility, because the same controls serve every tab and must come back after a switch.
    const bool hideSplit = (tabBase == 100 || tabBase == 200) && page == 0;
    for (int r : {5, 10}) {
        slots_[r]->Show(hideSplit ? 0 : 1);
        names_[r]->Show(hideSplit ? 0 : 1);
        levels_[r]->Show(hideSplit ? 0 : 1);
    }
    // RemoveChild deletes the arrow, so the list is emptied right after and holds no dead
    // pointers. This has to precede the base Fill, whose AfterFill call pushes the new arrows into
    // the same list.
    for (CHUDArrow* arrow : arrows_) RemoveChild(arrow); // deletes it
    arrows_.clear();
    SpellBookPage::Fill(tabBase, page);
}

// Dropping the template makes Study and the hover handler ignore the row until a spell is placed
// in it again.
void PanelSpellStudy::ClearRow(int row) {
    SpellBookPage::ClearRow(row);
    study_[row]->Show(0);
    studyTemplate_[row] = nullptr;
}

void PanelSpellStudy::PlaceLearned(int row, const LearnedSpell& entry, const SpellTemplate* spell,
                                   SpellSlotObject* object) {
    SpellBookPage::PlaceLearned(row, entry, spell, object);
    SetUpStudyButton(row, PlayerLevel(), spell, true);
}

void PanelSpellStudy::PlaceUnlearned(int row, const SpellTemplate* spell, SpellSlotObject* object) {
    SpellBookPage::PlaceUnlearned(row, spell, object);
    SetUpStudyButton(row, PlayerLevel(), spell, false);
}

// Decides whether a row's button is hidden, disabled or enabled. For a learned spell the level
// test and the tip use the next level, while studyTemplate_ keeps the spell the row shows, since
// Study looks up the next level itself.
void PanelSpellStudy::SetUpStudyButton(int row, std::int32_t level, const SpellTemplate* spell, bool learned) {
    CHUDButton* button = study_[row];
    studyTemplate_[row] = spell;
    const SpellTemplate* shown = spell;
    if (learned) {
        shown = NextLevel(spell);
        button->Show(shown ? 1 : 0);
        if (!shown) return;
    } else {
        // An unlearned spell with required level 30 has no button up to player level 20, a
        // disabled one from 21 to 29 and an enabled one from 30. A cost list of exactly "0"
        // together with no next level hides the button at any player level.
        const bool nothingToStudy = spell->costList == "0" && !NextLevel(spell);
        if (nothingToStudy || level <= spell->requiredLevel - 10) {
            button->Show(0);
            return;
        }
        button->Show(1);
    }
    button->Enable(level >= shown->requiredLevel ? 1 : 0);
    button->SetTipsText(ShowSpellStudyHint(shown), 1);
}

// Runs after all rows are placed, because an arrow needs both of its slots to hold an object.
void PanelSpellStudy::AfterFill() {
    for (int r = 0; r < kRows; ++r) {
        auto* object = dynamic_cast<SpellSlotObject*>(slots_[r]->GetObject());
        const SpellTemplate* spell = object ? TemplateOf(object->GetSpellId()) : nullptr;
        if (!spell) continue;
        // Turns the linked book position into a row: with tab base 100, position 107 gives row 7.
        // Links that are negative, fall outside the fifteen rows or point at an empty slot get no
        // arrow.
        const std::int32_t d = spell->linkedPosition - tabBase_;
        if (spell->linkedPosition < 0 || d < 0 || d >= kRows || !slots_[d]->GetObject()) continue;
        // The arrow becomes a child of this panel; arrows_ only lists it so that the next Fill can
        // remove it.
        auto* arrow = new CHUDArrow(this, -1, HUD_RECT());
        arrow->Connect(slots_[r], slots_[d]);
        arrow->Show(1);
        arrows_.push_back(arrow);
    }
}

// Gives -1 for an unknown sender, which GetStudyTemplate turns into null, so the callers need no
// range check of their own.
int PanelSpellStudy::RowOfButton(const CHUDWindow* sender) const {
    for (int r = 0; r < kRows; ++r)
        if (study_[r] == sender) return r;
    return -1;
}

// Sets the button up again on hover, so its state and tip follow a player level or learned state
// that changed since the last Fill.
void PanelSpellStudy::OnStudyEnter(CHUDEventArgs* args) {
    const int row = RowOfButton(args ? args->sender : nullptr);
    const SpellTemplate* spell = GetStudyTemplate(row);
    if (spell) SetUpStudyButton(row, PlayerLevel(), spell, IsLearned(spell));
}

void PanelSpellStudy::OnStudy(CHUDEventArgs* args) {
    Study(RowOfButton(args ? args->sender : nullptr));
}

// Studies an unlearned spell as it stands, or raises a learned one to its next level. Only the
// upgrade path checks the prerequisite and the costs before sending.
void PanelSpellStudy::Study(int row) {
    const SpellTemplate* spell = GetStudyTemplate(row);
    // box_ is set only around the confirmation below, so a click that arrives while it is non-null
    // cannot start a second confirmation or request.
    if (!spell || box_) return;
    const bool learned = IsLearned(spell);
    const SpellTemplate* studied = spell;
    if (learned) {
        studied = NextLevel(spell);
        if (!studied) return;
    }
    // An empty cost list skips the confirmation. The list is that of the level to be gained, not
    // of the level already known.
    const std::string& costs = studied->costList;
    if (!costs.empty()) {
        const std::string markup =
            RichMarkup_Open(1) + BuildSpellUpgradeText(studied, learned ? 1 : 0) + RichMarkup_Close(1);
        const int answer = ShowRichMessageBox(markup, GetHUDString("IDS_PANELSPELLSTUDY_CONFIRM_MESSAGEBOX"), 0,
                                              &box_, false);
        box_ = nullptr;
        // Only an explicit OK studies; a box that could not be shown or was ended from outside does not.
        if (answer != kAnswerOk) return;
    }
    if (learned) {
        // A prerequisite id of 0 means none. If the spell data is unavailable, a required
        // prerequisite counts as not learned.
        if (studied->prerequisiteSpellId != 0 &&
            !(g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(studied->prerequisiteSpellId))) {
            PromptService_Instance().ShowErrorMessage(kErrorCannotUpgrade);
            return;
        }
        const std::vector<std::int32_t> ids = CostIds(costs);
        if (ids.empty()) return;
        // Every listed cost must pass before anything is sent; an id without a cost record is
        // passed over and does not block the upgrade.
        for (std::int32_t id : ids) {
            const CostRecord* cost = g_pDataTemplate ? g_pDataTemplate->GetSpellStudyTemplate(id) : nullptr;
            if (cost && !CheckCost(cost)) {
                PromptService_Instance().ShowErrorMessage(kErrorCannotUpgrade);
                return;
            }
        }
    }
    // The request names the spell the row shows (for an upgrade, the level learned now).
    MessageWriterHolder message = NewGameMessage(6, kMsgSpellStudy);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(spell->id), 32);
    SendToServer(message, 1);
}
