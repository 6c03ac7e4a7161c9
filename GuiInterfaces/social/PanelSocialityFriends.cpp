/*
 * Shows the player's friends as list rows and keeps them in step with g_pSocialitySpec, which
 * holds the relations and the persons behind them. Data layer messages arrive in OnMessage:
 * relation and status messages rebuild the list through Refresh and AddRow, while friendship,
 * line, level and VIP messages patch rows that already exist. The first cell of a row carries the
 * character id as its data, and the patching methods and Selected depend on it. Buttons, menu and
 * double click end in society requests or shared person actions. selectedName_ carries the
 * selection across a rebuild.
 */
#include "GuiInterfaces/social/PanelSocialityFriends.h"

#include <cstdint>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/social/PnlFriendName.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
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
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kPanelSocialityFriendsFile = "PanelSocialityFriends";
constexpr const char* kMenuFile = "MenuSocietyFriend.xml";
constexpr const char* kSetting = "HideOfflineFriends";
constexpr std::uint32_t kMsgFriendInfo = 176;
constexpr std::uint32_t kMsgLine = 179;
constexpr std::uint32_t kMsgLevel = 180;
constexpr std::uint32_t kMsgVip = 184;
// The constructor and destructor both walk this table, so subscriptions stay paired. A new id
// needs an entry here and a case in OnMessage, which answers 0 for ids it does not know.
constexpr std::uint32_t kPanelSocialityFriendsMessages[] = {kMsgRelation, kMsgRelationRemove, kMsgFriendInfo, kMsgStatus,
                                       kMsgLine,     kMsgLevel,          kMsgVip};

CHUDString LineText(std::int32_t line) {
    return platform::FormatWide(GetHUDString("IDS_DLG_SOCIALITY_LINE"), line);
}

CHUDString IntText(std::int32_t value) {
    return platform::FormatWide(L"%d", value);
}

// Gives null for a missing row and also for a control of another type, so callers need one test
// for both.
PnlFriendName* NameCell(const CHUDListViewItem* head) {
    return head ? dynamic_cast<PnlFriendName*>(head->GetControl()) : nullptr;
}

// Steps from the row's first cell to the given column: column 4 is the line cell that AddRow
// filled. Null if the row, the cell or a label in it is missing.
CHUDLabel* CellLabel(CHUDListViewItem* head, int column) {
    CHUDListViewItem* cell = head ? CHUDListViewItem::GetNext(head, column) : nullptr;
    return cell ? dynamic_cast<CHUDLabel*>(cell->GetControl()) : nullptr;
}

} // namespace

PanelSocialityFriends::PanelSocialityFriends(CHUDWindow* parent) : CHUDPanel(parent) {
    // Subscribing happens before the layout binds any control, so a message can come while the
    // list and labels are still null. That is why the refresh and update methods test their
    // pointers first.
    for (std::uint32_t id : kPanelSocialityFriendsMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelSocialityFriends::OnMessage));
}

