/*
 * Lets those with the gang rights fill the gang's posts and rename them, with one drop-down box
 * and one title edit per post. Server messages update the cached titles and the elite post count
 * or trigger Refresh, which refills the boxes from the member list. A choice in a box and a call
 * from the gang page meet in AppointFrom, which asks the player, checks the member again and sends
 * the request. Other messages can arrive during that question, so refreshes_ and revert_ decide
 * whether a box has to go back to its former entry.
 */
#include "GuiInterfaces/gang/DlgGangAppoint.h"
#include "game/common/DialogLinks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/ShellMessages.h"

DlgGangAppoint* g_pDlgGangAppoint = nullptr;

namespace {

// The constructor and the destructor walk this same list, so an id added here is both subscribed
// and unsubscribed. It also needs a case in OnMessage, which answers 0 for ids it does not handle.
constexpr std::uint32_t kDlgGangAppointMessages[] = {
    DlgGangAppoint::kMsgGangRights,   DlgGangAppoint::kMsgTitleChanged, DlgGangAppoint::kMsgBuddyUpdate,
    DlgGangAppoint::kMsgGangMembers,  DlgGangAppoint::kMsgScienceResult, DlgGangAppoint::kMsgPlayerLogout,
    DlgGangAppoint::kMsgTitleList,    DlgGangAppoint::kMsgTitle,        DlgGangAppoint::kMsgGangLeave};
constexpr const char* kDlgGangAppointLogFile = "GuiInterfaces/DlgGangAppoint";
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kAskFlags = 9; // OK and Cancel
constexpr std::size_t kTitleBuffer = 512;

// One box as OnInitDialog looks it up: the control's name and, as plain text, the member it
// belongs to. The pointer is stored in m_pCbx at the entry's index, so moving an entry in kBoxes
// ties its box to another post.
struct PostBox {
    const char* name;
    const char* member;
};

// Box names and their members in post order.
constexpr PostBox kBoxes[DlgGangAppoint::kPostCount] = {
    {"DlgGangAppoint_CbxMember1", "m_ui.m_pCbxMember1"},   {"DlgGangAppoint_CbxLeader", "m_ui.m_pCbxLeader"},
    {"DlgGangAppoint_CbxVice", "m_ui.m_pCbxVice"},         {"DlgGangAppoint_CbxForger", "m_ui.m_pCbxForger"},
    {"DlgGangAppoint_CbxNeedleman", "m_ui.m_pCbxNeedleman"}, {"DlgGangAppoint_CbxWorkman", "m_ui.m_pCbxWorkman"},
    {"DlgGangAppoint_CbxChemist", "m_ui.m_pCbxChemist"},   {"DlgGangAppoint_CbxEssence1", "m_ui.m_pCbxEssence1"},
    {"DlgGangAppoint_CbxEssence2", "m_ui.m_pCbxEssence2"}, {"DlgGangAppoint_CbxEssence3", "m_ui.m_pCbxEssence3"},
    {"DlgGangAppoint_CbxEssence4", "m_ui.m_pCbxEssence4"}, {"DlgGangAppoint_CbxEssence5", "m_ui.m_pCbxEssence5"},
    {"DlgGangAppoint_CbxEssence6", "m_ui.m_pCbxEssence6"}, {"DlgGangAppoint_CbxEssence7", "m_ui.m_pCbxEssence7"},
    {"DlgGangAppoint_CbxEssence8", "m_ui.m_pCbxEssence8"}, {"DlgGangAppoint_CbxMember2", "m_ui.m_pCbxMember2"},
    {"DlgGangAppoint_CbxMember3", "m_ui.m_pCbxMember3"},   {"DlgGangAppoint_CbxMember4", "m_ui.m_pCbxMember4"},
};

// Who may change a post: the leader (authority 1) every post but the member posts, a deputy (authority
// 2) posts 3 to 14, nobody else any.
bool MayChangePost(int post, bool leader, bool deputy) {
    // Tested first because the deputy's rule has only a lower bound: post 16 would pass post >= 3,
    // but leaves here.
    if (DlgGangAppoint::IsMemberPost(post)) return false;
    if (leader) return true;
    return deputy && post >= 3;
}

} // namespace

DlgGangAppoint::DlgGangAppoint() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangAppoint = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    // The link outlives the dialog, so the lambda captures nothing and looks up the global at each
    // call. After the destructor has cleared it, callers get an empty name instead of reaching a
    // destroyed window.
    DialogLinks::Get().gangPostName = [](int post) {
        return g_pDlgGangAppoint ? g_pDlgGangAppoint->GetPostName(post) : std::wstring();
    };
    // Messages can arrive from here on, before OnInitDialog has bound a control; the null tests in
    // EnableBoxes, Refresh and ShowTitles cover that time.
    for (std::uint32_t id : kDlgGangAppointMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangAppoint::OnMessage));
}

