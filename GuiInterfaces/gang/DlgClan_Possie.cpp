/*
 * Lets a player appoint clan members to five posts, one combo box per post, or vacate a post. Fill
 * rebuilds the boxes from the clan's member list; a choice goes through OnBoxSelected, which asks
 * the player, checks the member again and passes the request to the sociality window. The boxes
 * then stay disabled until the next Fill. After a refusal the former entry is selected again, and
 * revert_ remembers it for the text event that follows, handled in OnBoxText. Since Fill can run
 * while a question is open, fills_ tells whether old entry pointers still hold.
 */
#include "GuiInterfaces/gang/DlgClan_Possie.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedChecks.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"

DlgClan_Possie* g_pDlgClan_Possie = nullptr;

namespace {

constexpr const char* kDlgClan_PossieLogFile = "GuiInterfaces/DlgClan_Possie";
// The order sets the post numbers: index 0 is post 1, the leader, and index 4 is post 5. Moving a
// name would make its box appoint to a different post.
constexpr const char* kBoxNames[DlgClan_Possie::kPostCount] = {
    "DlgClan_Possie_CbxGenearch", "DlgClan_Possie_CbxPersonnel", "DlgClan_Possie_CbxFight",
    "DlgClan_Possie_CbxPlant", "DlgClan_Possie_CbxBuild"};
constexpr int kKeyEscape = 27;
constexpr int kAskYesNo = 6;
constexpr std::int32_t kLeaderPost = 1;

std::wstring PostName(std::int32_t post) {
    const char* name = g_pDataTemplate ? g_pDataTemplate->GetGangPositionName(post) : nullptr;
    return name ? hints::Wide(name) : std::wstring();
}

} // namespace

DlgClan_Possie::DlgClan_Possie() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgClan_Possie = this;
}

DlgClan_Possie::~DlgClan_Possie() {
    // Cleared only when it still points here, so a newer dialog keeps its registration.
    if (g_pDlgClan_Possie == this) g_pDlgClan_Possie = nullptr;
}

void DlgClan_Possie::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        OnCancel();
        // Marks the key as taken by this dialog; other keys go to the container's handling below.
        msg.handledBy = this;
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

