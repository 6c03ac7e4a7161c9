/*
 * Lists the players marked as enemy or feud and lets the player remove them, switch a feud on or
 * off, or observe them. The rows are rebuilt from the relation map by Refresh, which runs on
 * relation messages, on one status value and when the offline filter changes. Menu entries and
 * buttons take their person from the selected row, ask for consent and send a request; they don't
 * touch the rows themselves. The observe button in a row carries the character id instead and
 * needs no selection.
 */
#include "GuiInterfaces/social/PanelSocialityEnemy.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/social/PersonActions.h"
#include "game/social/PersonListRebuild.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr const char* kPanelSocialityEnemyFile = "PanelSocialityEnemy";
constexpr const char* kMenuFile = "MenuSocietyEnemy.xml";
constexpr const char* kSetting = "HideOfflineEnemy";
constexpr std::uint32_t kPanelSocialityEnemyMessages[] = {kMsgRelation, kMsgStatus, kMsgRelationRemove};
// Either bit puts a relation on this page; the list, the removal message and the observe search
// all use the same mask.
constexpr std::uint32_t kEnemyBits = CSocialitySpec::kEnemy | CSocialitySpec::kFeud;
// Refresh stores the character id with this column and Selected reads from it, so the two must
// move together if columns are rearranged.
constexpr int kNameColumn = 2;
} // namespace

PanelSocialityEnemy::PanelSocialityEnemy(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kPanelSocialityEnemyMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelSocialityEnemy::OnMessage));
}

// Messages are cut off first. The list then drops its pointer to the menu before the menu is
// deleted, so it can't use freed memory.
PanelSocialityEnemy::~PanelSocialityEnemy() {
    for (std::uint32_t id : kPanelSocialityEnemyMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (m_pLstvEnemy) {
        m_pLstvEnemy->SetPopupMenu(nullptr);
        m_pLstvEnemy->DeleteAllRows(true);
    }
    delete m_pMenu;
    m_pMenu = nullptr;
}

// True only for the feud bit on its own. A relation with both bits is listed but counts as an
// enemy here, without the lock picture.
bool PanelSocialityEnemy::IsFeud(std::uint32_t flags) {
    return (flags & CSocialitySpec::kFeud) != 0 && (flags & CSocialitySpec::kEnemy) == 0;
}

bool PanelSocialityEnemy::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_pLstvEnemy, "DlgSocial_Enemy_LstvEnemy", kPanelSocialityEnemyFile);
    RegisterListRowComparators(*m_pLstvEnemy, SortedList::Enemies);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDel, "DlgSocial_Enemy_BtnDel", kPanelSocialityEnemyFile);
    m_pBtnDel->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityEnemy::OnDelete);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDelAll, "DlgSocial_Enemy_BtnDelAll", kPanelSocialityEnemyFile);
    m_pBtnDelAll->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityEnemy::OnDeleteAll);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkHideOffline, "DlgSocial_Enemy_ChkHideOffline", kPanelSocialityEnemyFile);
    m_pChkHideOffline->BindNativeEvent(this, HUDEvent::Checked, &PanelSocialityEnemy::OnHideOffline);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblCount, "DlgSocial_Enemy_LblCount", kPanelSocialityEnemyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnObserver, "DlgSocial_Enemy_Btn", kPanelSocialityEnemyFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pPicFeud, "DlgSocial_Enemy_PicLockEnemy", kPanelSocialityEnemyFile);
    // This button and the feud picture serve only as patterns: Refresh copies their styles and
    // sizes into each row, so they stay hidden themselves.
    m_pBtnObserver->Show(0);
    m_pPicFeud->Show(0);
    m_pMenu = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
    if (!m_pMenu) return false;
    m_pMenu->BindNativeEvent(this, HUDEvent::MenuItem, &PanelSocialityEnemy::OnMenuItem);
    m_pLstvEnemy->SetPopupMenu(m_pMenu);
    m_pLstvEnemy->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelSocialityEnemy::OnSelected);
    Reset();
    return true;
}

// Returns 1 for the three subscribed ids, whether or not the list changes, and 0 for others.
int PanelSocialityEnemy::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgRelation:
            Refresh();
            return 1;
        case kMsgRelationRemove:
            // The list is rebuilt only if the removed relation concerns the enemy or feud bit.
            if (PersonListRebuild::RemovalConcerns(reader, kEnemyBits)) Refresh();
            return 1;
        case kMsgStatus: {
            if (!reader) return 1;
            // The leading 64 bits are skipped to reach the status. The reader is checked after
            // both reads, so a cut message can't trigger a rebuild.
            reader->TakeBits64(64);
            const std::uint32_t status = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "PanelSocialityEnemy") || RefuseCutIntake(messageId, "PanelSocialityEnemy"))
                return 1;
            if (status == 4) Refresh();
            return 1;
        }
        default:
            return 0;
    }
}

