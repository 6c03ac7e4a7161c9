// The warehouse window the game server opens and closes: the storage (container 4) as 100 item slots on
// four pages (pages 2 to 4 can be folded away; which are open is kept per character), moves between storage
// and bag by dragging or right-clicking, buying further slots and tidying. It opens with the bag and closes
// it again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDPanel;
class GuiSlotShiftClickEvent;
class HUDSlot;
class IntervalTimer;
struct SlotOpenCost2;

namespace engine {
class MessageReader;
}

class DlgStorage : public CHUDDialog {
public:
    static constexpr int kContainer = 4;
    static constexpr int kPageCount = 4;
    static constexpr int kSlotCount = 100;
    static constexpr std::uint32_t kTidyLockMs = 60000;
    static constexpr std::int32_t kRule = 1006;
    static constexpr std::int32_t kShowRule = 306;
    static constexpr std::uint32_t kMsgShowControl = 203;   // INLMSG_GS2C_GUI_STORAGE_CONTROL
    static constexpr std::uint32_t kMsgTidyResponse = 250;  // INLMSG_TIDY_ITEM_RESPONSE
    static constexpr std::uint32_t kMsgRequestOpenSlot = 474; // INLMSG_REQUEST_OPENSLOT
    static constexpr std::uint32_t kMsgArrangePack = 607;   // INLMSG_C2D_ARRANGE_PACK
    static constexpr const char* kPageFlagKey = "Char_%d_LastStoragePageFlag";

    // Becomes the module-wide instance.
    DlgStorage();
    ~DlgStorage() override;
    DlgStorage(const DlgStorage&) = delete;
    DlgStorage& operator=(const DlgStorage&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void LayoutPages();
    void SetOpenedSlots(std::int32_t count);
    std::int32_t GetOpenedSlots() const { return openedSlots_; }
    // The slot of a storage index, or null.
    HUDSlot* GetSlot(int index) const;
    CHUDCheckBox* GetPageCheck(int page) const { return page >= 0 && page < kPageCount ? pageChecks_[page] : nullptr; }
    CHUDPanel* GetPage(int page) const { return page >= 0 && page < kPageCount ? pages_[page] : nullptr; }
    CHUDButton* GetOpenSlotButton() const { return openSlot_; }
    CHUDButton* GetTidyButton() const { return tidy_; }
    HUDSlot* GetOpenSlotTarget() const { return openSlotTarget_; }
    IntervalTimer* GetTidyTimer() const { return tidyTimer_.get(); }

private:
    void KeepAboveLowestBottom();
    void UpdateOpenSlotButton();
    const SlotOpenCost2* OpenSlotCost() const;
    HUDSlot* SlotBySender(CHUDWindow* sender) const;
    int PageFlags() const;
    void RefreshUsable();

    void OnPageCheck(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs*);
    void OnOpenSlot(CHUDEventArgs*);
    void OnTidy(CHUDEventArgs*);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    void OnSlotShiftClick(GuiSlotShiftClickEvent* args);
    void OnTidyTimer(IntervalTimer*);

    CHUDCheckBox* pageChecks_[kPageCount] = {};
    CHUDPanel* pages_[kPageCount] = {};
    std::vector<HUDSlot*> slots_;
    CHUDButton* help_ = nullptr;
    CHUDButton* close_ = nullptr;
    CHUDButton* openSlot_ = nullptr;
    CHUDButton* tidy_ = nullptr;
    std::int32_t openedSlots_ = 0;
    HUDSlot* openSlotTarget_ = nullptr;
    int pageGap_ = 0;
    int bottomMargin_ = 0;
    int raisedFrom_ = -1; // the top the storage stood at before its pages raised it, -1 when not raised
    std::int32_t characterId_ = 0; // of the character that logged in last
    std::unique_ptr<IntervalTimer> tidyTimer_;
};

// Null while the dialog does not exist.
extern DlgStorage* g_pDlgStorage;
