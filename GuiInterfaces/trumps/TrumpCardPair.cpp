/*
 * Keeps two cards, the bag marks of their trumps and two waits on the server in step. Trumps are
 * reached through the card's bag item and looked up anew on each use, since records can change
 * whenever a question box runs frames. An unequip or a charge is noted as pending before its
 * request is sent, and the matching take method later consumes that note once. Bind has to run
 * first, because the later steps use the cards and the kind it stores.
 */
#include "GuiInterfaces/trumps/TrumpCardPair.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/TrumpExpRequests.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "game/items/ItemLocations.h"
#include "game/trumps/TrumpCardRules.h"
#include "GuiInterfaces/trumps/TrumpSynthesisRequests.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"
#include "shell/PromptService.h"

namespace {

constexpr int kEquipment = 1;
constexpr std::int32_t kErrorBagFull = 18819;
constexpr std::int32_t kErrorChargeCancelled = 19400;
constexpr int kTrumpPoolAttr = 127;
// The operation value TakeUnequipped demands; a swap message with another value leaves the wait
// untouched.
constexpr std::uint32_t kSwapMovedIn = 1;

} // namespace

void TrumpCardPair::Bind(HUDTrumpCard* main, HUDTrumpCard* material, int kind) {
    main_ = main;
    material_ = material;
    kind_ = kind;
    if (main_) {
        main_->SetRole(trumpsynth::kRoleMain);
        main_->SetSynthesisKind(kind);
    }
    if (material_) {
        material_->SetRole(trumpsynth::kRoleMaterial);
        material_->SetSynthesisKind(kind);
    }
}

const ItemInstanceRecord* TrumpCardPair::BagItem(int slot) {
    return slot >= 0 && g_pItemDAO ? g_pItemDAO->GetItem(ItemContainer::kBag, slot) : nullptr;
}

const TrumpRecord* TrumpCardPair::TrumpOf(const ItemInstanceRecord* item) {
    return item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
}

const ItemInstanceRecord* TrumpCardPair::ItemOn(const HUDTrumpCard* card) {
    return card ? card->GetBagItem() : nullptr;
}

const TrumpRecord* TrumpCardPair::TrumpOn(const HUDTrumpCard* card) {
    return TrumpOf(ItemOn(card));
}

// The slot is read from the card before Reset empties it, so the two steps cannot change places.
void TrumpCardPair::Release(HUDTrumpCard* card) {
    if (!card) return;
    // The mark comes off where it was put, even when the trump has moved or gone since.
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->MarkTrumpUnused(card->GetHeldFromSlot());
    card->Reset();
}

void TrumpCardPair::ReleaseBoth() {
    Release(main_);
    Release(material_);
}

// The old trump is let go before the new slot is looked up, so a slot without a trump still leaves
// the card empty and its former mark removed. The new mark is set only once a trump record was
// found.
void TrumpCardPair::Place(int bagSlot, HUDTrumpCard* card) {
    if (!card) return;
    Release(card);
    const ItemInstanceRecord* item = BagItem(bagSlot);
    const TrumpRecord* trump = TrumpOf(item);
    if (!trump) return;
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->MarkTrumpUsed(bagSlot);
    card->SetTrump(trump, item);
}

bool TrumpCardPair::PlaceFromBag(int bagSlot, HUDTrumpCard* card) {
    const ItemInstanceRecord* item = BagItem(bagSlot);
    // A locked item returns before Place, so the card keeps the trump it had. An empty slot skips
    // the lock check: Place then clears the card and the result is still true.
    if (item && !CheckItemNotLocked(item)) return false;
    Place(bagSlot, card);
    return true;
}

void TrumpCardPair::ReloadBoth() {
    // Each card follows its trump to the slot it lies in now (-1, an empty card, when it has gone). Both let
    // go before either is placed: a trump may now lie where the other card's trump was marked.
    const int mainSlot = main_ ? main_->GetPlacementSlot() : -1;
    const int materialSlot = material_ ? material_->GetPlacementSlot() : -1;
    // Both slots are known by now; releasing empties the cards they were read from.
    ReleaseBoth();
    Place(mainSlot, main_);
    Place(materialSlot, material_);
}