void PanelSocialityEnemy::WriteCount(int count) {
    if (m_pLblCount)
        m_pLblCount->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_ENEMY_COUNT"), count, kLimit));
}

// Empties the page without touching the relation data; the next Refresh brings the rows back.
void PanelSocialityEnemy::Reset() {
    selectedName_.clear();
    if (m_pLstvEnemy) m_pLstvEnemy->DeleteAllRows(true);
    WriteCount(0);
}

void PanelSocialityEnemy::Refresh() {
    if (!m_pLstvEnemy || !g_pSocialitySpec) return;
    PersonListRebuild rebuild(*m_pLstvEnemy);
    CHUDListView& view = *m_pLstvEnemy;
    for (const auto& entry : g_pSocialitySpec->GetRelationMap()) {
        // The map holds other relations too, so those with neither bit are passed over. A relation
        // without a person record gets no row either.
        if (!(entry.second.flags & kEnemyBits)) continue;
        const SocialityPerson* person = g_pSocialitySpec->FindPerson(entry.first);
        if (!person) continue;
        const bool online = person->online != 0;
        if (!online && m_pChkHideOffline->GetCheck()) continue;
        // Taken after all the checks, so that skipped people leave no gap in the row numbers.
        const int row = rebuild.NextRow();
        const auto id = static_cast<std::int32_t>(person->characterId);

        // Each row needs a button of its own, dressed like the hidden pattern button.
        auto* observe = new CHUDButton(view.GetLVWindow(), -1, HUD_RECT());
        observe->SetColorStyle(m_pBtnObserver->GetColorStyle());
        observe->SetBGStyle(m_pBtnObserver->GetBGStyle());
        observe->SetSplitStyle(m_pBtnObserver->GetSplitStyle());
        observe->SetFontStyle(m_pBtnObserver->GetFontStyle());
        observe->SetSize(m_pBtnObserver->GetSize());
        observe->SetCaption(platform::FormatWide(L"%s", GetHUDString("IDS_DLG_RANK_OBSERVER")));
        // OnObserve gets nothing but the sender, so the button has to carry the character id.
        observe->SetWindowData(id);
        observe->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityEnemy::OnObserve);
        rebuild.Insert(row, 0, observe, id);

        auto* lock = new CHUDPicture(view.GetLVWindow(), -1, HUD_RECT());
        lock->SetBGStyle(m_pPicFeud->GetBGStyle());
        lock->SetSize(m_pPicFeud->GetSize());
        // The picture is put into every row and merely hidden where there is no feud.
        lock->Show(IsFeud(entry.second.flags) ? 1 : 0);
        rebuild.Insert(row, 1, lock, 0);

        rebuild.Insert(row, 2, rebuild.Label(2, hints::Wide(person->name), online), id);
        rebuild.Insert(row, 3, rebuild.Label(3, GetProfessionName(person->profession), online), 0);
        rebuild.Insert(row, 4, rebuild.Label(4, hints::Wide(person->secondText), online), 0);
    }
    rebuild.Finish(kNameColumn);
    // The figure comes from the relations, not from the rows, so hiding offline people doesn't
    // lower it.
    WriteCount(g_pSocialitySpec->CountRelations(CSocialitySpec::kFeud, 0) +
               g_pSocialitySpec->CountRelations(CSocialitySpec::kEnemy, 0));
}

bool PanelSocialityEnemy::Selected(std::wstring& name, std::uint32_t& characterId) const {
    return PersonListRebuild::SelectedPerson(m_pLstvEnemy, kNameColumn, name, characterId);
}

void PanelSocialityEnemy::Delete() {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    ConfirmSocietyAction("IDS_DLG_SOCIALITY_DELETE_ENEMY", SocietyKind::kDeleteEnemy, name, id);
}

// One method serves both directions; the flag picks the question and the request kind together, so
// the two can't get mixed up.
void PanelSocialityEnemy::ChangeFeud(bool set) {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    ConfirmSocietyAction(set ? "IDS_DLG_SOCIALITY_SET_FEUD" : "IDS_DLG_SOCIALITY_CANCEL_FEUD",
                         set ? SocietyKind::kSetFeud : SocietyKind::kCancelFeud, name, id);
}