PanelSocialityFriends::~PanelSocialityFriends() {
    for (std::uint32_t id : kPanelSocialityFriendsMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (m_pLstvFriend) {
        // The list must let go of the menu before the menu is deleted below, or it would keep a
        // pointer to freed memory.
        m_pLstvFriend->SetPopupMenu(nullptr);
        m_pLstvFriend->DeleteAllRows(true);
    }
    delete m_pMenu;
    m_pMenu = nullptr;
}

bool PanelSocialityFriends::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_pLstvFriend, "DlgSocial_Friends_LstvFriend", kPanelSocialityFriendsFile);
    RegisterListRowComparators(*m_pLstvFriend, SortedList::Friends);
    m_pLstvFriend->BindNativeEvent(this, HUDEvent::RowDoubleClicked, &PanelSocialityFriends::OnDoubleClick);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnAdd, "DlgSocial_Friends_BtnAdd", kPanelSocialityFriendsFile);
    m_pBtnAdd->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityFriends::OnAdd);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDelete, "DlgSocial_Friends_BtnDelete", kPanelSocialityFriendsFile);
    m_pBtnDelete->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityFriends::OnDelete);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkHideOffline, "DlgSocial_Friends_ChkHideOffline", kPanelSocialityFriendsFile);
    m_pChkHideOffline->BindNativeEvent(this, HUDEvent::Checked, &PanelSocialityFriends::OnHideOffline);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblCount, "DlgSocial_Friends_LblCount", kPanelSocialityFriendsFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblValue, "DlgSocial_Friends_LblValue", kPanelSocialityFriendsFile);
    m_pMenu = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
    // Without its menu the page reports a failed load; the bindings and the Reset below are then
    // not reached.
    if (!m_pMenu) return false;
    m_pMenu->BindNativeEvent(this, HUDEvent::MenuItem, &PanelSocialityFriends::OnMenuItem);
    m_pLstvFriend->SetPopupMenu(m_pMenu);
    m_pLstvFriend->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelSocialityFriends::OnSelected);
    Reset();
    return true;
}

// Returns 1 for each subscribed id, even when the content is dropped as incomplete or irrelevant,
// and 0 for any other id.
int PanelSocialityFriends::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgRelation:
            Refresh();
            return 1;
        case kMsgRelationRemove:
            // A removal that does not touch the friend relation leaves this list alone, which
            // spares a full rebuild.
            if (PersonListRebuild::RemovalConcerns(reader, CSocialitySpec::kFriend)) Refresh();
            return 1;
        case kMsgFriendInfo: {
            if (!reader) return 1;
            // The fields must be read in this order: the character id, then the signed change.
            // Overrun is tested after both reads, so a short message changes nothing.
            const std::uint32_t id = reader->TakeBits(32);
            const auto change = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->FindPerson(id) : nullptr;
            // The data layer has added the change to the friend's value: a gain larger than the value now
            // held, or one that ran the value into int's top (where the sum is cut), is no gain a friend
            // can have had, and is not announced.
            const RelationEntry* relation = g_pSocialitySpec ? g_pSocialitySpec->GetRelationMap().Find(id) : nullptr;
            // With a stored value of 120, a gain of 30 is announced and a gain of 500 is only
            // logged. A negative change is neither announced nor logged. In all these cases
            // UpdateFriendship still runs below and shows the stored value.
            const bool possible = relation && change <= relation->friendship && relation->friendship < INT32_MAX;
            if (person && change >= 0 && !possible) {
                CHUDManager_Instance().ConsolePrint(
                    platform::FormatNarrow("PanelSocialityFriends: a friendship gain of %d was not announced", change)
                        .c_str());
            } else if (person && change >= 0) {
                const std::wstring text = platform::FormatWide(GetHUDString("IDS_DLG_SOCIALITY_FRIEND_VALUE_INC"),
                                                               hints::Wide(person->name), change);
                PromptService_Instance().PostBottomPrompt(hints::Utf8(text).c_str(), PromptService::kDefaultColorStyle,
                                                          PromptService::kNoSound);
            }
            UpdateFriendship();
            return 1;
        }
        case kMsgStatus: {
            if (!reader) return 1;
            // The first 64 bits are not used here, but they have to be consumed to reach the
            // status behind them.
            reader->TakeBits64(64);
            const std::uint32_t status = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "PanelSocialityFriends") || RefuseCutIntake(messageId, "PanelSocialityFriends"))
                return 1;
            // Status 1 leads to a full rebuild, because a friend's online state decides the row's
            // colour and, with the hide box checked, whether there is a row at all. Other values
            // leave the list as it is.
            if (status == 1) Refresh();
            return 1;
        }
        case kMsgLine:
        case kMsgLevel:
        case kMsgVip: {
            if (!reader) return 1;
            // The id travels as 64 bits, and its low 32 bits are the key used for persons and
            // rows.
            const auto id = static_cast<std::uint32_t>(reader->TakeBits64(64));
            // The value in the message is skipped, since the update methods read the person from
            // g_pSocialitySpec. Taking it still matters: the Overrun test then covers the whole
            // message.
            reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            if (messageId == kMsgLevel)
                UpdateLevels();
            else if (messageId == kMsgLine)
                UpdateLine(id);
            else
                UpdateVip(id);
            return 1;
        }
        default:
            return 0;
    }
}

