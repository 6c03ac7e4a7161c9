// The bag window of the world screen, toggled by the hotkey B: the bag (container 2, at most 100 slots) on
// four pages of item slots (pages 2 to 4 can be folded away), the button that buys the first closed slot,
// the lock mode that asks the server to lock or unlock an item, and below the pages the bottom panel with
// the money, tidy and split.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDDragArgs;
class CHUDDragEndArgs;
class CHUDEventArgs;
class DlgPackage_PanelBottom;
class DlgPackage_PanelSlot;
class GuiSlotShiftClickEvent;
class HUDSlot;
struct ItemInstanceRecord;
struct SlotOpenCost2;

namespace engine {
class MessageReader;
}

class DlgPackage : public CHUDDialog {
public:
    static constexpr int kContainer = 2;
    static constexpr int kPageCount = 4;
    static constexpr int kSlotCount = 100;
    static constexpr std::int32_t kShowRule = 308;
    static constexpr std::int32_t kLockCursor = 32;
    static constexpr std::int32_t kErrorNotLockable = 19300;
    static constexpr std::uint32_t kMsgRequestOpenSlot = 474; // INLMSG_REQUEST_OPENSLOT
    static constexpr std::uint32_t kMsgLockItemRequest = 772; // INLMSG_SWITCH_LOCK_ITEM_REQ
    static constexpr const char* kOpenSlotSprite = "HUD\\Sprite\\OpenSlots.spr";

    // One page of the table: the slot window ids, the slot count and the first bag index.
    struct PageRow {
        int firstId;
        int lastId;
        int count;
        int firstIndex;
    };
    static const PageRow kPages[kPageCount];

    // Becomes the module-wide instance.
    DlgPackage();
    ~DlgPackage() override;
    DlgPackage(const DlgPackage&) = delete;
    DlgPackage& operator=(const DlgPackage&) = delete;

    void Show(int flag) override;
    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    // For a window that opens the bag beside itself (the storage, a shop, a stall): while the shown bag covers
    // the window, the bag stands at the window's right (past a button of another window of which its right edge
    // would leave a strip narrower than a button, and at the screen's edge when it would leave a strip there
    // narrower than a button), or at its left when the screen has no room there, until it hides or another
    // window asks once this one has closed; then it goes back to its place unless the player moved it
    // meanwhile.
    void PlaceBeside(const CHUDWindow* owner);
    // The same for the first shown window the bag covers among those its layout names ("BesideWindows":
    // dialog names separated by ';'); done each time the bag shows.
    void PlaceBesideShownWindows();
    static constexpr int kBesideGap = 6;
    static constexpr int kBesideLowestTop = 90; // the lowest top beside a window, clear of the chat line
    // The narrowest strip the bag at a window's right leaves at the screen's edge: a button and its margins.
    static constexpr int kBesideLeastStrip = 32;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The slot of a bag index (pages 1 to 4), or null.
    HUDSlot* FindSlotByIndex(int index) const;
    // Grey a bag slot out while another window holds its item, and give it back.
    void DisableSlot(int index);
    void EnableSlot(int index);
    // The same for every bag record of the template (nothing for 0).
    void DisableSlotsByTemplate(std::int32_t templateId);
    void EnableSlotsByTemplate(std::int32_t templateId);
    void SetAllSlotsEnabled(int flag);
    bool IsSlotDisabled(int index) const;
    // The "newly gained equipment" mark on one slot or on all of them.
    void ShowGainEquipMark(int index, bool show);
    void ShowAllGainEquipMarks(bool show);
    // Runs the right-click routing on the record's bag slot (skipping the mail attachment); 1 when the record
    // is a bag record with a slot.
    int ActivateBagItem(const ItemInstanceRecord* item);
    void SetOpenedSlots(std::int32_t count);
    std::int32_t GetOpenedSlots() const { return openedSlots_; }
    // Asks the server to open every closed bag slot up to the last (the console's "OpenAllSlot").
    void OpenAllSlots();

    // The bag item whose use waits for a chant to end (container and slot; -1 none). Nothing records one
    // yet; an interrupted chant forgets it.
    struct RememberedItem {
        std::int32_t container = -1;
        std::int32_t index = -1;
    };
    const RememberedItem& GetRememberedItem() const { return rememberedItem_; }
    void ForgetRememberedItem() { rememberedItem_ = RememberedItem(); }

    // Lays pages 2-4 out by their check boxes and sizes the dialog to them and the bottom panel.
    void LayoutPages();
    CHUDCheckBox* GetPageCheck(int page) const { return page >= 0 && page < kPageCount ? pageChecks_[page] : nullptr; }
    DlgPackage_PanelSlot* GetPage(int page) const { return page >= 0 && page < kPageCount ? pages_[page] : nullptr; }
    DlgPackage_PanelBottom* GetBottomPanel() const { return bottom_; }
    CHUDButton* GetOpenSlotButton() const { return m_pBtnOpenSlot; }
    CHUDButton* GetLockButton() const { return m_pBtnLock; }
    HUDSlot* GetOpenSlotTarget() const { return openSlotTarget_; }
    int GetPageGap() const { return pageGap_; }

    // Bag slot events the page loader binds.
    void OnSlotLeftClick(CHUDEventArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    void OnSlotShiftClick(GuiSlotShiftClickEvent* args);

private:
    // The x at which the bag in `place` (screen rectangle) leaves no strip narrower than kBesideLeastStrip of a
    // shown button, check box or radio button of another shown dialog than `owner` across its rows at its right
    // edge: moved right past each one it would cut so.
    int PastCutButtons(HUD_RECT place, const CHUDWindow* owner) const;
    DlgPackage_PanelSlot* CreatePage(int page);
    void UpdateOpenSlotButton();
    const SlotOpenCost2* OpenSlotCost() const;
    void RefreshCooldowns();
    void RefreshGainMarks();
    void RefreshUsable();
    void RefreshLocks();
    void FillAllSlots();
    // Moves a bag item to the storage's first free slot while the storage is open; the least of the
    // right-click routing.
    int RouteRightClick(HUDSlot* slot, bool skipMail);

    void OnClose(CHUDEventArgs*);
    void OnPageCheck(CHUDEventArgs* args);
    void OnOpenSlot(CHUDEventArgs*);
    void OnLockClick(CHUDEventArgs*);
    void OnLockDragOver(CHUDDragArgs* args);
    void OnLockDrop(CHUDDragArgs* args);
    void OnLockDragEnd(CHUDDragEndArgs* args);

    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnOpenSlot = nullptr;
    CHUDButton* m_pBtnLock = nullptr;
    CHUDCheckBox* pageChecks_[kPageCount] = {};
    DlgPackage_PanelSlot* pages_[kPageCount] = {};
    DlgPackage_PanelBottom* bottom_ = nullptr;
    std::int32_t openedSlots_ = 0;
    // The window the bag stands beside (a world-screen dialog, which lives as long as the bag), the place the
    // bag left for it and the place it took there; the window is null while the bag stands at its place.
    const CHUDWindow* besideWindow_ = nullptr;
    HUD_POSITION homePos_;
    HUD_POSITION besidePos_;
    int pageGap_ = 0;
    HUDSlot* openSlotTarget_ = nullptr;
    RememberedItem rememberedItem_;
};

// Null while the dialog does not exist.
extern DlgPackage* g_pDlgPackage;
