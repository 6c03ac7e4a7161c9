// A trump card of the synthesis pages (window type 50, "CHUDTrumpCard"): one trump in full (picture, grade
// stars, attack type, name, level, fight value, spells, item, description and tips). Its page sets its role
// (1 main, 2 material) and synthesis kind; the card decides which trumps may be dropped on it and reports a
// drop (1027, with the item's container and slot) and a right click (1026) to its page. Every point inside
// the card is the card's own, so drops and right clicks always reach it (and its two charge buttons get no
// clicks: the list rows offer the same charges).
#pragma once

#include <cstdint>
#include <string>

#include "game/items/HeldItem.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDLabel;
class CHUDPicture;
class CHUDTips;
class HUDSlot;
struct CHUDBGStyle;
struct ItemInstanceRecord;
struct TrumpRecord;

class HUDTrumpCard : public CHUDPanel {
public:
    static constexpr int kTypeId = 50;
    static constexpr int kEventRemove = 1026;
    static constexpr int kEventDropped = 1027;
    static constexpr const char* kLayout = "DlgTrumpCard.xml";
    static constexpr int kStarCount = 11;

    // Event 1027: the dropped item's container and slot.
    class DropArgs : public CHUDEventArgs {
    public:
        using CHUDEventArgs::CHUDEventArgs;
        int container = 0;
        int slot = 0;
    };

    HUDTrumpCard(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~HUDTrumpCard() override;

    // Binds the controls of "DlgTrumpCard.xml" and empties the card; false when a control is missing.
    bool LoadUi();
    bool OnLayoutLoaded() override { return LoadUi(); }

    void SetRole(int role) { role_ = role; }
    int GetRole() const { return role_; }
    void SetSynthesisKind(int kind);
    int GetSynthesisKind() const { return kind_; }
    // Holds the trump's item and shows the trump; false for a null record (the card left empty) or a missing
    // template (nothing shown, the item still held).
    bool SetTrump(const TrumpRecord* trump, const ItemInstanceRecord* item);
    // Empties the card and lets its item go.
    void Reset();
    // The drop rules; a refusal's text goes to the system prompt when `showMessage` is set.
    bool CanAccept(const TrumpRecord* trump, const ItemInstanceRecord* item, bool showMessage);
    // Fires 1027 with (container, slot); not again while a handler of this card's 1027 runs.
    void DropItem(int container, int slot);
    // The held item as it is now (by its key, wherever it lies in its container), or null when it is gone.
    const ItemInstanceRecord* GetItem() const;
    // The same while it lies in the bag, else null.
    const ItemInstanceRecord* GetBagItem() const;
    void UpdateChargeButtons();
    void SetDefaultTips(const std::wstring& text, int flag);
    CHUDTips* GetDefaultTips() const { return defaultTips_; }
    // The bag slot the held item lies in now, or -1.
    int GetPlacementSlot() const;
    // The bag slot the item was held from (when put on the card, or found again by the last reload), or -1:
    // where the bag and the trump list mark it taken, so where that mark comes off when the card lets it go.
    int GetHeldFromSlot() const { return held_.IsHeld() ? held_.Slot() : -1; }

    // The stars shown and the picture's background style (for the pages and tests).
    int CountShownStars() const;
    int GetPictureStyle() const;
    int GetAttackTypeStyle() const;

    CHUDWindow* WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;

private:
    void SetStars(int grade);
    void SetAttackType(std::int32_t bits);
    void SetSpells(const std::int32_t (&spells)[3]);
    void SetPicture(int styleId);
    void ReleasePicture();
    void OnBodyClick(CHUDEventArgs* args);
    void OnBookClick(CHUDEventArgs* args);

    int role_ = 0;
    int kind_ = 0;
    // The trump's item: the server may send the bag again, with the trump in another slot, while it lies on
    // the card.
    HeldItem held_;
    bool rightPressed_ = false;
    CHUDTips* defaultTips_ = nullptr;
    const CHUDBGStyle* attack_ = nullptr;  // the dynamic background the attack-type picture holds
    const CHUDBGStyle* picture_ = nullptr; // the dynamic background the picture holds
    int pictureStyle_ = 0;
    int attackStyle_ = 0;

    CHUDPicture* m_pPicTrump = nullptr;
    CHUDPicture* m_pPicStar[kStarCount] = {};
    CHUDPicture* m_pPicAttackType = nullptr;
    CHUDLabel* m_pLblInfo = nullptr;
    CHUDLabel* m_pLblTips = nullptr;
    CHUDLabel* m_pLblName = nullptr;
    CHUDLabel* m_pLblAttack = nullptr;
    CHUDLabel* m_pLblLevel = nullptr;
    HUDSlot* m_pSlotSpell[3] = {};
    HUDSlot* m_pSlotItem = nullptr;
    CHUDButton* m_pBtnBody = nullptr;
    CHUDButton* m_pBtnBook = nullptr;
};