// Deletes enemies but not feuds, so the answer depends on both counts. With 0 enemies and 3 feuds
// an error is shown, with 0 and 0 a system message, and in both cases nothing is sent. With 5
// enemies and 2 feuds the question says that feuds are excepted.
void PanelSocialityEnemy::DeleteAll() {
    if (!g_pSocialitySpec) return;
    const int enemies = g_pSocialitySpec->CountRelations(CSocialitySpec::kEnemy, 0);
    const int feuds = g_pSocialitySpec->CountRelations(CSocialitySpec::kFeud, 0);
    if (enemies == 0 && feuds > 0) {
        PromptService_Instance().ShowErrorMessage(kErrorFeudsOnly);
        return;
    }
    if (enemies == 0) {
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_DLG_SOCIALITY_DELALL_NOENEMY"), -1);
        return;
    }
    const char* key = feuds > 0 ? "IDS_DLG_SOCIALITY_DELALL_ENEMY_EXCEPTFEUD" : "IDS_DLG_SOCIALITY_DELALL_ENEMY";
    if (!ConfirmSocialityText(GetHUDString(key))) return;
    // No name or id goes along, since the request kind alone covers the whole list.
    RequestSocietyAction(SocietyKind::kDeleteAllEnemies, std::string(), 0, std::string());
}

void PanelSocialityEnemy::RunMenuItem(int itemId) {
    static constexpr PersonMenuEntry kSharedMenuItems[] = {
        {kWhisper, PersonAction::Whisper},
        {kTeam, PersonAction::TeamInvite},
        {kAddFriend, PersonAction::AddFriend},
        {kRequest, PersonAction::Request1617},
        {kCopy, PersonAction::CopyName},
        {kBlacklist, PersonAction::AddBlacklist},
        {kView, PersonAction::ViewEquipment},
    };
    std::wstring name;
    std::uint32_t id = 0;
    // The shared actions get the first chance; only an id they don't take reaches the switch,
    // whose three entries belong to this page.
    if (!Selected(name, id) || RunPersonMenuItem(kSharedMenuItems, itemId, name)) return;
    switch (itemId) {
        case kDelete:
            Delete();
            break;
        case kSetFeud:
            ChangeFeud(true);
            break;
        case kCancelFeud:
            ChangeFeud(false);
            break;
        default:
            break;
    }
}

// Looks the id up again in the relations instead of keeping a pointer to the person, which could
// be out of date by the time of the click. If the relation has gone meanwhile, the click does
// nothing.
void PanelSocialityEnemy::OnObserve(CHUDEventArgs* args) {
    auto* button = args ? dynamic_cast<CHUDWindow*>(args->sender) : nullptr;
    if (!button || !g_pSocialitySpec) return;
    const auto id = static_cast<std::uint32_t>(button->GetWindowData());
    for (const auto& entry : g_pSocialitySpec->GetRelationMap()) {
        if (!(entry.second.flags & kEnemyBits)) continue;
        const SocialityPerson* person = g_pSocialitySpec->FindPerson(entry.first);
        if (person && person->characterId == id) {
            DlgPlayerView::RequestObserve(person->name);
            return;
        }
    }
}

void PanelSocialityEnemy::OnDelete(CHUDEventArgs*) {
    Delete();
}

void PanelSocialityEnemy::OnDeleteAll(CHUDEventArgs*) {
    DeleteAll();
}

void PanelSocialityEnemy::OnHideOffline(CHUDEventArgs*) {
    // The setting is stored under its own key before the rows are rebuilt with the new filter.
    SaveHideOffline(m_pChkHideOffline, kSetting);
    Refresh();
}

void PanelSocialityEnemy::OnSelected(CHUDItemEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    selectedName_ = name;
    SetPersonMenuTitle(m_pMenu, name);
    // The same feud as the lock picture's: the feud bit without the enemy bit.
    const RelationEntry* entry = g_pSocialitySpec ? g_pSocialitySpec->GetRelationMap().Find(id) : nullptr;
    const bool feud = entry && IsFeud(entry->flags);
    // Exactly one of the two feud entries is visible. Without a relation entry for the id, the one
    // that sets a feud is shown.
    m_pMenu->ShowItemByID(kSetFeud, feud ? 0 : 1);
    m_pMenu->ShowItemByID(kCancelFeud, feud ? 1 : 0);
}

void PanelSocialityEnemy::OnMenuItem(CHUDMenuEventArgs* args) {
    if (args) RunMenuItem(args->itemId);
}