void TrumpCardPair::AskUnequip(int equipmentSlot, HUDTrumpCard* card) {
    const ItemInstanceRecord* worn = g_pItemDAO ? g_pItemDAO->GetItem(kEquipment, equipmentSlot) : nullptr;
    if (!worn || !card) return;
    // The key is copied because the worn record may no longer be valid after the question box.
    const std::string key = worn->guid;
    if (!HUDAskConsent(GetHUDString("IDS_UNEQUIP_TRUMP_PROMPT"), CHUDString(),
                       CHUDMessageBox::kOK | CHUDMessageBox::kCancel))
        return;
    // Room is checked after the answer rather than before the question, as the bag may fill while
    // the box is open.
    if (!g_pItemDAO || g_pItemDAO->FindFreeSlot(ItemContainer::kBag) == -1) {
        PromptService_Instance().ShowErrorMessage(kErrorBagFull);
        return;
    }
    // The box ran frames of its own: the item may have moved meanwhile.
    const ItemInstanceRecord* still = g_pItemDAO->FindItemByGuidString(key);
    if (!still) return;
    // One wait is held at a time: a later unequip replaces the key and card of an earlier one.
    // Both are set before the request so that the item move finds them.
    pendingKey_ = key;
    pendingCard_ = card;
    trumpsynth::UnequipTrumpToBag(still);
}

// Reads five 32-bit fields and then the key text, and touches the pending state only when
// everything matches. A move that fails a check leaves the key in place, so a later message can
// still fulfil the wait; bagSlot is written only on success.
HUDTrumpCard* TrumpCardPair::TakeUnequipped(engine::MessageReader& r, const CHUDWindow& page, int& bagSlot) {
    const std::uint32_t operation = r.TakeBits(32);
    r.TakeBits(32);
    r.TakeBits(32);
    const std::uint32_t slot = r.TakeBits(32);
    const std::uint32_t size = r.TakeBits(32);
    if (r.Overrun()) return nullptr;
    // A text size beyond the message's rest ends here; the key is compared within its 37 bytes.
    const std::size_t restBits = r.BitSize() > r.Tell() ? r.BitSize() - r.Tell() : 0;
    // Checked before the buffer is allocated, so a bad size cannot ask for a huge one. A size of
    // 37 needs 296 bits; with 288 left the message is dropped.
    if (static_cast<std::size_t>(size) * 8 > restBits) return nullptr;
    // The extra zero byte ends the text even when the message carries no terminator, which strlen
    // below relies on.
    std::vector<char> text(static_cast<std::size_t>(size) + 1, '\0');
    if (size > 0) r.TakeData(text.data(), static_cast<std::size_t>(size) * 8);
    if (!page.IsVisible() || operation != kSwapMovedIn || pendingKey_.empty()) return nullptr;
    for (const CHUDWindow* w = page.GetParent(); w; w = w->GetParent())
        if (!w->IsVisible()) return nullptr;
    const std::size_t n = std::min<std::size_t>(size, TrumpRecord::kKeySize);
    // The length test rejects mere prefixes: with size 0 the comparison covers no bytes and
    // passes, but length 0 differs from that of the pending key, which is not empty here.
    if (std::strncmp(text.data(), pendingKey_.c_str(), n) != 0 || std::strlen(text.data()) != pendingKey_.size())
        return nullptr;
    pendingKey_.clear();
    bagSlot = static_cast<int>(slot);
    HUDTrumpCard* card = pendingCard_;
    pendingCard_ = nullptr;
    return card;
}

// Null means there is nothing to place now, either because the sender was no card or because the
// unequip question took over. bagSlot is set only together with a returned card.
HUDTrumpCard* TrumpCardPair::TakeDrop(CHUDEventArgs* args, int& bagSlot) {
    auto* drop = dynamic_cast<HUDTrumpCard::DropArgs*>(args);
    auto* card = drop ? dynamic_cast<HUDTrumpCard*>(drop->sender) : nullptr;
    if (!card) return nullptr;
    if (drop->container == kEquipment) {
        AskUnequip(drop->slot, card);
        return nullptr;
    }
    bagSlot = drop->slot;
    return card;
}

std::wstring TrumpCardPair::ConfirmText(const ItemInstanceRecord& materialItem, const TrumpRecord& material) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(materialItem.templateId) : nullptr;
    std::wstring name;
    // Without a template the name stays empty and the text is still built.
    if (t) StringToWide(t->name, name, true);
    return platform::FormatWide(GetHUDString("IDS_TRUMPSYNTHESIZE_CONFIRM"), name, material.level);
}

bool TrumpCardPair::AskSynthesis(const ItemInstanceRecord& materialItem, const TrumpRecord& material) {
    return HUDAskConsent(ConfirmText(materialItem, material), CHUDString(),
                         CHUDMessageBox::kYes | CHUDMessageBox::kNo);
}

