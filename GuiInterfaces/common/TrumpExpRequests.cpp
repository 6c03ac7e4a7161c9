/*
 * Works out how much experience a trump still needs for a level, and turns that into requests to
 * the server or a proposal before an innate synthesis. Both inject requests take the same path:
 * look up the trump and the local player, get the mode's cap, compute the need, check the source
 * of the experience, ask where required, then send container and slot numbers. Neither the trump
 * nor the pool is changed here. A question runs nested frames that may replace records, so an item
 * passed in is used directly only before the question and found again by its key after it.
 */
#include "GuiInterfaces/common/TrumpExpRequests.h"

#include "GuiInterfaces/items/DlgPackage.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TrumpRecord.h"
#include "game/items/HeldItem.h"
#include "game/screens/TrumpExpHelpers.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kMsgInjectFromPool = 425; // INLMSG_TRUMP_INJECTEXP_FROMPOOL
constexpr std::uint32_t kMsgInjectFromItem = 426; // INLMSG_TRUMP_INJECTEXP_FROMTRUMPITEM
constexpr std::int32_t kTrumpLevelTable = 8;
constexpr std::int32_t kExpItemKind = 19;
constexpr int kTrumpPoolAttr = 127;
constexpr int kOkCancel = CHUDMessageBox::kOK | CHUDMessageBox::kCancel;

const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

const TrumpRecord* TrumpOf(const ItemInstanceRecord& item) {
    return g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item.guid) : nullptr;
}

void Notice(const std::wstring& text) {
    HUDMessageBox(text, CHUDString(), CHUDMessageBox::kOK);
}

// Steps shared by both injections: -1 when nothing can be done (0 answered), 0 when the trump already
// reached the cap (notice shown, 0 answered), else the experience still needed.
std::int32_t NeedToCap(const TrumpRecord& trump, int cap) {
    // A negative need ends silently, whether the table row is missing or the trump's experience
    // already exceeds the row's value. A cap of 0, given for an unknown mode, counts as reached by
    // a trump of level 0 or higher.
    const std::int32_t need = GetTrumpExpToLevel(trump, cap);
    if (need < 0) return -1;
    if (need == 0) Notice(platform::FormatWide(GetHUDString("IDS_TRUMPSYNTHESIZE_CHARGELEVEL_FAILED"), cap));
    return need;
}

void SendSlots(std::uint32_t id, std::initializer_list<std::uint32_t> values) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    // The order of the list is the layout of the message, and each value takes a full 32 bits even
    // when it comes from a narrower slot field.
    for (std::uint32_t v : values) message->PutBits(v, 32);
    SendToServer(message, 0);
}

} // namespace

std::int32_t GetTrumpExpToLevel(const TrumpRecord& trump, std::int32_t level) {
    if (trump.level >= level) return 0;
    // Row level - 1 holds the total experience at which the level begins, so cap 40 reads row 39.
    // With 10000 in that row and 7500 on the trump, 2500 is missing: the trump's experience is a
    // running total, not progress within its level.
    const LevelRow* row = g_pDataTemplate ? g_pDataTemplate->GetLevelAttributeRow(kTrumpLevelTable, level - 1) : nullptr;
    if (!row) return -1;
    return static_cast<std::int32_t>(GetLevelRowExp(row)) - trump.experience;
}

std::int32_t GetTrumpMutationLevel(const TrumpRecord& trump) {
    if (trump.composeCount <= 0 || !g_pDataTemplate) return 0;
    const LevelRow* row40 = g_pDataTemplate->GetLevelAttributeRow(kTrumpLevelTable, 40);
    if (!row40) return 0;
    // The extra experience counts on from the total of row 40. With 50000 in that row and 3000
    // extra, the level is looked up for 53000.
    const std::int64_t experience = GetLevelRowExp(row40) + trump.extraExperience;
    return g_pDataTemplate->GetLevelRowByValue(kTrumpLevelTable, experience);
}

