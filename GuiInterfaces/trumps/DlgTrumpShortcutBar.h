// The trump bar ("DlgTrumpShortcutBar.xml"): the spells of the up to three trumps the player wears (an
// ordinary trump spell and an XP spell each, six slots), the nimbus gauge and the XP gauge with its
// activation button. The server drives the XP state: 1 charging, 2 ready for a window of seconds, 3
// active, 4 ready without a time limit (0 none). The bar collapses to its toggle button, remembers that
// choice and is dragged by the toggle button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCircularBar;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDPanel;
class CHUDPicture;
class HUDSlot;
class SlotObject;

namespace engine {
class MessageReader;
}

class DlgTrumpShortcutBar : public CHUDDialog {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kSpellContainer = 6;
    static constexpr std::uint32_t kMsgRequestActiveXp = 413; // INLMSG_TRUMP_REQUESTACTIVEXP
    static constexpr int kGaugeStyle = 1000405;
    static constexpr int kGaugeStyleActive = 1000413;
    static constexpr int kToggleStyleExpanded = 1000407;
    static constexpr int kToggleStyleCollapsed = 1000408;

    // Becomes the module-wide instance.
    DlgTrumpShortcutBar();
    ~DlgTrumpShortcutBar() override;
    DlgTrumpShortcutBar(const DlgTrumpShortcutBar&) = delete;
    DlgTrumpShortcutBar& operator=(const DlgTrumpShortcutBar&) = delete;

    int OnInitDialog() override;
    int LoadState() override;
    void SaveState() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // In state 2 or 4, unless action 120 is blocked: asks the server to activate the XP skill (413) and
    // enters state 3.
    void RequestActivateXP();
    // XP states: 0 none, 1 charging, 2 ready (timed), 3 active, 4 ready (untimed). SetState only stores
    // the number; the server's messages go through the full transition.
    void SetState(std::int32_t state) { state_ = state; }
    std::int32_t GetState() const { return state_; }
    bool IsXPReady() const { return state_ == 2 || state_ == 4; }
    bool IsXPActive() const { return state_ == 3; }
    // The item keys of the worn trumps the server marked as not usable (407).
    bool IsTrumpBurnt(const std::string& guid) const;
    void SetTrumpBurnt(const std::string& guid, bool burnt);
    // The game options' automatic activation of the XP skill; in states 2 and 4 the slots' greying
    // follows at once.
    void SetAutoActivate(bool on);
    bool GetAutoActivate() const { return autoActivate_; }
    // Refills the slots from the spell book and re-applies the greying of the trumps (after each spell-book
    // message).
    void RefreshAll();
    // Re-sets the tooltips of the hovered slots (a spell cooled down).
    void RefreshHoveredTips();
    int GetRefreshCount() const { return refreshes_; }

    HUDSlot* GetSlot(int i) const { return i >= 0 && i < kSlotCount ? slots_[i] : nullptr; }
    float GetReadyWindow() const { return readyWindow_; }
    float GetStateTime() const { return stateTime_; }
    int GetXpValue() const { return xpValue_; }
    bool IsExpanded() const;
    void SetExpanded(bool expanded);

    struct Controls {
        CHUDPanel* m_pMini = nullptr;
        CHUDCircularBar* m_CircleBarXp = nullptr;
        CHUDPicture* m_pPicSprPbrShowBox = nullptr;
        CHUDPicture* m_pPicSprPbrShowBox1 = nullptr;
        CHUDPicture* m_pPicSprBtnShowBox = nullptr;
        CHUDButton* m_pBtnTrump = nullptr;
        CHUDCircularBar* m_pCbrNimbus = nullptr;
        CHUDPicture* m_pPicSprTimerShowBox_30s = nullptr;
        CHUDButton* m_pBtnToggle = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

private:
    void EnterState(std::int32_t n, float readyWindow);
    void RefillSlots();
    void TakeSpell(int slot, std::int32_t spellId);
    void EmptySlot(int slot);
    void SetSlotFlag(int slot, std::uint32_t bits, bool on);
    void SetXpSlotsFlag(std::uint32_t bits, bool on);
    void SetAllSlotsFlag(std::uint32_t bits, bool on);
    void SetEquipmentSlotFlag(int trump, bool on);
    void GreyXpSlots();
    void GreyBurntXpSlots();
    void MarkTrump(int trump, bool burnt);
    void ShowButtonSprite(const char* file, bool loop);
    void HideStateSprites();
    void ShowGaugeSprite(bool active);
    void SetGaugeStyle(int styleId);
    void SetXpValue(int value, int tipValue);
    void UpdateXpGauge();
    void UpdateNimbus();
    void ApplyControlEffects();
    void AutoActivateTest(std::int32_t spellId);
    void Reset();
    int TrumpOfGuid(const std::string& guid) const;

    void OnActivateClick(CHUDEventArgs* args);
    void OnToggleClick(CHUDEventArgs* args);
    void OnTogglePress(CHUDEventArgs* args);
    void OnToggleMove(CHUDEventArgs* args);
    void OnSlotUse(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);

    Controls m_ui;
    HUDSlot* slots_[kSlotCount] = {};
    std::int32_t state_ = 0;
    float stateTime_ = 0;
    float readyWindow_ = 30.0f;
    int xpValue_ = 0;
    bool autoActivate_ = false;
    bool allDisabled_ = false;
    std::vector<std::string> burnt_;
    int collapsedWidth_ = 0;
    int expandedWidth_ = 0;
    HUD_POSITION dragStart_;
    int refreshes_ = 0;
};

// Null while the dialog does not exist.
extern DlgTrumpShortcutBar* g_pDlgTrumpShortcutBar;
