// The main and the material card of a synthesis page and what the three pages do alike around them: the
// trumps they hold (locked in the bag and the window's list while on a card), an equipped trump taken off to
// be put on a card, the question before a synthesis, and an automatic charge the player agreed to, held until
// the server has charged (903).
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/TrumpRecord.h"

class CHUDEventArgs;
class CHUDLabel;
class CHUDWindow;
class HUDTrumpCard;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class TrumpCardPair {
public:
    // Gives the cards their roles (1 main, 2 material) and the page's synthesis kind.
    void Bind(HUDTrumpCard* main, HUDTrumpCard* material, int kind);
    bool IsBound() const { return main_ && material_; }
    HUDTrumpCard* Main() const { return main_; }
    HUDTrumpCard* Material() const { return material_; }
    int Kind() const { return kind_; }

    static const ItemInstanceRecord* BagItem(int slot);
    static const TrumpRecord* TrumpOf(const ItemInstanceRecord* item);
    // The bag item (found again by its key, wherever it lies in the bag now) and trump the card holds; null
    // while the card is empty or the item has left the bag.
    static const ItemInstanceRecord* ItemOn(const HUDTrumpCard* card);
    static const TrumpRecord* TrumpOn(const HUDTrumpCard* card);

    // Releases the card's trump, then puts the trump of the bag slot on it and locks it; the card stays empty
    // when the slot holds no trump.
    void Place(int bagSlot, HUDTrumpCard* card);
    // A trump of the bag, unless it is locked (19301); false when nothing was placed for that reason.
    bool PlaceFromBag(int bagSlot, HUDTrumpCard* card);
    // Unlocks the card's trump and empties the card.
    void Release(HUDTrumpCard* card);
    void ReleaseBoth();
    // Both cards again, each from the bag slot its trump lies in now (what changed of it shows, a trump gone
    // from the bag leaves its card).
    void ReloadBoth();

    // A trump dropped from the equipment: asks to take it off; at OK with room in the bag (else 18819) moves
    // it and waits for its item move to put it on the card.
    void AskUnequip(int equipmentSlot, HUDTrumpCard* card);
    // INLMSG_SWAP_ITEM: the card waiting for the item this move brought into the bag, with the bag slot; null
    // when the move is not the awaited one or the page (or a window above it) is hidden.
    HUDTrumpCard* TakeUnequipped(engine::MessageReader& reader, const CHUDWindow& page, int& bagSlot);
    void ForgetPendingUnequip() { pendingKey_.clear(); }
    // A trump dropped on one of the cards (HUDTrumpCard::kEventDropped): one from the equipment is asked to be
    // taken off (AskUnequip) and null comes back; one from the bag gives the card and the bag slot to place.
    HUDTrumpCard* TakeDrop(CHUDEventArgs* args, int& bagSlot);
    const std::string& GetPendingUnequipKey() const { return pendingKey_; }

    // "IDS_TRUMPSYNTHESIZE_CONFIRM" with the material's name and level.
    static std::wstring ConfirmText(const ItemInstanceRecord& materialItem, const TrumpRecord& material);
    // The synthesis question of the innate and spell pages: true only at Yes.
    static bool AskSynthesis(const ItemInstanceRecord& materialItem, const TrumpRecord& material);
    // The synthesis of the innate and spell pages: trumps below the level are offered a charge
    // (OfferAutoCharge); else the question. True at Yes when the cards still hold the two trumps the question
    // named (their item keys), whose records (read again after the question's frames) come back.
    bool ConfirmSynthesis(int level, TrumpRecord& main, TrumpRecord& material);
    // The cards hold trumps of these item keys; else logged, false.
    bool StillHolds(const std::string& mainKey, const std::string& materialKey) const;
    // INLMSG_TRUMP_SYNTH_RESULT: false when the message is short, for another kind, or not `requested` (the
    // page has no request out: logged, nothing changes); else the window's trump list is refreshed, its busy
    // state ended and the result bit comes back.
    static bool TakeResult(engine::MessageReader* reader, int kind, bool requested, bool& success);
    // "IDS_TRUMP_PLAYER_STORE_EXP" with the character's stored trump experience.
    static void ShowStoredExp(CHUDLabel* label);

    // Trumps below the level: offers to charge them from the stored experience (or CheckTrumpAutoCharge's
    // error); at OK charges them and keeps both records until 903, at Cancel error 19400.
    void OfferAutoCharge(int level, const TrumpRecord& main, const TrumpRecord& material);
    // At 903: the records kept at the offer; false when no charge waits.
    bool TakeCharged(TrumpRecord& main, TrumpRecord& material);
    bool IsChargePending() const { return chargePending_; }

private:
    HUDTrumpCard* main_ = nullptr;
    HUDTrumpCard* material_ = nullptr;
    int kind_ = 0;
    std::string pendingKey_;
    HUDTrumpCard* pendingCard_ = nullptr;
    bool chargePending_ = false;
    TrumpRecord chargeMain_;
    TrumpRecord chargeMaterial_;
};