int DlgClan_Possie::OnInitDialog() {
    for (int i = 0; i < kPostCount; ++i) {
        CHUDComboBox* box = BindDialogControl<CHUDComboBox>(this, kBoxNames[i], nullptr, kDlgClan_PossieLogFile, __LINE__);
        // A missing control makes the whole setup fail with 0, and the controls after it are left
        // unbound.
        if (!box) return 0;
        box->SetWindowData(i + 1);
        box->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgClan_Possie::OnBoxSelected);
        box->BindNativeEvent(this, HUDEvent::TextChanged, &DlgClan_Possie::OnBoxText);
        m_pCbx[static_cast<std::size_t>(i)] = box;
    }
    if (!(m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgClan_Possie_BtnHelp", nullptr, kDlgClan_PossieLogFile, __LINE__)))
        return 0;
    if (!(m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgClan_Possie_BtnClose", nullptr, kDlgClan_PossieLogFile, __LINE__)))
        return 0;
    if (!(m_pBtnClose2 = BindDialogControl<CHUDButton>(this, "DlgClan_Possie_BtnClose2", nullptr, kDlgClan_PossieLogFile, __LINE__)))
        return 0;
    BindDialogHelp(m_pBtnHelp, m_pBtnHelp); // the button carries the help id
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgClan_Possie::OnClose);
    m_pBtnClose2->BindNativeEvent(this, HUDEvent::Click, &DlgClan_Possie::OnClose);
    return 1;
}

CHUDComboBox* DlgClan_Possie::GetPostBox(int post) const {
    // Posts run from 1 to 5 and the array from 0 to 4, so post 3 is at index 2. Any other number
    // gives null.
    return post >= 1 && post <= kPostCount ? m_pCbx[static_cast<std::size_t>(post - 1)] : nullptr;
}

int DlgClan_Possie::PostOfBox(const CHUDWindow* box) const {
    for (int i = 0; i < kPostCount; ++i)
        if (m_pCbx[static_cast<std::size_t>(i)] == box) return i + 1;
    // 0 is no valid post and tells the event handlers that the sender is not one of the post
    // boxes.
    return 0;
}

void DlgClan_Possie::EnableBoxes(bool enabled) {
    for (CHUDComboBox* box : m_pCbx)
        if (box) box->Enable(enabled ? 1 : 0);
}

void DlgClan_Possie::Fill(bool editable) {
    if (!m_pCbx[0]) return;
    revert_.fill(kNoEntry); // the entries go away
    // Deleting the entries makes pointers to them dangle. The counter lets OnBoxSelected notice
    // that this happened while its question was open.
    ++fills_;
    for (int post = 1; post <= kPostCount; ++post) {
        CHUDComboBox* box = GetPostBox(post);
        box->DeleteAllItems();
        // The "none" entry carries id 0, which OnBoxSelected reads as a wish to vacate the post.
        // The leader's box gets no such entry, so that post can only be handed to another member.
        if (post != kLeaderPost) box->InsertItem(GetHUDString("IDS_NONE"), 0);
    }
    std::array<CHUDListItem*, kPostCount> holders{};
    std::vector<std::uint32_t> keys;
    if (g_pClanSpec) keys = g_pClanSpec->GetClanMemberList();
    // Sorting by id gives the entries the same order at each refill, however the member list is
    // ordered. It works on the local vector and leaves the clan's list alone.
    std::sort(keys.begin(), keys.end());
    for (std::uint32_t key : keys) {
        const SocialityPerson* member = g_pSocialitySpec ? g_pSocialitySpec->FindFriend(key) : nullptr;
        if (!member) continue;
        // A member without a post is a candidate for each of the five and goes into every box. A
        // member holding a post appears only in that post's box, so moving someone to another post
        // takes a dismissal first.
        if (member->clanPost == 0) {
            for (CHUDComboBox* box : m_pCbx) AddCharacterToCombo(box, member);
        } else if (member->clanPost >= 1 && member->clanPost <= kPostCount) {
            const auto index = static_cast<std::size_t>(member->clanPost - 1);
            // Remembered now and selected only after all the members are in. Should two members
            // claim the same post, both are listed and the one with the higher id is selected.
            if (CHUDListItem* item = AddCharacterToCombo(m_pCbx[index], member)) holders[index] = item;
        }
    }
    for (int post = 1; post <= kPostCount; ++post) {
        CHUDComboBox* box = GetPostBox(post);
        CHUDListItem* holder = holders[static_cast<std::size_t>(post - 1)];
        if (holder)
            box->SelectListItem(holder);
        else if (post != kLeaderPost)
            box->SelectItem(0); // "none"
    }
    EnableBoxes(editable);
    // Has to follow EnableBoxes, which would otherwise switch the leader's box on again during the
    // waiting time.
    if (!leaderChangeAllowed_) m_pCbx[0]->Enable(0);
}

void DlgClan_Possie::SetServerTime(std::uint32_t time) {
    serverTime_ = time;
    // The lock is worked out afresh on each call and applies only when the local player is the
    // leader. A server time or change time of 0 means unknown and does not lock.
    leaderChangeAllowed_ = true;
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Unsigned on purpose: a change stamped after the server time does not lock the box.
    if (player && player->Attr(PlayerRecord::kClanPost) == kLeaderPost && time != 0 && clan_.leaderChangeTime != 0 &&
        time - clan_.leaderChangeTime < kLeaderChangeWait)
        leaderChangeAllowed_ = false;
    // This only switches the box off. When the wait is over, the box comes back with the next
    // editable Fill.
    if (!leaderChangeAllowed_ && m_pCbx[0]) m_pCbx[0]->Enable(0);
}

void DlgClan_Possie::OnBoxSelected(CHUDItemEventArgs* args) {
    auto* box = dynamic_cast<CHUDComboBox*>(args ? args->sender : nullptr);
    const int post = PostOfBox(box);
    if (post == 0) return;
    auto* chosen = static_cast<CHUDListItem*>(args->item);
    auto* previous = static_cast<CHUDListItem*>(args->second);
    // A new choice makes any pending put-back obsolete; left in place, it would overwrite this
    // choice at the next text event.
    revert_.fill(kNoEntry);
    if (!chosen) return;
    // The question runs whole frames, in which the clan's messages fill the boxes again (deleting their
    // entries) and change the members: only ids and names are kept across it.
    const auto chosenId = static_cast<std::uint32_t>(chosen->GetData());
    const bool hadPrevious = previous != nullptr;
    const auto previousId = hadPrevious ? static_cast<std::uint32_t>(previous->GetData()) : 0u;
    std::wstring prompt;
    std::string name;
    std::string holderName;
    if (chosenId != 0) {
        const SocialityPerson* member = g_pSocialitySpec ? g_pSocialitySpec->FindFriend(chosenId) : nullptr;
        // Without the member's record there is no name to ask about or to send, so the choice ends
        // without a question.
        if (!member) return;
        name = member->name;
        prompt = platform::FormatWide(GetHUDString("IDS_DLG_CLAN_POSSIE_MSG1"), hints::Wide(name), PostName(post));
        if (post == kLeaderPost) prompt = GetHUDString("IDS_DLG_CLAN_POSSIE_LEADER") + prompt;
    } else {
        // Vacating needs the former holder: the question names that person, and the check after
        // the answer compares against them.
        if (!previous) return;
        const SocialityPerson* holder =
            g_pSocialitySpec ? g_pSocialitySpec->FindFriend(static_cast<std::uint32_t>(previous->GetData())) : nullptr;
        if (!holder) return;
        holderName = holder->name;
        prompt = platform::FormatWide(GetHUDString("IDS_DLG_CLAN_POSSIE_MSG2"), hints::Wide(holder->name),
                                      PostName(holder->clanPost));
    }
    // Both values are taken before the question: the count shows whether the entries were replaced
    // meanwhile, the token whether the dialog itself was destroyed.
    const std::uint64_t fills = fills_;
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(prompt, CHUDString(), kAskYesNo);
    // Must come before any use of a member: once the token has expired, even reading fills_ would
    // touch freed memory.
    if (alive.expired()) return;
    if (!agreed) {
        // Filled again meanwhile, the boxes show the posts as the server has them.
        if (hadPrevious && fills == fills_) {
            box->SelectListItem(previous);
            // The press that follows the choice writes the chosen entry into the box: put it back then.
            revert_[static_cast<std::size_t>(post - 1)] = previousId;
        }
        return;
    }
    // The person asked about must still be in the clan: the member to appoint, or for a dismissal the
    // holder of the post, who must still hold it (the request names only the post, and a refill may have
    // given it to someone else).
    const std::uint32_t askedId = chosenId != 0 ? chosenId : previousId;
    const SocialityPerson* still = g_pSocialitySpec ? g_pSocialitySpec->FindFriend(askedId) : nullptr;
    // Gives the reference below something to bind to when there is no clan data; the empty list
    // then makes the check fail and the request is refused.
    const std::vector<std::uint32_t> none;
    const std::vector<std::uint32_t>& members = g_pClanSpec ? g_pClanSpec->GetClanMemberList() : none;
    const bool listed = std::find(members.begin(), members.end(), askedId) != members.end();
    // The name is compared as well as the id, since the appointment is sent by name. If the id now
    // belongs to a renamed member, the player agreed to a different text and the request is
    // dropped.
    const bool same = still && listed && (chosenId != 0 ? still->name == name : still->name == holderName &&
                                                                                     still->clanPost == post);
    if (!same) {
        CHUDManager_Instance().ConsolePrint("DlgClan_Possie: the member changed while the player was asked; refused");
        // Not filled again meanwhile, the box still shows the refused choice: the post as it was.
        if (hadPrevious && fills == fills_) {
            // The old pointer is still valid here because the unchanged count rules out a refill
            // since the choice.
            box->SelectListItem(previous);
            revert_[static_cast<std::size_t>(post - 1)] = previousId;
        }
        return;
    }
    if (g_pDlgSociality) {
        // An appointment sends name and post, a dismissal the post alone. That is why the holder
        // was checked against this post above.
        if (chosenId != 0)
            g_pDlgSociality->RequestClanAppoint(hints::Wide(name), post);
        else
            g_pDlgSociality->RequestClanPostVacate(post);
    }
    EnableBoxes(false); // until the sociality window fills the dialog again
}

void DlgClan_Possie::OnBoxText(CHUDEventArgs* args) {
    auto* box = dynamic_cast<CHUDComboBox*>(args ? args->sender : nullptr);
    const int post = PostOfBox(box);
    if (post == 0) return;
    std::int64_t& back = revert_[static_cast<std::size_t>(post - 1)];
    if (back == kNoEntry) return;
    const auto id = static_cast<std::uint32_t>(back);
    // Cleared before the search, so the put-back happens once and a text event arising from the
    // selection below would find nothing pending.
    back = kNoEntry;
    for (int i = 0; i < box->GetItemCount(); ++i) {
        CHUDListItem* entry = box->GetItem(i);
        // The entry is searched by id rather than by a kept pointer, as entries can be deleted
        // between the two events. If the id is no longer in the box, the box stays as it is.
        if (entry && static_cast<std::uint32_t>(entry->GetData()) == id) {
            box->SelectListItem(entry);
            return;
        }
    }
}

void DlgClan_Possie::OnClose(CHUDEventArgs*) {
    // The close buttons take the same way out as the Escape key.
    OnCancel();
}
