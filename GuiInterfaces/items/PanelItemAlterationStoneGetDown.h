// Tab 4 of the item alteration dialog ("DlgItemAlteration_StoneGetDown.xml"): taking an inlaid gem off a
// piece of equipment with a removal tool of sufficient grade, for a fee in silver.
#pragma once

#include <cstdint>

#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class PanelItemAlterationStoneGetDown : public CHUDPanel {
public:
    static constexpr int kSocketCount = 4;
    static constexpr int kStyleNormal = 10009;
    static constexpr int kStyleShort = 10010;

    explicit PanelItemAlterationStoneGetDown(CHUDWindow* parent);
    ~PanelItemAlterationStoneGetDown() override;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;

    bool CanUseEquipment(const ItemInstanceRecord* item);
    bool CanUseRemovalTool(const ItemInstanceRecord* item);
    void RemovalSetEquipment(const ItemInstanceRecord* item);
    void RemovalSetTool(const ItemInstanceRecord* item);
    void RemovalClear();
    // A left press on socket i.
    void SelectSocket(int i);
    // The button was clicked.
    void TakeOff();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    int GetSelectedSocket() const { return selected_; }
    std::int32_t GetEquipmentBagSlot() const { return equipmentSlot_; }
    std::int32_t GetToolBagSlot() const { return toolSlot_; }
    bool IsMoneyEnough() const { return moneyEnough_; }
    HUDSlot* GetEquipmentSlot() const { return m_pSlotEquipment; }
    HUDSlot* GetSocket(int i) const { return i >= 0 && i < kSocketCount ? m_pSlotStone[i] : nullptr; }
    HUDSlot* GetToolSlot() const { return m_pSlotItem; }
    CHUDLabel* GetPayLabel() const { return m_pLblPay; }
    CHUDButton* GetButton() const { return m_pBtnGetDown; }

private:
    void ShowGems(const ItemInstanceRecord* item);
    void ShowFee(std::int64_t amount);
    void RefreshFee();
    void Prepare(const ItemInstanceRecord* item);
    void OnSocketPress(CHUDEventArgs* args);
    void OnEquipmentRightClick(CHUDEventArgs*);
    void OnToolRightClick(CHUDEventArgs*);
    void OnButton(CHUDEventArgs*);

    HUDSlot* m_pSlotEquipment = nullptr;
    HUDSlot* m_pSlotStone[kSocketCount] = {};
    HUDSlot* m_pSlotItem = nullptr;
    CHUDLabel* m_pLblPay = nullptr;
    CHUDButton* m_pBtnGetDown = nullptr;
    int selected_ = -1;
    std::int32_t equipmentSlot_ = -1;
    std::int32_t toolSlot_ = -1;
    // The equipment and the removal tool on the page; the slots' icons point at their records.
    HeldItem equipment_;
    HeldItem tool_;
    bool moneyEnough_ = false;
    bool loaded_ = false;
};
