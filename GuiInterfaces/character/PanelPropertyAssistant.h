// The assistant page of the property window ("DlgProperty_Assistant.xml"): auto-eat (two potion slots
// with thresholds) and auto-battle (three spell slots with frequencies, search radius, trump, repair and
// pick-up options, two presets), the auto-battle switch and the remaining auto-battle time. The page owns
// the potion settings and the assistant controller, keeps them in step with its controls, writes them to
// the character profile at every change and sends changed records to the server at most once a minute
// and when the page hides; the server's stored copies come back with message 758.
#pragma once

#include <cstdint>
#include <memory>

#include "GuiInterfaces/combat/AssistController.h"
#include "game/combat/RecoverSettings.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class CHUDNumberEditBox;
class CHUDRadioButton;
class HUDSlot;
class IntervalTimer;
struct ItemInstanceRecord;
struct ItemTemplate;
class SlotObject;

namespace engine {
class MessageReader;
}

class PanelPropertyAssistant : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgAutoFightRequest = 62;  // INLMSG_AUTOFIGHT_REQUEST
    static constexpr std::uint32_t kMsgSaveSetting = 759;      // INLMSG_SAVE_CHAR_SETTING
    static constexpr std::uint32_t kSaveTimerMs = 60000;
    static constexpr std::int32_t kErrorNotPotion = 14253;
    static constexpr int kPotionContainer = 47;
    static constexpr int kSpellContainer = 48;

    explicit PanelPropertyAssistant(CHUDWindow* parent);
    ~PanelPropertyAssistant() override;
    PanelPropertyAssistant(const PanelPropertyAssistant&) = delete;
    PanelPropertyAssistant& operator=(const PanelPropertyAssistant&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    bool IsAutoBattleOn() const { return autoBattle_ != 0; }
    // 0 stops locally at once and asks the server to stop; otherwise asks it to start (message 63 answers).
    void RequestAutoBattle(bool on);
    void AutoBattleCastSpell(std::int32_t spellId);
    std::int32_t GetAutoBattleSpell() const { return castSpell_; }
    // Spell slot numbers 2, 3 and 4 take a spell-book object; other numbers are ignored.
    void SetFightSlot(SlotObject* object, int slot);
    SlotObject* GetFightSlot(int slot) const;
    // A bag item for potion slot 0 or 1: kinds 2 and 60 are placed, others refused with error 14253.
    void SetRecoverItem(const ItemInstanceRecord* item, int slot);
    SlotObject* GetRecoverSlotObject(int slot) const;
    void SaveFightSettings();
    void SaveRecoverSettings();
    // The first spell-book message after login reads the fight settings from the character profile.
    void LoadFightSettingsOnce();
    int GetFightSettingsLoads() const { return loads_; }
    void UpdateRemainingTime();
    // The per-frame work, run whether or not the page or its dialog shows.
    void Tick();
    // What the page does when its dialog hides while it shows.
    void OnDialogHidden() { OnPageHidden(); }
    void ApplyPreset(int preset);
    void SendChangedSettings();

    AssistController& GetController() { return controller_; }
    RecoverSettings& GetRecoverSettings() { return recover_; }

    struct RecoverControls {
        CHUDButton* m_pBtnAutoEat = nullptr;
        CHUDRadioButton* m_pRadPoint[2] = {};
        CHUDRadioButton* m_pRadPercent[2] = {};
        CHUDNumberEditBox* m_pEdtPoint[2] = {};
        CHUDNumberEditBox* m_pEdtPercent[2] = {};
        HUDSlot* m_pSlotArray[2] = {};
    };
    struct FightControls {
        HUDSlot* m_pSlotSpell[3] = {};
        CHUDRadioButton* m_pRadAllAlong[3] = {};
        CHUDRadioButton* m_pRadFrequency[3] = {};
        CHUDNumberEditBox* m_pEdtFrequency[3] = {};
        CHUDCheckBox* m_pChkAutoTrump = nullptr;
        CHUDCheckBox* m_pChkAutoTrumpFirst = nullptr;
        CHUDCheckBox* m_pChkAutoRepair = nullptr;
        CHUDNumberEditBox* m_pEdtAreaRadius = nullptr;
        CHUDLabel* m_pLblTime = nullptr;
        CHUDButton* m_pBtnAutoPickUp = nullptr;
        CHUDButton* m_pBtnAutoFight = nullptr;
        CHUDButton* m_pBtnAuto1 = nullptr;
        CHUDButton* m_pBtnAuto2 = nullptr;
    };
    const RecoverControls& GetRecoverControls() const { return m_RecoverUI; }
    const FightControls& GetFightControls() const { return m_FightUI; }

private:
    void OnPageHidden();
    void StartedAutoBattle();
    void StopLocally();
    void ResetRemainingTime();
    void ShowRemaining(std::int32_t seconds);
    void ApplyStoredRecord(engine::MessageReader* reader);
    void ApplyFightSettings();
    void ApplyRecoverSettings();
    void PlacePotion(int i, const ItemTemplate* t, const ItemInstanceRecord* item);
    void RefreshPotionSlots();
    void SetAutoEatButton(bool on);
    void SetFightButton(bool on);
    void PutSpellObject(int i, SlotObject* object);
    void OnSaveTimer(IntervalTimer* timer);
    void MaybeAutoRepair();

    void OnAutoEat(CHUDEventArgs* args);
    void OnRecoverChanged(CHUDEventArgs* args);
    void OnFightChanged(CHUDEventArgs* args);
    void OnAutoTrump(CHUDEventArgs* args);
    void OnAutoRepair(CHUDEventArgs* args);
    void OnRadius(CHUDEventArgs* args);
    void OnAutoPickUp(CHUDEventArgs* args);
    void OnAutoFight(CHUDEventArgs* args);
    void OnPreset(CHUDEventArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnPotionDragOver(CHUDDragArgs* args);
    void OnPotionDrop(CHUDDragArgs* args);
    void UpdatePotionCooldowns();

    RecoverControls m_RecoverUI;
    FightControls m_FightUI;
    AssistController controller_;
    RecoverSettings recover_;
    std::unique_ptr<IntervalTimer> saveTimer_;
    std::uint8_t autoBattle_ = 0;
    std::uint8_t recoverLoaded_ = 0;
    std::uint8_t fightLoaded_ = 0;
    std::uint8_t recoverChanged_ = 0;
    std::uint8_t fightChanged_ = 0;
    float remainStart_ = 0.0f;
    std::int32_t remainShown_ = 0;
    std::int32_t remaining_ = 0;
    std::int32_t castSpell_ = -1;
    int loads_ = 0;
    bool applying_ = false; // controls are being filled from the records
};