void PanelSocialityFriends::Reset() {
    selectedName_.clear();
    WriteLabels(0);
    if (m_pLstvFriend) m_pLstvFriend->DeleteAllRows(true);
    // Written after WriteLabels on purpose of order: that call may just have shown the stored
    // total, and an emptied page has to end at 0.
    if (m_pLblValue) m_pLblValue->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_FRIENDS_VALUE"), 0));
}

// The count is shown against kLimit, so 35 friends give the format the numbers 35 and 200. The
// value label keeps its old text while g_pSocialitySpec is null.
void PanelSocialityFriends::WriteLabels(int count) {
    if (m_pLblCount)
        m_pLblCount->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_FRIENDS_COUNT"), count, kLimit));
    if (m_pLblValue && g_pSocialitySpec)
        m_pLblValue->SetCaption(
            platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_FRIENDS_VALUE"), g_pSocialitySpec->GetFriendsValue()));
}

// Rebuilds all rows from the relation map. The map also holds relations of other kinds, so entries
// without the friend flag are passed over, as are friends whose person record is not there yet.
void PanelSocialityFriends::Refresh() {
    if (!m_pLstvFriend || !g_pSocialitySpec) return;
    PersonListRebuild rebuild(*m_pLstvFriend);
    for (const auto& entry : g_pSocialitySpec->GetRelationMap()) {
        if (!(entry.second.flags & CSocialitySpec::kFriend)) continue;
        const SocialityPerson* person = g_pSocialitySpec->FindPerson(entry.first);
        if (!person) continue;
        AddRow(rebuild, *person, entry.second);
    }
    rebuild.Finish(0);
    // The rebuild replaces the row items, so the selection is found again by name. If the name has
    // no row now, for instance because offline friends are hidden, selectedName_ is kept and a
    // later Refresh can select it again.
    if (!selectedName_.empty()) {
        for (int i = 0; i < m_pLstvFriend->GetRowCount(); ++i) {
            CHUDListViewItem* head = m_pLstvFriend->GetCell(i, 0);
            PnlFriendName* cell = NameCell(head);
            if (cell && cell->GetNameLabel() && cell->GetNameLabel()->GetCaption() == selectedName_) {
                m_pLstvFriend->SetSelectedRow(head);
                break;
            }
        }
    }
    // The count comes from the relations and not from the rows, so hiding offline friends does not
    // lower it.
    WriteLabels(g_pSocialitySpec->CountRelations(CSocialitySpec::kFriend, 0));
}

void PanelSocialityFriends::AddRow(PersonListRebuild& rebuild, const SocialityPerson& person,
                                   const RelationEntry& entry) {
    const bool online = person.online != 0;
    // Leaves before a name panel is created and before a row number is taken, so a hidden friend
    // leaves no gap in the list.
    if (!online && m_pChkHideOffline && m_pChkHideOffline->GetCheck()) return;
    CHUDListView& view = *m_pLstvFriend;
    PnlFriendName* name = CreatePanelFromLayout<PnlFriendName>("DlgFriendName.xml", view.GetLVWindow());
    if (!name) return;
    const int row = rebuild.NextRow();
    // Cell data is signed, so the id is stored by its bits: 3000000000 becomes -1294967296, and
    // the cast back to unsigned in the readers restores it.
    const auto id = static_cast<std::int32_t>(person.characterId);
    CHUDLabel* nameLabel = name->GetNameLabel();
    nameLabel->SetCaption(hints::Wide(person.name));
    nameLabel->SetTextFormat(PersonListRebuild::kCellFormat);
    nameLabel->SetColorStyle(PersonListRebuild::RowColor(online));
    name->SetSize(view.GetColumnInfo(0).width, name->GetSize().height);
    name->SetPerson(&person);
    // This data value is the row's key: FindItem, UpdateFriendship, UpdateLevels and Selected get
    // the character id from column 0.
    rebuild.Insert(row, 0, name, id);
    rebuild.Insert(row, 1, rebuild.Label(1, IntText(person.level), online), person.level);
    rebuild.Insert(row, 2, rebuild.Label(2, GetProfessionName(person.profession), online), 0);
    rebuild.Insert(row, 3, rebuild.Label(3, GetSexName(person.sex), online), 0);
    rebuild.Insert(row, 4, rebuild.Label(4, LineText(person.line), online), 0);
    CHUDLabel* value = rebuild.Label(5, IntText(entry.friendship), online);
    // The friendship value is held in three places: caption, window data and cell data.
    // UpdateFriendship has to write the same three.
    value->SetWindowData(entry.friendship);
    rebuild.Insert(row, 5, value, entry.friendship);
}

// Patches column 5 in place, so selection and rows survive a friendship change. The total below
// the list is written even when there are no rows.
void PanelSocialityFriends::UpdateFriendship() {
    if (m_pLstvFriend && g_pSocialitySpec) {
        for (int i = 0; i < m_pLstvFriend->GetRowCount(); ++i) {
            CHUDListViewItem* head = m_pLstvFriend->GetCell(i, 0);
            CHUDListViewItem* cell = head ? CHUDListViewItem::GetNext(head, 5) : nullptr;
            auto* label = cell ? dynamic_cast<CHUDLabel*>(cell->GetControl()) : nullptr;
            if (!label) break;
            const RelationEntry* entry =
                g_pSocialitySpec->GetRelationMap().Find(static_cast<std::uint32_t>(head->GetData()));
            // A row whose relation is already gone keeps its old value; the rows after it are
            // still updated.
            if (!entry) continue;
            label->SetCaption(IntText(entry->friendship));
            label->SetWindowData(entry->friendship);
            cell->SetData(entry->friendship);
        }
    }
    if (m_pLblValue && g_pSocialitySpec)
        m_pLblValue->SetCaption(
            platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_FRIENDS_VALUE"), g_pSocialitySpec->GetFriendsValue()));
}

// Goes through the rows instead of looking for one, since OnMessage passes no id for a level
// message.
void PanelSocialityFriends::UpdateLevels() {
    if (!m_pLstvFriend || !g_pSocialitySpec) return;
    for (int i = 0; i < m_pLstvFriend->GetRowCount(); ++i) {
        CHUDListViewItem* head = m_pLstvFriend->GetCell(i, 0);
        if (!head) break;
        const SocialityPerson* person = g_pSocialitySpec->FindPerson(static_cast<std::uint32_t>(head->GetData()));
        if (!person) break;
        CHUDListViewItem* cell = CHUDListViewItem::GetNext(head, 1);
        CHUDLabel* label = CellLabel(head, 1);
        if (!cell || !label) continue;
        // The data and the caption change together, as AddRow stored the level in both.
        cell->SetData(person->level);
        label->SetCaption(IntText(person->level));
    }
}

void PanelSocialityFriends::UpdateLine(std::uint32_t characterId) {
    if (!m_pLstvFriend || !g_pSocialitySpec) return;
    CHUDListViewItem* head = m_pLstvFriend->FindItem(0, static_cast<std::int32_t>(characterId));
    const SocialityPerson* person = g_pSocialitySpec->FindPerson(characterId);
    // A friend without a row, such as one hidden for being offline, needs no patch: the next
    // Refresh reads the current line from the person.
    if (!head || !person) return;
    if (CHUDLabel* label = CellLabel(head, 4)) label->SetCaption(LineText(person->line));
}

void PanelSocialityFriends::UpdateVip(std::uint32_t characterId) {
    if (!m_pLstvFriend || !g_pSocialitySpec) return;
    CHUDListViewItem* head = m_pLstvFriend->FindItem(0, static_cast<std::int32_t>(characterId));
    const SocialityPerson* person = g_pSocialitySpec->FindPerson(characterId);
    if (!head || !person) return;
    // Giving the same person to the name cell again makes it take up the new VIP state; no other
    // cell depends on it.
    if (PnlFriendName* cell = NameCell(head)) cell->SetPerson(person);
}

// On false, both outputs keep what the caller put in them. The name is the caption shown in the
// row, the id its column 0 data.
bool PanelSocialityFriends::Selected(std::wstring& name, std::uint32_t& characterId) const {
    CHUDListViewItem* head = m_pLstvFriend ? m_pLstvFriend->GetSelectedRow() : nullptr;
    PnlFriendName* cell = NameCell(head);
    if (!cell || !cell->GetNameLabel()) return false;
    name = cell->GetNameLabel()->GetCaption();
    characterId = static_cast<std::uint32_t>(head->GetData());
    return true;
}

void PanelSocialityFriends::DeleteFriend(const std::wstring& name, std::uint32_t characterId) {
    // RequestSocietyAction asks before a friend is deleted.
    RequestSocietyAction(SocietyKind::kDeleteFriend, hints::Utf8(name), static_cast<std::int32_t>(characterId),
                         std::string());
}

void PanelSocialityFriends::RunMenuItem(int itemId) {
    // Item numbers belong to the page: 3 is kRequest here but kAddFriend on the enemies page. This
    // table maps them to the shared actions.
    static constexpr PersonMenuEntry kSharedMenuItems[] = {
        {kWhisper, PersonAction::Whisper},
        {kTeam, PersonAction::TeamInvite},
        {kRequest, PersonAction::Request1617},
        {kCopy, PersonAction::CopyName},
        {kView, PersonAction::ViewEquipment},
        {kBlacklist, PersonAction::AddBlacklist},
    };
    std::wstring name;
    std::uint32_t id = 0;
    // Nothing runs without a selected row. Item 5 is found in the table and finishes here; item 7,
    // kDelete, is not in it and goes on to the switch.
    if (!Selected(name, id) || RunPersonMenuItem(kSharedMenuItems, itemId, name)) return;
    switch (itemId) {
        case kDelete:
            DeleteFriend(name, id);
            break;
        default:
            break;
    }
}

void PanelSocialityFriends::OnAdd(CHUDEventArgs*) {
    std::string name;
    // Only a name is known at this point, so the request carries 0 as the character id.
    if (AskPersonName("IDS_DLG_SOCIALITY_INPUT_FRIEND_NAME", name))
        RequestSocietyAction(SocietyKind::kAddFriend, name, 0, std::string());
}

void PanelSocialityFriends::OnDelete(CHUDEventArgs*) {
    RunMenuItem(kDelete);
}

void PanelSocialityFriends::OnHideOffline(CHUDEventArgs*) {
    SaveHideOffline(m_pChkHideOffline, kSetting);
    // AddRow reads the box itself, so a rebuild is all it takes to add or drop the offline rows.
    Refresh();
}

void PanelSocialityFriends::OnDoubleClick(CHUDItemEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    // Sends the same request as the menu item kRequest.
    if (Selected(name, id)) RunPersonAction(PersonAction::Request1617, name);
}

void PanelSocialityFriends::OnSelected(CHUDItemEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    // Refresh looks for this name after a rebuild. When no row is selected the earlier name stays,
    // and so does the menu title.
    selectedName_ = name;
    SetPersonMenuTitle(m_pMenu, name);
}

void PanelSocialityFriends::OnMenuItem(CHUDMenuEventArgs* args) {
    if (args) RunMenuItem(args->itemId);
}