const char* GetItemNameOfEntry(const std::int32_t* entry) {
    if (!entry || !g_pDataTemplate) return nullptr;
    const ItemTemplate* item = g_pDataTemplate->GetItemTemplate(*entry);
    // The pointer leads into the template's own string, so a caller that needs the text for longer
    // than the template lives must copy it.
    return item ? item->name.c_str() : nullptr;
}

int GetTrumpChargeCap(int mode) {
    switch (mode) {
        case 0:
        case 2:
            return 40;
        case 1:
            return 50;
        default:
            return 0;
    }
}

const ItemInstanceRecord* FindBestTrumpExpItem(std::uint8_t* slot) {
    if (!g_pItemDAO || !g_pDataTemplate) return nullptr;
    const ItemInstanceRecord* best = nullptr;
    std::int32_t bestValue = 0;
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(CItemDAO::kBag)) {
        const ItemTemplate* kind = g_pDataTemplate->GetItemTemplate(item.templateId);
        if (item.IsEmpty() || !kind || kind->kind != kExpItemKind) continue;
        // The strict comparison keeps the earlier item on a tie: of the values 50, 80 and 80 the
        // second item wins. The test for no best yet lets the first match in even when its value
        // is 0.
        if (!best || kind->experienceValue > bestValue) {
            best = &item;
            bestValue = kind->experienceValue;
        }
    }
    if (!best || best->container == 0 || best->templateId == 0) return nullptr;
    // The slot is written only on success; after a null result the caller's variable still has its
    // old value.
    if (slot) *slot = best->slot;
    return best;
}

int RequestTrumpInjectExpFromPool(const ItemInstanceRecord& trumpItem, int mode, bool confirm) {
    const TrumpRecord* trump = TrumpOf(trumpItem);
    const PlayerRecord* local = LocalRecord();
    if (!trump || !local) return 0;
    const int cap = GetTrumpChargeCap(mode);
    const std::int32_t need = NeedToCap(*trump, cap);
    if (need <= 0) return 0;
    // The pool has to cover the whole need, as there is no partial charge: a pool of 2000 against
    // a need of 2500 ends with the notice. The result is still 1, because the player got an
    // answer.
    if (local->Attr(kTrumpPoolAttr) < need) {
        Notice(GetHUDString("IDS_TRUMPSYNTHESIZE_CHARGELEVEL_NOTENOUGHEXP"));
        return 1;
    }
    // No frames run between the lookup and this send, so the caller's record can be used directly.
    if (!confirm) {
        SendSlots(kMsgInjectFromPool, {trumpItem.container, trumpItem.slot, static_cast<std::uint32_t>(mode)});
        return 1;
    }
    // The record may be the data layer's own, which the question's frames may refill or free: the trump
    // is kept by its key and found again after the answer.
    const HeldItem held(&trumpItem);
    if (!HUDAskConsent(platform::FormatWide(GetHUDString("IDS_TRUMPSYNTHESIZE_CHARGELEVEL_COSTEXP"), need, cap),
                       CHUDString(), kOkCancel))
        return 1;
    // The message carries no amount, so the need and cap computed before the question serve only
    // its text.
    if (const ItemInstanceRecord* still = held.Find())
        SendSlots(kMsgInjectFromPool, {still->container, still->slot, static_cast<std::uint32_t>(mode)});
    return 1;
}

