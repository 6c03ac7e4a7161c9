// Tab 2 of the item alteration dialog ("DlgItemAlteration_PanelInlay.xml"): a piece of equipment and its
// four sockets; gems from the bag go onto open sockets (or replace an inlaid gem) and the button under a
// socket asks the server to inlay its gem.
#pragma once

#include <cstdint>

#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
struct ItemInstanceRecord;
struct ItemTemplate;

namespace engine {
class MessageReader;
}

class PanelItemAlterationInlay : public CHUDPanel {
public:
    static constexpr int kSocketCount = 4;

    explicit PanelItemAlterationInlay(CHUDWindow* parent);
    ~PanelItemAlterationInlay() override;

    bool OnLayoutLoaded() override;
    void OnHide() override;

    bool CanInlayItem(const ItemInstanceRecord* item, bool inBagTest);
    bool CanInlayGem(const ItemInstanceRecord* gem);
    // The socket a right-clicked gem goes to, or null.
    HUDSlot* FindSocketForGem(const ItemTemplate* gem);
    bool PlaceGem(const ItemInstanceRecord* gem, HUDSlot* socket);
    // Holds the equipment as it is now and shows it from that record.
    void InlaySetItem(const ItemInstanceRecord* item);
    void InlayClear();
    // The socket's index 0 to 3, or -1 for a slot that is none of them.
    int SocketIndex(const HUDSlot* slot) const;
    // Whether a gem of that template fits equipment of the part.
    static bool GemFitsPart(const ItemTemplate& gem, std::int32_t part);
    // Whether a gem of that template fits equipment of the level.
    static bool GemFitsLevel(const ItemTemplate& gem, std::int32_t level);

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    std::int32_t GetEquipmentBagSlot() const { return itemSlot_; }
    std::int32_t GetGemBagSlot(int i) const { return i >= 0 && i < kSocketCount ? gemSlots_[i] : -1; }
    HUDSlot* GetEquipmentSlot() const { return m_pSlotItem; }
    HUDSlot* GetSocket(int i) const { return i >= 0 && i < kSocketCount ? m_pSlotInlay[i] : nullptr; }
    CHUDLabel* GetSocketCaption(int i) const { return i >= 0 && i < kSocketCount ? m_pLblInlay[i] : nullptr; }
    CHUDButton* GetInlayButton(int i) const { return i >= 0 && i < kSocketCount ? m_pBtnInlay[i] : nullptr; }
    // The inlay button of socket i was clicked.
    void Inlay(int i);

private:
    // The equipment the page holds, as it was put in, or null.
    const ItemInstanceRecord* Equipment() const { return equipment_.IsHeld() ? &equipment_.Record() : nullptr; }
    void ShowSockets(const ItemInstanceRecord* item);
    // Socket i gives its placed gem back: the bag slot comes free, the inlaid gem shows again.
    void TakeGemBack(int i);
    void ReleaseGems();
    void OnInlayClick(CHUDEventArgs* args);
    void OnSocketRightClick(CHUDEventArgs* args);
    void OnItemRightClick(CHUDEventArgs*);

    HUDSlot* m_pSlotItem = nullptr;
    CHUDLabel* m_pLblInlay[kSocketCount] = {};
    HUDSlot* m_pSlotInlay[kSocketCount] = {};
    CHUDButton* m_pBtnInlay[kSocketCount] = {};
    std::int32_t itemSlot_ = -1;
    std::int32_t gemSlots_[kSocketCount] = {-1, -1, -1, -1};
    // The equipment and the gems placed on its sockets, each held as it was put in: the page shows those
    // records and sends only while each still lies whole where it was put in from.
    HeldItem equipment_;
    HeldItem gems_[kSocketCount];
    std::int32_t inlaid_[kSocketCount] = {};
    bool loaded_ = false;
};
