// A row of the synthesis window's trump list (window type 51, "CHUDTrumpItem"): the trump's item icon, name,
// level, the marks of the cards it may lie on and two charge buttons. The icon is dragged onto a trump card.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class HUDSlot;
struct ItemInstanceRecord;
struct TrumpRecord;

class HUDTrumpItem : public CHUDPanel {
public:
    static constexpr int kTypeId = 51;
    static constexpr int kSlotContainer = 38;

    HUDTrumpItem(CHUDWindow* parent, int id, const HUD_RECT& rect);

    // Binds the controls of "DlgTrumpSynthesize_Item.xml" and empties the row; false when one is missing.
    bool LoadUi();
    bool OnLayoutLoaded() override { return LoadUi(); }

    // Shows the entry; a null argument clears it and hides both marks (false).
    bool SetTrump(const TrumpRecord* trump, const ItemInstanceRecord* item);
    // A trump lying on a card cannot be dragged again.
    void SetUsable(bool usable);
    void SetSynthesisKind(int kind);
    int GetSynthesisKind() const { return kind_; }
    void UpdateChargeButtons();
    // The item of the slot's item object, in any container; null without one.
    const ItemInstanceRecord* GetItem() const;
    void Reset();

    HUDSlot* GetSlot() const { return m_pSlot; }
    bool IsMainMarkShown() const;
    bool IsMaterialMarkShown() const;

private:
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    void OnBodyClick(CHUDEventArgs* args);
    void OnBookClick(CHUDEventArgs* args);

    int kind_ = 0;
    HUDSlot* m_pSlot = nullptr;
    CHUDLabel* m_pLblName = nullptr;
    CHUDPicture* m_pPicMain = nullptr;
    CHUDPicture* m_pPicSub = nullptr;
    CHUDButton* m_pBtnBody = nullptr;
    CHUDButton* m_pBtnBook = nullptr;
    CHUDLabel* m_pLblLevel = nullptr;
};
