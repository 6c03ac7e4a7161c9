// Tab 1 of the item alteration dialog ("DlgItemAlteration_PanelDrill.xml"): a piece of equipment, its
// four sockets, the tool the next socket needs, the success rate and the fee, and the button that asks
// the server to drill the next socket.
#pragma once

#include <cstdint>

#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
struct AlterationRule;
struct ItemInstanceRecord;
struct ItemTemplate;

namespace engine {
class MessageReader;
}

class PanelItemAlterationDrill : public CHUDPanel {
public:
    static constexpr int kSocketCount = 4;
    static constexpr int kSocketFirstId = 30100;
    static constexpr int kCaptionFirstId = 30200;

    // How socket i shows for an item with `opened` sockets of `limit`, `gem` inlaid in it (0 none).
    enum class Socket { kHidden, kGem, kOpen, kNext, kClosed };
    static Socket SocketState(int i, std::int32_t gem, std::int32_t opened, std::int32_t limit);

    explicit PanelItemAlterationDrill(CHUDWindow* parent);
    ~PanelItemAlterationDrill() override;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;

    // Shows the refusal text.
    bool CanDrill(const ItemInstanceRecord* item, bool inBagTest);
    void DrillSetItem(const ItemInstanceRecord* item);
    void DrillClear();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    std::int32_t GetItemBagSlot() const { return itemSlot_; }
    std::int32_t GetLockedTool() const { return toolTemplate_; }
    HUDSlot* GetItemSlot() const { return m_pSlotItem; }
    HUDSlot* GetToolSlot() const { return m_pSlotTool; }
    HUDSlot* GetSocket(int i) const { return i >= 0 && i < kSocketCount ? m_pSlotHold[i] : nullptr; }
    CHUDLabel* GetSocketCaption(int i) const { return i >= 0 && i < kSocketCount ? m_pLblHold[i] : nullptr; }
    CHUDButton* GetDrillButton() const { return m_pBtnDrill; }
    CHUDLabel* GetPayLabel() const { return m_pLblPay; }

private:
    const AlterationRule* SocketRule(const ItemInstanceRecord* item, const ItemTemplate* t) const;
    bool ShowSockets(const ItemInstanceRecord* item);
    bool ShowTool(const ItemInstanceRecord* item);
    bool ShowFee(const ItemInstanceRecord* item);
    void RefreshFromBag();
    void OnDrill(CHUDEventArgs*);
    void OnItemRightClick(CHUDEventArgs*);

    HUDSlot* m_pSlotItem = nullptr;
    HUDSlot* m_pSlotTool = nullptr;
    HUDSlot* m_pSlotHold[kSocketCount] = {};
    CHUDLabel* m_pLblHold[kSocketCount] = {};
    CHUDButton* m_pBtnDrill = nullptr;
    CHUDLabel* m_pLblPay = nullptr;
    std::int32_t itemSlot_ = -1;
    // The equipment on the page; the item slot's icon points at its record.
    HeldItem held_;
    std::int32_t toolTemplate_ = -1;
    bool loaded_ = false;
};
