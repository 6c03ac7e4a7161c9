// One area of the gang storage page ("DlgGangStorage_Piece.xml"): its title, the member's take-out right,
// the rename, rights and take-all buttons and 35 item slots (container 21). The page panel makes two, the
// left (side 0) and the right (side 1), and tells them which page to show.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class HUDSlot;
class PnlGangStorage_;

namespace engine {
class MessageReader;
}

class PnlGangStorageArea : public CHUDPanel {
public:
    static constexpr int kSlots = 35;
    static constexpr std::int32_t kContainer = 21;

    explicit PnlGangStorageArea(PnlGangStorage_* owner);
    ~PnlGangStorageArea() override;
    PnlGangStorageArea(const PnlGangStorageArea&) = delete;
    PnlGangStorageArea& operator=(const PnlGangStorageArea&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetSide(int side) { side_ = side; }
    int GetSide() const { return side_; }
    void SetPage(int page) { page_ = page; }
    int GetPage() const { return page_; }
    std::uint16_t GetKey() const;
    int GetSelection() const { return selection_; }
    void SetSelection(int index) { selection_ = index; }
    int GetTakeAllKey() const { return takeAllKey_; }

    // Slots emptied, enabling by the area's state, texts, buttons, then the items.
    void Refresh();
    // The area's items into the slots; asks the server to load them (op 8) while the layer has none.
    void FillSlots();
    // Enabled exactly while the area is open.
    void UpdateEnabled();
    void UpdateTitle();
    void UpdateQuotaTips();
    void UpdateButtons();
    // Takes the first stored item of a take-all, or ends the take-all when the area is empty.
    void TakeNext();

    bool HasSlot(const HUDSlot* slot) const;
    // The first empty slot from the selection on (wrapping round), null when the area is disabled or full.
    HUDSlot* FindFreeSlot() const;
    HUDSlot* GetSlot(int index) const { return index >= 0 && index < kSlots ? slots_[index] : nullptr; }
    CHUDLabel* GetTitleLabel() const { return m_ui.m_pLblTitle; }
    CHUDLabel* GetTipsLabel() const { return m_ui.m_pLblTips; }
    CHUDButton* GetRenameButton() const { return m_ui.m_pBtnEditPageName; }
    CHUDButton* GetRightsButton() const { return m_ui.m_pBtnSetAuthority; }
    CHUDButton* GetTakeAllButton() const { return m_ui.m_pBtnTakeAll; }

private:
    struct Controls {
        CHUDFrame* m_pFrm = nullptr;
        CHUDLabel* m_pLblTips = nullptr;
        CHUDLabel* m_pLblTitle = nullptr;
        CHUDButton* m_pBtnEditPageName = nullptr;
        CHUDButton* m_pBtnSetAuthority = nullptr;
        CHUDButton* m_pBtnTakeAll = nullptr;
        CHUDPanel* m_pPnlSlots = nullptr;
    };

    void SetTitleText(const std::wstring& text);
    void OnRename(CHUDEventArgs*);
    void OnSetAuthority(CHUDEventArgs*);
    void OnTakeAll(CHUDEventArgs*);
    void OnSlotPressed(CHUDEventArgs* args);
    void OnSlotTake(CHUDEventArgs* args);

    PnlGangStorage_* owner_;
    Controls m_ui;
    HUDSlot* slots_[kSlots] = {};
    int selection_ = -1;
    int page_ = 0;
    int side_ = 0;
    int takeAllKey_ = -1;
};
