/*
 * Offers the gang's members in ten combo boxes, one per merchant slot, and turns a changed
 * selection into an appointment, a replacement or a dismissal. Showing the window and the gang
 * messages run EnableSlots and then Refill, which builds the boxes from the member records. A
 * selection goes through OnBoxSelected to ChangeMonger, which asks for consent, looks the members
 * up again and sends the request. To take a change back, ChangeMonger leaves the earlier entry's
 * id in previous_, and the box's next text change makes OnBoxText select it.
 */
#include "GuiInterfaces/gang/DlgGangMonger.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GangAppointTemplate.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"

DlgGangMonger* g_pDlgGangMonger = nullptr;

namespace {

// The destructor unsubscribes this same list, and an id added here also needs a case in OnMessage.
constexpr std::uint32_t kDlgGangMongerMessages[] = {DlgGangMonger::kMsgGangRights, DlgGangMonger::kMsgGangAbility,
                                       DlgGangMonger::kMsgGangMembers, DlgGangMonger::kMsgScienceResult,
                                       DlgGangMonger::kMsgPlayerLogout};
constexpr const char* kDlgGangMongerLogFile = "GuiInterfaces/DlgGangMonger";
constexpr int kKeyEscape = 27;
constexpr int kAskOkCancel = 9;

bool IsMonger(const SocialityPerson& person) {
    return (person.flags & SocialityPerson::kFlagGangMonger) != 0;
}

} // namespace

DlgGangMonger::DlgGangMonger() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangMonger = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    for (std::uint32_t id : kDlgGangMongerMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangMonger::OnMessage));
}

DlgGangMonger::~DlgGangMonger() {
    for (std::uint32_t id : kDlgGangMongerMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGangMonger == this) g_pDlgGangMonger = nullptr;
}

void DlgGangMonger::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        OnCancel();
        msg.handledBy = this;
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

int DlgGangMonger::OnInitDialog() {
    for (int i = 0; i < kSlotCount; ++i) {
        // The zero is a literal part of the name and i has one digit, so the names run from
        // DlgGang_Monger_Cbx_00 to DlgGang_Monger_Cbx_09. The first box that cannot be bound ends
        // the setup with 0.
        const std::string name = platform::FormatNarrow("DlgGang_Monger_Cbx_0%d", i);
        CHUDComboBox* box =
            BindDialogControl<CHUDComboBox>(this, name.c_str(), "m_ui.m_pCombBoxes[index]", kDlgGangMongerLogFile, __LINE__);
        if (!box) return 0;
        m_ui.m_pCombBoxes[static_cast<std::size_t>(i)] = box;
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGang_Monger_BtnHelp", kDlgGangMongerLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGang_Monger_BtnClose", kDlgGangMongerLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose2, "DlgGang_Monger_BtnClose2", kDlgGangMongerLogFile);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangMonger::OnClose);
    m_ui.m_pBtnClose2->BindNativeEvent(this, HUDEvent::Click, &DlgGangMonger::OnClose);
    for (CHUDComboBox* box : m_ui.m_pCombBoxes) {
        box->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgGangMonger::OnBoxSelected);
        box->BindNativeEvent(this, HUDEvent::TextChanged, &DlgGangMonger::OnBoxText);
    }
    return 1;
}

void DlgGangMonger::OnShow() {
    EnableSlots();
    Refill();
}

int DlgGangMonger::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgGangRights:
        case kMsgGangAbility:
        case kMsgGangMembers:
            EnableSlots();
            Refill();
            return 1;
        case kMsgScienceResult: {
            if (!reader) return 1;
            // Two 32-bit values come in this order: the kind of result, then the slot count. The
            // overrun check stands before the store, so a message that is too short leaves slots_
            // as it was.
            if (reader->TakeBits(32) != kScienceMongerSlots) return 1;
            const auto count = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            slots_ = count;
            EnableSlots();
            return 1;
        }
        // This resets just the count; the boxes follow at the next EnableSlots.
        case kMsgPlayerLogout: ResetMongerSlots(); return 1;
        default: return 0;
    }
}

// Disables every box first, so a player with neither right ends with none usable. The count is
// capped at ten: 7 enables boxes 0 to 6, 12 enables all ten, and zero or less enables none.
void DlgGangMonger::EnableSlots() {
    if (!m_ui.m_pCombBoxes[0]) return;
    for (CHUDComboBox* box : m_ui.m_pCombBoxes) box->Enable(0);
    if (!HasGangRight1() && !HasGangRight2()) return;
    const int usable = std::min(slots_, kSlotCount);
    for (int i = 0; i < usable; ++i) m_ui.m_pCombBoxes[static_cast<std::size_t>(i)]->Enable(1);
}

