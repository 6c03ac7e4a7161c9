// The NPC shop ("DlgNPCShop.xml"): the server opens a shop visit and the dialog shows the shop's goods (70
// a page) and, on its second tab, what the player sold during this visit and may buy back. Its buttons
// repair one item (a cursor mode that lasts until a right click), ask the cost of repairing everything,
// appraise one item (a cursor mode that hands the item to the appraisal dialog) and appraise everything.
// Every request goes to the server as one shop request with an action code; hiding the dialog ends the
// visit.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDDragArgs;
class CHUDDragEndArgs;
class CHUDEventArgs;
class CHUDRadioButton;
class HUDSlot;
class PnlNpcShopGetBack;
class PnlNpcShopGoods;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class DlgNpcShop : public CHUDDialog {
public:
    static constexpr int kGoodsContainer = 10;
    static constexpr int kBuyBackContainer = 24;
    static constexpr std::int32_t kRule = 1014;
    static constexpr std::int32_t kOpenAction = 305;
    static constexpr std::uint32_t kShopStatus = 32;
    static constexpr std::uint32_t kRepairStatus = 64;
    static constexpr std::uint32_t kAppraisalStatus = 128;
    static constexpr std::uint32_t kAppraisalRefusedStatus = 0x400040;
    static constexpr std::int32_t kRepairCursor = 10;
    static constexpr std::int32_t kAppraisalCursor = 11;
    static constexpr std::uint64_t kGuiId = 32;
    static constexpr std::uint32_t kMsgShopRequest = 287; // INLMSG_C2S_SHOP_REQUEST
    static constexpr std::uint32_t kMsgTradeFinish = 393; // INLMSG_TRADE_FINISH

    // Shop actions.
    enum Action : std::uint32_t {
        kBuy = 1,
        kSell = 2,
        kAppraiseAll = 4,
        kRepair = 5,
        kRepairAll = 6,
        kBuyBack = 8,
    };

    // Becomes the module-wide instance.
    DlgNpcShop();
    ~DlgNpcShop() override;
    DlgNpcShop(const DlgNpcShop&) = delete;
    DlgNpcShop& operator=(const DlgNpcShop&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Repair mode: the item tooltips show the repair cost.
    bool IsRepairMode() const { return repairMode_; }
    void SetRepairMode(bool on) { repairMode_ = on; }
    // The selected state of the goods tab (0) or the buy-back tab (1); 0 for any other tab.
    int IsTabChecked(int tab) const;
    // Repairs with a repair item; with `askCost` the server first answers the cost of repairing
    // everything, and the confirmation then repairs with this item.
    void RepairWithItem(const ItemInstanceRecord* item, std::int32_t askCost);
    // The goods slot whose object shows that item template (guide labels); null for 0 or none.
    HUDSlot* FindGoodsSlot(std::int32_t key) const;
    // Asks whether to repair everything at that cost and sends the repair the answer agrees to.
    void ShowRepairAllConfirm(std::int64_t cost);
    // The server ended the visit.
    void OnShopServerFinish(std::uint32_t reason);

    // 0 none, 1 repair everything from the buttons, 2 with a repair item.
    int GetRepairAllMode() const { return repairAllMode_; }
    PnlNpcShopGoods* GetGoodsPanel() const { return goods_; }
    PnlNpcShopGetBack* GetGetBackPanel() const { return getBack_; }
    CHUDButton* GetButton(const char* name) const;
    CHUDRadioButton* GetGoodsTab() const { return radGoods_; }
    CHUDRadioButton* GetBackTab() const { return radBack_; }

    // Shows the buy-back entries of container 24 in both panels, the newest sale first.
    void RefreshGetBack();

private:
    void ShowPanelsByTabs();
    void EndRepairMode();
    void RestoreCursor();

    void OnClose(CHUDEventArgs*);
    void OnTab(CHUDEventArgs*);
    void OnRepair(CHUDEventArgs*);
    void OnRepairDragOver(CHUDDragArgs* args);
    void OnRepairDrop(CHUDDragArgs* args);
    void OnRepairDragEnd(CHUDDragEndArgs* args);
    void OnRepairAll(CHUDEventArgs*);
    void OnJudge(CHUDEventArgs*);
    void OnJudgeDragOver(CHUDDragArgs* args);
    void OnJudgeDrop(CHUDDragArgs* args);
    void OnJudgeDragEnd(CHUDDragEndArgs* args);
    void OnJudgeAll(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pButtonHelp = nullptr;
        CHUDButton* m_pButtonClose = nullptr;
        CHUDButton* m_pButtonRepair = nullptr;
        CHUDButton* m_pButtonRepairAll = nullptr;
        CHUDButton* m_pButtonJudge = nullptr;
        CHUDButton* m_pButtonJudgeAll = nullptr;
    } m_ui;
    CHUDRadioButton* radGoods_ = nullptr;
    CHUDRadioButton* radBack_ = nullptr;
    PnlNpcShopGoods* goods_ = nullptr;
    PnlNpcShopGetBack* getBack_ = nullptr;
    int judgeContinue_ = 1;
    bool repairMode_ = false;
    int repairAllMode_ = 0;
    std::string repairItemGuid_;
};

// Null while the dialog does not exist.
extern DlgNpcShop* g_pDlgNpcShop;
