/*
 * Shows the player's blacklist as a single sorted column of names with a count, and offers adding,
 * removing and a menu of actions on the chosen person. Data comes in through the data layer: a
 * relation or status message reaches OnMessage, which has Refresh rebuild the rows from the
 * records in g_pSocialitySpec. Clicks and menu choices go the other way, through the shared
 * request helpers, and those handlers leave the rows alone. A change the player asks for therefore
 * shows once a later message causes a redraw.
 */
#include "GuiInterfaces/social/PanelSocialityBlackList.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "game/common/SharedRequests.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/social/PersonActions.h"
#include "game/social/PersonListRebuild.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr const char* kPanelSocialityBlackListFile = "PanelSocialityBlackList";
constexpr const char* kMenuFile = "MenuSocietyBlacklist.xml";
// The constructor and destructor both walk this array, so subscriptions stay paired. A new id also
// needs a case in OnMessage, or it falls to the default and returns 0.
constexpr std::uint32_t kPanelSocialityBlackListMessages[] = {kMsgRelation, kMsgStatus, kMsgRelationRemove};
} // namespace

// Subscribing happens before the layout is loaded, which is why Refresh, Reset and WriteCount test
// their control pointers first.
PanelSocialityBlackList::PanelSocialityBlackList(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kPanelSocialityBlackListMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelSocialityBlackList::OnMessage));
}

PanelSocialityBlackList::~PanelSocialityBlackList() {
    for (std::uint32_t id : kPanelSocialityBlackListMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (m_pLstvBlackList) {
        // The list must let go of the menu before the menu is deleted below, or it would hold a
        // dangling pointer.
        m_pLstvBlackList->SetPopupMenu(nullptr);
        m_pLstvBlackList->DeleteAllRows(true);
    }
    delete m_pMenu;
    m_pMenu = nullptr;
}

bool PanelSocialityBlackList::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_pLstvBlackList, "DlgSocial_BlackList_LstvBlackList", kPanelSocialityBlackListFile);
    // The single name column sorts as the gang list's names.
    m_pLstvBlackList->SetColumnSortFunc(0, GetListRowComparator(SortedList::GangMembers, 0));
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnAdd, "DlgSocial_BlackList_BtnAdd", kPanelSocialityBlackListFile);
    m_pBtnAdd->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityBlackList::OnAdd);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDelete, "DlgSocial_BlackList_BtnDelete", kPanelSocialityBlackListFile);
    m_pBtnDelete->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityBlackList::OnDelete);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblCount, "DlgSocial_BlackList_LblCount", kPanelSocialityBlackListFile);
    m_pMenu = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
    // The bindings below dereference the menu, so a failed load ends here and the panel reports
    // failure.
    if (!m_pMenu) return false;
    m_pMenu->BindNativeEvent(this, HUDEvent::MenuItem, &PanelSocialityBlackList::OnMenuItem);
    m_pLstvBlackList->SetPopupMenu(m_pMenu);
    m_pLstvBlackList->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelSocialityBlackList::OnSelected);
    Reset();
    return true;
}

int PanelSocialityBlackList::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgRelation:
        case kMsgStatus:
            // Drawn from the records: a message they did not take changes nothing.
            if (RefuseCutIntake(messageId, "PanelSocialityBlackList")) return 1;
            Refresh();
            return 1;
        case kMsgRelationRemove:
            // The removal message covers other relations too; the list is redrawn only when the
            // blacklist is concerned, yet the message counts as handled either way.
            if (PersonListRebuild::RemovalConcerns(reader, CSocialitySpec::kBlacklist)) Refresh();
            return 1;
        default:
            return 0;
    }
}

// The string table text receives the count first and the limit second, so its placeholders must
// keep that order.
void PanelSocialityBlackList::WriteCount(int count) {
    if (m_pLblCount)
        m_pLblCount->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_BLACKLIST_COUNT"), count, kLimit));
}

void PanelSocialityBlackList::Reset() {
    if (m_pLstvBlackList) m_pLstvBlackList->DeleteAllRows(true);
    WriteCount(0);
}

void PanelSocialityBlackList::Refresh() {
    if (!m_pLstvBlackList || !g_pSocialitySpec) return;
    PersonListRebuild rebuild(*m_pLstvBlackList);
    for (const auto& entry : g_pSocialitySpec->GetRelationMap()) {
        // The flags are a bit set, so someone who also has another relation is still listed here.
        if (!(entry.second.flags & CSocialitySpec::kBlacklist)) continue;
        const SocialityPerson* person = g_pSocialitySpec->FindPerson(entry.first);
        // A relation without a person record has no name to draw and gets no row.
        if (!person) continue;
        const int row = rebuild.NextRow();
        // The cast keeps the id's bits: 3000000000 is passed as -1294967296, and converting that
        // back to unsigned gives the same id.
        rebuild.Insert(row, 0,
                       rebuild.Label(0, hints::Wide(person->name), person->online != 0, kNameFormat),
                       static_cast<std::int32_t>(person->characterId));
    }
    rebuild.Finish(0);
    // The number is counted from the relation records, not from the rows inserted above.
    WriteCount(g_pSocialitySpec->CountRelations(CSocialitySpec::kBlacklist, 0));
}

bool PanelSocialityBlackList::Selected(std::wstring& name, std::uint32_t& characterId) const {
    return PersonListRebuild::SelectedPerson(m_pLstvBlackList, 0, name, characterId);
}

// Shared by the delete button and the menu's remove entry; without a selection nothing is asked.
void PanelSocialityBlackList::Remove() {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    ConfirmSocietyAction("IDS_DLG_SOCIALITY_DELETE_BLACKLIST", SocietyKind::kRemoveBlacklist, name, id);
}

void PanelSocialityBlackList::RunMenuItem(int itemId) {
    static constexpr PersonMenuEntry kSharedMenuItems[] = {
        {kWhisper, PersonAction::Whisper},
        {kTeam, PersonAction::TeamInvite},
        {kAddFriend, PersonAction::AddFriend},
        {kCopy, PersonAction::CopyName},
    };
    std::wstring name;
    std::uint32_t id = 0;
    // Selected has to run first because it fills the name the shared actions use. An entry such as
    // kCopy is dealt with through the table and returns here, while kRemove is not in the table
    // and goes on to the switch.
    if (!Selected(name, id) || RunPersonMenuItem(kSharedMenuItems, itemId, name)) return;
    switch (itemId) {
        case kRemove:
            Remove();
            break;
        default:
            break;
    }
}

void PanelSocialityBlackList::OnAdd(CHUDEventArgs*) {
    std::string name;
    // Only OK adds; RequestSocietyAction asks to delete a friend of that name first.
    if (AskPersonName("IDS_DLG_SOCIALITY_INPUT_BLACKLIST_NAME", name))
        RequestSocietyAction(SocietyKind::kAddBlacklist, name, 0, std::string());
}

void PanelSocialityBlackList::OnDelete(CHUDEventArgs*) {
    Remove();
}

void PanelSocialityBlackList::OnSelected(CHUDItemEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    // With no selection the menu keeps its previous title.
    if (Selected(name, id)) SetPersonMenuTitle(m_pMenu, name);
}

void PanelSocialityBlackList::OnMenuItem(CHUDMenuEventArgs* args) {
    if (args) RunMenuItem(args->itemId);
}