DlgGangAppoint::~DlgGangAppoint() {
    for (std::uint32_t id : kDlgGangAppointMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still points here, so destroying an older instance does not drop a
    // newer one.
    if (g_pDlgGangAppoint == this) g_pDlgGangAppoint = nullptr;
}

// Takes Enter and Escape for the window and marks them handled; other keys go to the container's
// handler. Enter only ends the editing: a title is sent by OnSaveTitles, not here.
void DlgGangAppoint::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEnter) {
        SetFocusChild(nullptr); // ends the editing of a title
        msg.handledBy = this;
        return;
    }
    if (msg.virtualKey == kKeyEscape) {
        Show(0);
        msg.handledBy = this;
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

// Binds the controls and their events, and returns 0 as soon as a box or a title edit is missing.
// The save button is looked up after the boxes and edits, which lets EnableBoxes and Refresh take
// its pointer as the sign that those arrays are filled.
int DlgGangAppoint::OnInitDialog() {
    for (int post = 0; post < kPostCount; ++post) {
        CHUDComboBox*& box = m_ui.m_pCbx[static_cast<std::size_t>(post)];
        box = BindDialogControl<CHUDComboBox>(this, kBoxes[post].name, kBoxes[post].member, kDlgGangAppointLogFile, __LINE__);
        if (!box) return 0;
        box->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgGangAppoint::OnBoxSelected);
        box->BindNativeEvent(this, HUDEvent::TextChanged, &DlgGangAppoint::OnBoxText);
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGangAppoint_BtnHelp", kDlgGangAppointLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGangAppoint_BtnClose", kDlgGangAppointLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose2, "DlgGangAppoint_BtnClose2", kDlgGangAppointLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnApplyLeader, "DlgGangAppoint_BtnApplyLeader", kDlgGangAppointLogFile);
    for (int post = 0; post < kPostCount; ++post) {
        // The edits are found by number instead of by name: post 0 is 40001 and post 17 is 40018.
        // The cast also rejects a child of another type under that id.
        auto* edit = dynamic_cast<CHUDEditBox*>(FindChildByID(kTitleEditIdBase + post));
        if (!edit) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "m_ui.m_pEditBoxTitle[nIndex]",
                                       kDlgGangAppointLogFile, __LINE__)
                    .c_str());
            return 0;
        }
        edit->SetLengthLimit(kTitleLength);
        m_ui.m_pEditBoxTitle[static_cast<std::size_t>(post)] = edit;
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnEnsureChange, "DlgGangAppoint_BtnEnsureChange", kDlgGangAppointLogFile);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangAppoint::OnClose);
    m_ui.m_pBtnClose2->BindNativeEvent(this, HUDEvent::Click, &DlgGangAppoint::OnClose);
    m_ui.m_pBtnApplyLeader->BindNativeEvent(this, HUDEvent::Click, &DlgGangAppoint::OnApplyLeader);
    m_ui.m_pBtnEnsureChange->BindNativeEvent(this, HUDEvent::Click, &DlgGangAppoint::OnSaveTitles);
    return 1;
}

void DlgGangAppoint::OnShow() {
    Refresh();
}

int DlgGangAppoint::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgGangRights:
    case kMsgTitleChanged:
    case kMsgBuddyUpdate:
    case kMsgGangMembers:
        Refresh();
        return 1;
    case kMsgScienceResult: {
        if (!reader) return 1;
        const std::uint32_t kind = reader->TakeBits(32);
        const std::uint32_t value = reader->TakeBits(32);
        // The overrun test has to follow both reads, as it covers them together. Other kinds of
        // science result count as handled but leave the elite posts alone.
        if (reader->Overrun() || kind != kScienceEliteCount) return 1;
        eliteCount_ = static_cast<int>(value);
        EnableBoxes();
        return 1;
    }
    case kMsgPlayerLogout:
    case kMsgGangLeave:
        Reset();
        Show(0);
        return 1;
    case kMsgTitleList:
        // The data layer has already parsed the list, so the reader is not used. Entries overwrite
        // the cache post by post: a post absent from the list keeps its title, and one outside 0
        // to 17 is skipped.
        if (g_pSocialitySpec)
            for (const GangTitleEntry& entry : g_pSocialitySpec->GetGangTitleList())
                if (InRange(entry.post)) titles_[static_cast<std::size_t>(entry.post)] = entry.title;
        ShowTitles();
        return 1;
    case kMsgTitle: {
        if (!reader) return 1;
        const std::uint32_t gangId = reader->TakeBits(32);
        const auto post = static_cast<std::int32_t>(reader->TakeBits(32));
        char title[kTitleBuffer] = {};
        reader->TakeText(title, sizeof title);
        // Checked before any field is used, so a truncated message cannot leave half a title in
        // the cache.
        if (reader->Overrun()) {
            CHUDManager_Instance().ConsolePrint("DlgGangAppoint: a title cut short was refused");
            return 1;
        }
        const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
        // A title counts only for the player's own gang; without a gang, or with another gang's
        // id, the message is dropped. The range test protects the index into titles_ below.
        if (!gang || gang->id != gangId || !InRange(post)) return 1;
        titles_[static_cast<std::size_t>(post)] = title;
        if (CHUDEditBox* edit = m_ui.m_pEditBoxTitle[static_cast<std::size_t>(post)])
            edit->SetText(hints::Wide(titles_[static_cast<std::size_t>(post)]));
        return 1;
    }
    default:
        return 0;
    }
}

