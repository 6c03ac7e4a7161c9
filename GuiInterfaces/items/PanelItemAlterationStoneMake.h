// Tab 5 of the item alteration dialog ("DlgItemAlteration_StoneMake.xml"): gem making by merging. A gem
// (the material) and an optional merge charm; the page shows how many gems the merge takes and how many
// the bag holds, the fee, the rate and the gem it makes, and empties itself 1.5 s after the result.
#pragma once

#include <cstdint>

#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
class IntervalTimer;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class PanelItemAlterationStoneMake : public CHUDPanel {
public:
    // This page's "no item" bag slot; the request carries it for a missing charm.
    static constexpr std::int32_t kNoSlot = 140;
    static constexpr std::uint32_t kResetMs = 1500;
    static constexpr int kStyleEnough = 10009;
    static constexpr int kStyleShort = 1214;

    // Whether the product takes the flag (2 bound, 8 locked): the material itself has it; or the gems
    // without it (`without`) are fewer than the needed count and fewer than all such gems (`all`), so some
    // with it will be used; or the charm has it.
    static bool PredictFlag(bool materialHas, std::uint32_t needed, int without, int all, bool charmHas);
    // The rate label's (total, base, bonus): total capped at 100.
    struct Rate {
        std::uint32_t total, base, bonus;
    };
    static Rate MakeRate(std::int32_t base, std::int32_t bonus);

    explicit PanelItemAlterationStoneMake(CHUDWindow* parent);
    ~PanelItemAlterationStoneMake() override;

    bool OnLayoutLoaded() override;

    bool CanUseAsMaterial(const ItemInstanceRecord* item);
    bool CanUseAsCharm(const ItemInstanceRecord* item);
    void StoneMakeSetMaterial(const ItemInstanceRecord* item);
    void StoneMakeSetCharm(const ItemInstanceRecord* item);
    void StoneMakeReset();
    // The page's own show operation: shows or hides the page, then empties it.
    void ShowPage(bool show);
    bool WillBeBound() const;
    bool WillBeLocked() const;
    void Refresh();
    // The make button was clicked.
    void Make();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    std::int32_t GetMaterialBagSlot() const { return materialSlot_; }
    std::int32_t GetCharmBagSlot() const { return charmSlot_; }
    HUDSlot* GetMaterialSlot() const { return m_pSlotMaterial; }
    HUDSlot* GetCharmSlot() const { return m_pSlotItem; }
    HUDSlot* GetProduceSlot() const { return m_pSlotProduce; }
    CHUDButton* GetMakeButton() const { return m_pBtnMake; }
    CHUDLabel* GetNeedLabel() const { return m_pLblNeed; }
    CHUDLabel* GetHaveLabel() const { return m_pLblHave; }
    CHUDLabel* GetPayLabel() const { return m_pLblPay; }
    CHUDLabel* GetRateLabel() const { return m_pLblRate; }
    bool IsResetPending() const;

private:
    bool Predict(std::uint8_t flag, int mode) const;
    // The bag slots of the material and the charm held, found again; false (the item taken off the page)
    // when one has gone, moved or changed.
    bool FindPageItems(std::int32_t& material, std::int32_t& charm);
    void RemoveMaterial();
    void RemoveCharm();
    void SetProductMarks();
    void OnMake(CHUDEventArgs*);
    void OnMaterialRightClick(CHUDEventArgs*);
    void OnCharmRightClick(CHUDEventArgs*);
    void OnResetTimer(IntervalTimer*);

    HUDSlot* m_pSlotMaterial = nullptr;
    HUDSlot* m_pSlotItem = nullptr;
    CHUDButton* m_pBtnMake = nullptr;
    HUDSlot* m_pSlotProduce = nullptr;
    CHUDLabel* m_pLblNeed = nullptr;
    CHUDLabel* m_pLblHave = nullptr;
    CHUDLabel* m_pLblPay = nullptr;
    CHUDLabel* m_pLblRate = nullptr;
    std::int32_t materialSlot_ = kNoSlot;
    std::int32_t charmSlot_ = kNoSlot;
    // The material and the charm on the page; the slots' icons point at their records.
    HeldItem material_;
    HeldItem charm_;
    IntervalTimer* resetTimer_ = nullptr;
    bool loaded_ = false;
};