void DlgGangMonger::Refill() {
    if (!m_ui.m_pCombBoxes[0]) return;
    // Clearing this before the boxes change also means that text changes raised during the refill
    // find nothing to go back to in OnBoxText.
    previous_.fill(kNoEntry); // the entries go away
    ++refills_;
    // All boxes are emptied before any is filled, because the filling below asks every box for its
    // selection and an old one in a later box would hide that member.
    for (CHUDComboBox* box : m_ui.m_pCombBoxes) {
        box->DeleteAllItems();
        AddNullEntryToCombo(box);
    }
    std::vector<const SocialityPerson*> members;
    GetSortedGangMembers(members);
    auto shownSomewhere = [this](std::uint32_t id) {
        for (CHUDComboBox* box : m_ui.m_pCombBoxes) {
            const CHUDListItem* selected = box->GetSelectedItem();
            if (selected && static_cast<std::uint32_t>(selected->GetData()) == id) return true;
        }
        return false;
    };
    // Ordinary members go into every box, while a box takes and selects at most one merchant who
    // is not yet shown. With the members A (merchant), B and C (merchant), box 0 gets A and B with
    // A selected, box 1 gets B and C with C selected, and box 2 gets just B. Disabled boxes are
    // filled too, so merchants beyond the usable slots still show.
    for (CHUDComboBox* box : m_ui.m_pCombBoxes) {
        bool hasMonger = false;
        for (const SocialityPerson* member : members) {
            if (!member || shownSomewhere(member->characterId)) continue;
            if (!IsMonger(*member)) {
                AddCharacterToCombo(box, member);
            } else if (!hasMonger) {
                hasMonger = true;
                if (CHUDListItem* item = AddCharacterToCombo(box, member)) box->SelectListItem(item);
            }
        }
    }
}

// Returns -1 for a window that is not one of the boxes; callers test for that before indexing.
int DlgGangMonger::SlotOfWindowId(int windowId) const {
    for (int i = 0; i < kSlotCount; ++i)
        if (m_ui.m_pCombBoxes[static_cast<std::size_t>(i)] &&
            m_ui.m_pCombBoxes[static_cast<std::size_t>(i)]->GetID() == windowId)
            return i;
    return -1;
}