// Looks in the cached titles first and then in the data template. A post outside the range skips
// the cache and goes straight to the template. AppointFrom gives up on an empty result, since its
// question names the post.
std::wstring DlgGangAppoint::GetPostTitle(int post) const {
    if (InRange(post) && !titles_[static_cast<std::size_t>(post)].empty())
        return hints::Wide(titles_[static_cast<std::size_t>(post)]);
    const char* name = g_pDataTemplate ? g_pDataTemplate->GetGangPostTemplate(post) : nullptr;
    return name ? hints::Wide(name) : std::wstring();
}

// Forgets what belonged to the gang just left or the session just ended. The data layer's title
// list is cleared along with the cache, because the next title list message copies from it. The
// boxes keep their entries until the next Refresh, which OnShow brings.
void DlgGangAppoint::Reset() {
    eliteCount_ = kEliteCount;
    for (std::string& title : titles_) title.clear();
    ShowTitles();
    if (g_pSocialitySpec) g_pSocialitySpec->ClearGangTitleList();
}

void DlgGangAppoint::ShowTitles() {
    for (int post = 0; post < kPostCount; ++post)
        if (CHUDEditBox* edit = m_ui.m_pEditBoxTitle[static_cast<std::size_t>(post)])
            edit->SetText(hints::Wide(titles_[static_cast<std::size_t>(post)]));
}

// Enables each box by the local member's rights. The leader's right wins when both are held, so
// deputy means the second right without the first.
void DlgGangAppoint::EnableBoxes() {
    if (!m_ui.m_pBtnEnsureChange) return;
    const bool leader = HasGangRight1();
    const bool deputy = !leader && HasGangRight2();
    for (int post = 0; post < kPostCount; ++post) {
        bool enabled = MayChangePost(post, leader, deputy);
        // Elite posts replace the general rule: leader and deputy are treated alike and the
        // unlocked count sets the limit. With a count of 4, posts 7 to 10 are open; with 8, all up
        // to 14.
        if (post >= kFirstElite && post <= kLastElite)
            enabled = (leader || deputy) && post < kFirstElite + eliteCount_;
        m_ui.m_pCbx[static_cast<std::size_t>(post)]->Enable(enabled ? 1 : 0);
    }
}

// Rebuilds the window from the data layer, discarding selections and unsaved title text. Call it
// whenever members, posts or rights change.
void DlgGangAppoint::Refresh() {
    if (!m_ui.m_pBtnEnsureChange) return;
    // A pending way back refers to the old entries; kept, it could override the selection made
    // below at the next text change.
    revert_.fill(kNoEntry); // the items go away
    // Tells an AppointFrom that is waiting for the player's answer that the boxes were refilled in
    // the meantime.
    ++refreshes_;
    EnableBoxes();
    std::vector<const SocialityPerson*> members;
    GetSortedGangMembers(members);
    for (int post = 0; post < kPostCount; ++post) {
        CHUDComboBox* box = m_ui.m_pCbx[static_cast<std::size_t>(post)];
        box->DeleteAllItems();
        // The first entry depends on the post. Post 1 gets none, so its box offers no empty choice
        // and the post cannot be vacated from there.
        if (IsMemberPost(post))
            AddNoLimitEntryToCombo(box);
        else if (post != 1)
            AddNullEntryToCombo(box);
        for (const SocialityPerson* member : members) {
            // Members in a plain member post are candidates in every box; a holder of another post
            // is listed, and selected, only in the box of that post. So someone in post 5 appears
            // in box 5 alone, while someone in post 16 appears in all 18 and is selected in none.
            const bool holds = !IsMemberPost(member->gangPost) && member->gangPost == post;
            if (!IsMemberPost(member->gangPost) && !holds) continue;
            CHUDListItem* item = AddCharacterToCombo(box, member);
            if (holds && item) box->SelectListItem(item);
        }
    }
    const bool mayRename = HasGangRight1() || HasGangRight2();
    for (CHUDEditBox* edit : m_ui.m_pEditBoxTitle) edit->Enable(mayRename ? 1 : 0);
    m_ui.m_pBtnEnsureChange->Enable(mayRename ? 1 : 0);
    ShowTitles();
}