bool TrumpCardPair::ConfirmSynthesis(int level, TrumpRecord& main, TrumpRecord& material) {
    const ItemInstanceRecord* materialItem = ItemOn(material_);
    const TrumpRecord* mainNow = TrumpOn(main_);
    const TrumpRecord* materialNow = TrumpOf(materialItem);
    if (!mainNow || !materialNow) return false;
    // One trump below the level is enough: with level 40, a main of 45 and a material of 38 lead
    // to the charge offer, and no synthesis is confirmed in this call.
    if (mainNow->level < level || materialNow->level < level) {
        OfferAutoCharge(level, *mainNow, *materialNow);
        return false;
    }
    if (!g_pDataTemplate || !g_pDataTemplate->GetItemTemplate(materialItem->templateId)) return false;
    // The question runs frames of its own, in which a card may lose its trump (the bag sent again without it):
    // the answer holds only for the two trumps it named.
    const std::string mainKey = mainNow->itemKey, materialKey = materialNow->itemKey;
    if (!AskSynthesis(*materialItem, *materialNow)) return false;
    if (!StillHolds(mainKey, materialKey)) return false;
    // StillHolds has just found both trumps and no box has run since, so neither lookup gives
    // null. The caller gets copies, which outlive later changes to the bag.
    main = *TrumpOn(main_);
    material = *TrumpOn(material_);
    return true;
}

bool TrumpCardPair::StillHolds(const std::string& mainKey, const std::string& materialKey) const {
    const TrumpRecord* mainNow = TrumpOn(main_);
    const TrumpRecord* materialNow = TrumpOn(material_);
    if (mainNow && materialNow && mainNow->itemKey == mainKey && materialNow->itemKey == materialKey) return true;
    CHUDManager_Instance().ConsolePrint(
        "TrumpSynthesis: the cards no longer hold the trumps the player agreed to mix; nothing was sent");
    return false;
}

// The success bit is written before the kind and the request are checked, so it means something
// only when true is returned.
bool TrumpCardPair::TakeResult(engine::MessageReader* reader, int kind, bool requested, bool& success) {
    if (!reader) return false;
    const std::uint32_t readKind = reader->TakeBits(32);
    success = reader->TakeBits(1) != 0;
    if (reader->Overrun() || readKind != static_cast<std::uint32_t>(kind)) return false;
    if (!requested) {
        // The list, the busy state (another page may be waiting) and the cards stay as they are, and no
        // result is shown against records that were never kept.
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("TrumpSynthesis: a result of kind %d that no request asked for was ignored", kind)
                .c_str());
        return false;
    }
    if (g_pDlgTrumpSynthesize) {
        g_pDlgTrumpSynthesize->RefreshTrumpList();
        g_pDlgTrumpSynthesize->SetBusy(false);
    }
    return true;
}

void TrumpCardPair::ShowStoredExp(CHUDLabel* label) {
    if (!label) return;
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    CHUDString text;
    label->SetCaption(FormatHUDStringInt(text, "IDS_TRUMP_PLAYER_STORE_EXP",
                                         local ? static_cast<std::int32_t>(local->Attr(kTrumpPoolAttr)) : 0));
}

// ComputeInnateAutoExp reports in which whom to charge: 1 the main, 2 the material, 3 both. With 0
// or no text nothing is asked and an earlier pending charge stays.
void TrumpCardPair::OfferAutoCharge(int level, const TrumpRecord& main, const TrumpRecord& material) {
    int which = 0;
    std::wstring text;
    ComputeInnateAutoExp(level, &main, &material, &which, &text);
    if (which == 0 || text.empty()) return;
    // From here until the new offer is accepted, TakeCharged returns false, even if an earlier
    // charge was waiting.
    chargePending_ = false;
    // Copies are taken because the references may point at records that change while the box is
    // open.
    const TrumpRecord keptMain = main, keptMaterial = material;
    if (!HUDAskConsent(text, CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel)) {
        PromptService_Instance().ShowErrorMessage(kErrorChargeCancelled);
        return;
    }
    const ItemInstanceRecord* mainItem = g_pItemDAO ? g_pItemDAO->FindItemByGuidString(keptMain.itemKey) : nullptr;
    const ItemInstanceRecord* materialItem =
        g_pItemDAO ? g_pItemDAO->FindItemByGuidString(keptMaterial.itemKey) : nullptr;
    // Both items must still exist, even when only one of them is to be charged, since the kept
    // pair is used together afterwards.
    if (!mainItem || !materialItem || (which < 1 || which > 3)) return;
    chargeMain_ = keptMain;
    chargeMaterial_ = keptMaterial;
    chargePending_ = true;
    if (which == 1 || which == 3) RequestTrumpInjectExpFromPool(*mainItem, kind_, false);
    if (which == 2 || which == 3) RequestTrumpInjectExpFromPool(*materialItem, kind_, false);
}

// Hands the pair out once; a second call without a new offer returns false and leaves the
// arguments alone. The records date from the offer, so their levels are those before the charge.
bool TrumpCardPair::TakeCharged(TrumpRecord& main, TrumpRecord& material) {
    if (!chargePending_) return false;
    chargePending_ = false;
    main = chargeMain_;
    material = chargeMaterial_;
    return true;
}