void DlgGangMonger::ChangeMonger(CHUDItem* newItem, CHUDItem* previousItem, int senderId, std::uint32_t characterId) {
    // One return at most is pending, so a new change drops any earlier one.
    previous_.fill(kNoEntry);
    int slot = -1;
    const bool fromBox = newItem != nullptr;
    // The question below runs whole frames, in which a member message refills the boxes (deleting their
    // entries) and may change the members: only ids and names are kept across it, and the records are
    // looked up again after the answer.
    const bool hadPrevious = fromBox && previousItem != nullptr;
    // Zero stands both for no previous entry and for the empty one; picking a member then is a
    // plain appointment, not a replacement.
    const std::uint32_t previousId = hadPrevious ? static_cast<std::uint32_t>(previousItem->GetData()) : 0;
    if (fromBox) {
        // Picking the entry that was already selected is no change and asks nothing.
        if (newItem == previousItem) return;
        slot = SlotOfWindowId(senderId);
        if (slot < 0) return;
        m_ui.m_pCombBoxes[static_cast<std::size_t>(slot)]->SelectListItem(static_cast<CHUDListItem*>(newItem));
        characterId = static_cast<std::uint32_t>(newItem->GetData());
    }
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (!gang) return;
    const std::uint64_t refills = refills_;
    // The slot goes back to its previous entry, unless the boxes were refilled meanwhile: they then show
    // the merchants as the server has them.
    auto remember = [&] {
        if (hadPrevious && refills == refills_) previous_[static_cast<std::size_t>(slot)] = previousId;
    };
    // The dialog may be destroyed while the question is open. The token has then expired and no
    // member may be touched, so it is tested before remember(), which writes to previous_.
    const std::weak_ptr<const char> alive = GetLifeToken();
    auto person = [](std::uint32_t id) -> const SocialityPerson* {
        return g_pSocialitySpec ? g_pSocialitySpec->GetCharacterName(id) : nullptr;
    };
    // A person record alone does not prove membership, so the id is also looked for in the gang's
    // own list.
    auto stillInGang = [](std::uint32_t id) {
        if (!g_pGangSpec || !g_pGangSpec->GetMyGang()) return false;
        const std::vector<std::uint32_t>& members = g_pGangSpec->GetGangList();
        return std::find(members.begin(), members.end(), id) != members.end();
    };

    // The empty entry means dismissal, which needs a previous entry; a call from other code with
    // id 0 ends here. The name is copied because the record may be gone after the answer, and it
    // is compared again because the request identifies the member by name.
    if (characterId == 0) {
        if (!hadPrevious) return;
        const SocialityPerson* dismissed = person(previousId);
        if (!dismissed) return;
        const std::string name = dismissed->name;
        const std::wstring prompt =
            platform::FormatWide(GetHUDString("IDS_DLG_GANGAPPOINT_DISMISS_MONGER_PROMPT_FMT"), hints::Wide(name));
        if (!HUDAskConsent(prompt, CHUDString(), kAskOkCancel) || alive.expired()) return;
        const SocialityPerson* still = person(previousId);
        if (!still || still->name != name || !stillInGang(previousId)) return; // gone meanwhile: nothing to dismiss
        // The first string names the member to appoint, the last one the member who gives up the
        // slot. A dismissal leaves the first empty, an appointment to an empty slot leaves the
        // last empty, and a replacement fills both.
        RequestSocietyAction(kActionMonger, std::string(), 0, name);
        return;
    }

    const SocialityPerson* member = person(characterId);
    if (!member || IsMonger(*member)) return;
    const std::string name = member->name;
    const GangAppointTemplate* costs = g_pDataTemplate ? g_pDataTemplate->GetGangAppointTemplate(gang->level) : nullptr;
    // Without a template the fee is 0, which selects the prompt that names no amount.
    const std::int32_t fee = costs ? costs->monger : 0;
    CHUDString feeText;
    FormatCurrency(feeText, kCurrencySilver, static_cast<std::int64_t>(fee), 0);
    // A fee equal to the funds still counts as affordable: 500 against 500 prepares no return, 500
    // against 499 does.
    if (fee > gang->funds) remember(); // offered and sent, but the slot goes back afterwards
    const std::wstring wideName = hints::Wide(name);
    const std::wstring prompt =
        fee >= 1 ? platform::FormatWide(GetHUDString("IDS_DLG_GANGAPPOINT_ASSIGN_MONGER_PROMPT_FMT"), wideName, feeText)
                 : platform::FormatWide(GetHUDString("IDS_DLG_GANGAPPOINT_ASSIGN_MONGER_PROMPT_FMT1"), wideName);
    const bool agreed = HUDAskConsent(prompt, CHUDString(), kAskOkCancel);
    if (alive.expired()) return;
    if (!agreed) {
        remember();
        return;
    }
    // The member asked about must still be in the gang and not yet a merchant.
    const SocialityPerson* still = person(characterId);
    if (!still || still->name != name || IsMonger(*still) || !stillInGang(characterId)) return;
    // If the slot held member 41 and 58 was picked, one request carries both names. If the record
    // of 41 is gone by now, nothing is sent.
    if (previousId != 0) {
        if (const SocialityPerson* replaced = person(previousId))
            RequestSocietyAction(kActionMonger, name, 0, replaced->name);
        return;
    }
    RequestSocietyAction(kActionMonger, name, 0, std::string());
}

void DlgGangMonger::OnBoxSelected(CHUDItemEventArgs* args) {
    if (!args || !args->sender) return;
    ChangeMonger(static_cast<CHUDItem*>(args->item), static_cast<CHUDItem*>(args->second), args->sender->GetID(), 0);
}

void DlgGangMonger::OnBoxText(CHUDEventArgs* args) {
    const int slot = args && args->sender ? SlotOfWindowId(args->sender->GetID()) : -1;
    if (slot < 0) return;
    // The value has 64 bits so that -1 cannot be confused with any 32-bit id, not even 4294967295.
    // Zero is a real value here and leads back to the empty entry.
    const std::int64_t back = previous_[static_cast<std::size_t>(slot)];
    if (back == kNoEntry) return;
    previous_[static_cast<std::size_t>(slot)] = kNoEntry; // selecting it again changes the text once more
    CHUDComboBox* box = m_ui.m_pCombBoxes[static_cast<std::size_t>(slot)];
    // The entry is found by its id, since no entry pointer is kept: with 41 remembered, the entry
    // holding 41 is selected. If none holds it, the box stays as it is.
    for (int i = 0; i < box->GetItemCount(); ++i) {
        CHUDListItem* entry = box->GetItem(i);
        if (entry && static_cast<std::uint32_t>(entry->GetData()) == static_cast<std::uint32_t>(back)) {
            box->SelectListItem(entry);
            return;
        }
    }
}

void DlgGangMonger::OnClose(CHUDEventArgs*) {
    OnCancel();
}