// The event handlers pass the result of a cast, which is null for a sender that is no combo box.
// Once the boxes are bound, null matches none of them and gives -1.
int DlgGangAppoint::PostOfBox(const CHUDWindow* box) const {
    for (int post = 0; post < kPostCount; ++post)
        if (m_ui.m_pCbx[static_cast<std::size_t>(post)] == box) return post;
    return -1;
}

// Passes no box, so there is no selection to set or to put back when the player declines.
void DlgGangAppoint::Appoint(CHUDItem* newItem, CHUDItem* previousItem, int post, std::uint32_t memberId) {
    AppointFrom(nullptr, newItem, previousItem, post, memberId);
}

// Common path of the boxes and the gang page. A memberId other than 0 marks a call from the page;
// otherwise the id comes from the chosen entry, where 0 means the post is to be vacated. Each
// check that fails returns without sending anything.
void DlgGangAppoint::AppointFrom(CHUDComboBox* box, CHUDItem* newItem, CHUDItem* previousItem, int post,
                                 std::uint32_t memberId) {
    if (!newItem && !previousItem) return;
    // A new choice cancels any way back still pending from an earlier one.
    revert_.fill(kNoEntry);
    // The question below runs whole frames, in which member messages refill the boxes (deleting their
    // entries): only ids and names are kept across it.
    const bool hadPrevious = previousItem != nullptr;
    // Read now, because the item may be deleted by the time the player answers.
    const auto previousId = hadPrevious ? static_cast<std::uint32_t>(previousItem->GetData()) : 0u;
    if (box) box->SelectListItem(static_cast<CHUDListItem*>(newItem));
    const std::wstring title = GetPostTitle(post);
    if (title.empty()) return;
    const bool fromTab = memberId != 0;
    if (!memberId) memberId = newItem ? static_cast<std::uint32_t>(newItem->GetData()) : 0;

    std::wstring prompt;
    std::string target;
    bool affordable = true;
    std::int32_t currentPost = 0;
    if (memberId) {
        const SocialityPerson* member = g_pSocialitySpec ? g_pSocialitySpec->GetCharacterName(memberId) : nullptr;
        if (!member) return;
        if (fromTab) {
            // Only the gang page's path reads the member's present post. From a box it stays 0, a
            // member post, so the step that gives up an old post is skipped at the end.
            currentPost = member->gangPost;
            if (currentPost == post) return;
        }
        const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
        if (!gang) return;
        const GangAppointTemplate* costs = g_pDataTemplate ? g_pDataTemplate->GetGangAppointTemplate(gang->level) : nullptr;
        // Without a cost table the price is 0, which leads to the question that names no amount.
        const std::int32_t cost = costs ? costs->CostOfPost(post) : 0;
        // Funds equal to the price are enough: a cost of 500 is affordable with 500 and not with
        // 499.
        affordable = cost <= gang->funds;
        if (cost < 1) {
            prompt = platform::FormatWide(GetHUDString("IDS_DLG_GANGAPPOINT_ASSIGN_PROMPT_FMT1"),
                                          hints::Wide(member->name), title);
        } else {
            CHUDString costText;
            FormatCurrency(costText, kCurrencySilver, cost, 0);
            prompt = platform::FormatWide(GetHUDString("IDS_DLG_GANGAPPOINT_ASSIGN_PROMPT_FMT"),
                                          hints::Wide(member->name), title, costText);
        }
        target = member->name;
    } else {
        const SocialityPerson* previous = GetSocialityRecordOf(previousItem);
        if (!previous) return;
        prompt = platform::FormatWide(GetHUDString("IDS_DLG_GANGAPPOINT_DISMISS_PROMPT_FMT"),
                                      hints::Wide(previous->name), title);
    }

    // Both values must be taken before the question: the counter shows whether Refresh ran during
    // it, the token whether the window still exists.
    const std::uint64_t refreshes = refreshes_;
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(prompt, CHUDString(), kAskFlags);
    // Has to come before any member is touched, since the window may have been destroyed while the
    // question was open.
    if (alive.expired()) return;
    // Refreshed meanwhile, the boxes show the posts as the server has them.
    if (box && hadPrevious && (!agreed || !affordable) && refreshes == refreshes_)
        revert_[static_cast<std::size_t>(post)] = previousId;
    if (!agreed) return;
    if (memberId) {
        // The member asked about must still be in the gang.
        const SocialityPerson* still = g_pSocialitySpec ? g_pSocialitySpec->GetCharacterName(memberId) : nullptr;
        const std::vector<std::uint32_t> none;
        const std::vector<std::uint32_t>& members = g_pGangSpec ? g_pGangSpec->GetGangList() : none;
        // The name is compared as well as the id, so the request goes out only for the person
        // named in the question.
        if (!still || still->name != target || std::find(members.begin(), members.end(), memberId) == members.end())
            return;
        // From the gang tab the member leaves the post read before the question: one taken or given up
        // meanwhile is not the post the player agreed to vacate, and one already held needs nothing.
        if (fromTab && still->gangPost != currentPost) {
            CHUDManager_Instance().ConsolePrint(
                "DlgGangAppoint: the member's post changed while the player was asked; not appointed");
            return;
        }
        if (still->gangPost == post) return;
    }
    // From the gang page a member may already hold a post, and it is vacated first by a request
    // with an empty name. Moving someone from post 5 to 7 sends an empty name for 5, then the
    // member's name for 7. If the funds fall short, the old post is not given up.
    if (!IsMemberPost(currentPost) && affordable) RequestSocietyAction(kActionAppoint, std::string(), currentPost, {});
    // When vacating from a box, target is still empty, so this same call clears the post.
    RequestSocietyAction(kActionAppoint, target, post, std::string());
}