int RequestTrumpInjectExpFromItem(const ItemInstanceRecord& trumpItem, int mode) {
    const TrumpRecord* trump = TrumpOf(trumpItem);
    if (!trump || !LocalRecord()) return 0;
    const std::int32_t need = NeedToCap(*trump, GetTrumpChargeCap(mode));
    if (need <= 0) return 0;
    std::uint8_t slot = 0;
    // This first search settles whether there is an item at all and whether the binding warning is
    // due. The item named in the final question comes from the second search.
    const ItemInstanceRecord* best = FindBestTrumpExpItem(&slot);
    if (!best) {
        Notice(GetHUDString("IDS_TRUMPSYNTHESIZE_CHARGELEVEL_NOTENOUGHITEM"));
        return 1;
    }
    // The questions run frames in which the containers may be refilled and the record the caller handed
    // in freed: from here on the trump is only its key, found again after each answer.
    const HeldItem held(&trumpItem);
    // A bound experience item binds the trump it feeds: only an explicit OK goes on.
    if (best->IsBound() && !trumpItem.IsBound()) {
        if (!HUDAskConsent(GetHUDString("IDS_TRUMP_ADD_EXP_WARNING"), CHUDString(), kOkCancel)) return 1;
        // A trump that has left its place during the warning ends the request as handled, before
        // the second question is put.
        if (!held.Find()) return 1;
    }
    // The box above ran nested frames: the bag may have changed under it.
    best = FindBestTrumpExpItem(&slot);
    const ItemTemplate* expItem = best && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(best->templateId) : nullptr;
    if (!expItem) return 0;
    const std::wstring name = platform::Utf8ToWide(expItem->name);
    // The slot is disabled only while the question is open. It is enabled again below whatever the
    // answer, so a new exit between the two calls would leave it disabled.
    if (g_pDlgPackage) g_pDlgPackage->DisableSlot(slot);
    const bool agreed = HUDAskConsent(
        platform::FormatWide(GetHUDString("IDS_TRUMPSYNTHESIZE_CHARGELEVEL_COSTITEM"), name), CHUDString(), kOkCancel);
    const ItemInstanceRecord* still = agreed ? held.Find() : nullptr;
    // Only the trump's place is sent; the experience item is not named in the message.
    if (still) SendSlots(kMsgInjectFromItem, {still->container, still->slot});
    if (g_pDlgPackage) g_pDlgPackage->EnableSlot(slot);
    return 1;
}

void ComputeInnateAutoExp(std::int32_t level, const TrumpRecord* a, const TrumpRecord* b, int* which,
                          std::wstring* text) {
    // Each early return leaves both outputs untouched, so the caller should set them to a neutral
    // value first.
    if (level == 0 || !a || !b) return;
    const bool aBelow = a->level < level;
    const bool bBelow = b->level < level;
    if (!aBelow && !bBelow) return;
    const PlayerRecord* local = LocalRecord();
    if (!local) return;
    const ItemTemplate* bItem = b->GetItemTemplate();
    // B's item template is needed even when only A is below the level, because the text names B's
    // item in every case.
    if (!b->GetTemplate() || !bItem) return;
    const std::int64_t pool = local->Attr(kTrumpPoolAttr);
    int result = 0;
    if (aBelow && bBelow) {
        const std::int32_t needA = GetTrumpExpToLevel(*a, level);
        const std::int32_t needB = GetTrumpExpToLevel(*b, level);
        // A need below 1 means a missing table row or experience already past the row's value;
        // neither gives a meaningful cost, so nothing is proposed.
        if (needA < 1 || needB < 1) return;
        // A is paid first and B must fit into the rest. With a pool of 1000 and needs of 600 and
        // 500, 400 remain for B and error 19403 is shown, although the pool would cover either one
        // alone.
        if (pool < needA || pool - needA < needB) {
            PromptService_Instance().ShowErrorMessage(19403, level);
            return;
        }
        result = 3;
    } else {
        const std::int32_t need = GetTrumpExpToLevel(aBelow ? *a : *b, level);
        if (need < 1) return;
        if (pool < need) {
            PromptService_Instance().ShowErrorMessage(aBelow ? 19401 : 19402, level);
            return;
        }
        // Exactly one trump is below the level in this branch, so aBelow alone tells which one is
        // meant.
        result = aBelow ? 1 : 2;
    }
    if (which) *which = result;
    if (text)
        *text = platform::FormatWide(GetHUDString("IDS_TRUMPINNATESYNTHESIZE_AUTO_EXP_1"), level) + L"\n" +
                platform::FormatWide(GetHUDString("IDS_TRUMPINNATESYNTHESIZE_AUTO_EXP_2"),
                                     platform::Utf8ToWide(bItem->name));
}