void DlgGangAppoint::OnBoxSelected(CHUDItemEventArgs* args) {
    auto* box = dynamic_cast<CHUDComboBox*>(args->sender);
    const int post = PostOfBox(box);
    if (post < 0) return;
    AppointFrom(box, static_cast<CHUDItem*>(args->item), static_cast<CHUDItem*>(args->second), post, 0);
}

// Carries out the way back that AppointFrom left in revert_. It waits for the box's next text
// change, and does nothing when no entry is pending.
void DlgGangAppoint::OnBoxText(CHUDEventArgs* args) {
    auto* box = dynamic_cast<CHUDComboBox*>(args->sender);
    const int post = PostOfBox(box);
    if (post < 0) return;
    const std::int64_t back = revert_[static_cast<std::size_t>(post)];
    if (back == kNoEntry) return;
    // Cleared before the selection below, so a text change caused by it finds nothing pending and
    // cannot loop.
    revert_[static_cast<std::size_t>(post)] = kNoEntry;
    for (int i = 0; i < box->GetItemCount(); ++i) {
        CHUDListItem* entry = box->GetItem(i);
        // The pending value is 64 bits wide so that -1 can mean none: the id 4294967295 stays
        // distinct from it. Entries are compared in 32 bits, as their ids were read.
        if (entry && static_cast<std::uint32_t>(entry->GetData()) == static_cast<std::uint32_t>(back)) {
            box->SelectListItem(entry);
            return;
        }
    }
}

// Sends one rename per title that differs from the server's last known text. The cache is left as
// it is here; it changes when the server's title messages arrive.
void DlgGangAppoint::OnSaveTitles(CHUDEventArgs*) {
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (!gang) return;
    for (int post = 0; post < kPostCount; ++post) {
        const std::string text = hints::Utf8(m_ui.m_pEditBoxTitle[static_cast<std::size_t>(post)]->GetText());
        // Both sides are UTF-8, so unchanged titles compare equal and cost no message. An emptied
        // edit differs from a stored title and is sent as empty text.
        if (text == titles_[static_cast<std::size_t>(post)]) continue;
        MessageWriterHolder message = NewGameMessage(6, kMsgRenameTitle);
        if (!message) return;
        message->PutBits(gang->id, 32);
        message->PutBits(static_cast<std::uint32_t>(post), 32);
        message->PutText(text.c_str());
        SendToServer(message, 0);
    }
}

// Uses no member of the window after the question, so unlike AppointFrom it needs no life token.
void DlgGangAppoint::OnApplyLeader(CHUDEventArgs*) {
    if (HUDAskConsent(GetHUDString("IDS_DLG_GANGAPPOINT_APPLY_LEADER_PROMPT"), CHUDString(), kAskFlags))
        RequestSocietyAction(kActionApplyLeader, std::string(), 0, std::string());
}

void DlgGangAppoint::OnClose(CHUDEventArgs*) {
    Show(0);
}
