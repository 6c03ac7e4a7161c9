// The character property window ("DlgProperty.xml"), toggled by the hotkey C: a caption naming the
// character, the VIP title pictures and a column of radio buttons, each showing one page (equipment,
// attributes, reputation, trump, honour, assistant, tussle, noble). It is the other features' door to the
// assistant page: the auto-battle switch, its casts and items, and the assistant's per-frame tick.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDPicture;
class CHUDRadioButton;
class CHUDWindow;
class DlgProperty_PnlHonor;
class PanelProperty;
class PanelPropertyAssistant;
class PanelPropertyEquipment;
class PanelPropertyReputation;
class PanelPropertyTrump;
class PnlPropNoble;
class PnlPropTussle;
class SlotObject;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class DlgProperty : public CHUDDialog {
public:
    // Pages by `PropertyPageIndex`.
    enum PropertyPageIndex : int {
        kPageEquipment = 0,
        kPageAttributes = 1,
        kPageReputation = 2,
        kPageTrump = 3,
        kPageHonor = 4,
        kPageAssistant = 5,
        kPageTussle = 6,
        kPageNoble = 7,
    };
    static constexpr int kPageCount = 8;

    // Becomes the module-wide instance.
    DlgProperty();
    ~DlgProperty() override;
    DlgProperty(const DlgProperty&) = delete;
    DlgProperty& operator=(const DlgProperty&) = delete;

    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    // The assistant page's per-frame work, whether or not the window shows.
    void Update() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Shows the window with the page's radio button checked (an index outside 0..7 checks none) and
    // every page shown exactly when its radio button is checked.
    void ShowPage(int index);
    void OpenNoblePage();
    // The page of the index; null outside 0..7 or while it does not exist.
    CHUDWindow* GetPage(int index) const { return index >= 0 && index < kPageCount ? pages_[index] : nullptr; }
    bool IsPageVisible(int index) const {
        CHUDWindow* page = GetPage(index);
        return page && page->IsVisible();
    }
    void SetPage(int index, CHUDWindow* page) {
        if (index >= 0 && index < kPageCount) pages_[index] = page;
    }
    CHUDRadioButton* GetPageRadio(int index) const {
        return index >= 0 && index < kPageCount ? radios_[index] : nullptr;
    }
    PanelPropertyEquipment* GetEquipmentPage() const { return equipment_; }
    PanelProperty* GetAttributePage() const { return attributes_; }
    PanelPropertyReputation* GetReputationPage() const { return reputation_; }
    PanelPropertyTrump* GetTrumpPage() const { return trump_; }
    DlgProperty_PnlHonor* GetHonorPage() const { return honor_; }
    PanelPropertyAssistant* GetAssistantPage() const { return assistant_; }
    PnlPropTussle* GetTusslePage() const { return m_pPnlPropTussle; }
    PnlPropNoble* GetNoblePage() const { return m_pPnlPropNoble; }
    CHUDPicture* GetHarrierVipPicture() const { return m_ui.m_pHarrierVipPic; }
    CHUDPicture* GetGameVipPicture() const { return m_ui.m_pGameVipPic; }

    // The assistant page's switch and its operations. Before the pages exist (a window not read from its
    // layout) the switch, the cast and the fight slots are kept here.
    bool IsAutoBattleOn() const;
    void SetAutoBattle(bool on);
    void AutoBattleCastSpell(std::int32_t spellId);
    std::int32_t GetAutoBattleSpell() const;
    void SetRecoverItem(const ItemInstanceRecord* item, int slot);
    // Puts a slot object into fight slot 2, 3 or 4 of the assistant page and saves the fight settings;
    // other slots do nothing.
    void SetAssistantSlot(SlotObject* object, int slot);
    SlotObject* GetAssistantSlot(int slot) const;
    void LoadAutoBattleSettings();
    int GetAutoBattleSettingsLoads() const;
    void SaveAssistantSettings();
    // Whether using an item of the template must end auto-battle (unknown templates do).
    bool ItemUseStopsAutoBattle(std::int32_t templateId) const;

    // Set when the bag opened the window (hiding the bag then hides it too).
    bool IsAutoOpened() const { return autoOpened_; }
    void SetAutoOpened(bool on) { autoOpened_ = on; }
    // The bag slot of an item just swapped in while the alteration window and the equipment page are both
    // open (kept for callers that still hand it over here).
    void TakeEquipmentSlot(CHUDWindow* slot) { equipmentSlot_ = slot; }
    CHUDWindow* GetTakenEquipmentSlot() const { return equipmentSlot_; }

private:
    void SwitchPages();
    void ResetPages();
    void UpdateCaption();
    void LayOutVipPictures();
    void OpenOnEquipSwap(engine::MessageReader* reader);

    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnSwitch(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDRadioButton* m_pRadEquipment = nullptr;
        CHUDRadioButton* m_pRadProperty = nullptr;
        CHUDRadioButton* m_pRadHonor = nullptr;
        CHUDRadioButton* m_pRadReputation = nullptr;
        CHUDRadioButton* m_pRadTrump = nullptr;
        CHUDRadioButton* m_pRadAssistant = nullptr;
        CHUDRadioButton* m_pRadTussle = nullptr;
        CHUDRadioButton* m_pRadNoble = nullptr;
        CHUDPicture* m_pHarrierVipPic = nullptr;
        CHUDPicture* m_pGameVipPic = nullptr;
        CHUDWindow* m_pVipPosFlag = nullptr;
    } m_ui;

    PanelPropertyEquipment* equipment_ = nullptr;
    PanelProperty* attributes_ = nullptr;
    PanelPropertyReputation* reputation_ = nullptr;
    PanelPropertyTrump* trump_ = nullptr;
    DlgProperty_PnlHonor* honor_ = nullptr;
    PanelPropertyAssistant* assistant_ = nullptr;
    PnlPropTussle* m_pPnlPropTussle = nullptr;
    PnlPropNoble* m_pPnlPropNoble = nullptr;
    CHUDWindow* pages_[kPageCount] = {};
    CHUDRadioButton* radios_[kPageCount] = {};

    // Stand-ins for the assistant page while it does not exist.
    bool autoBattle_ = false;
    std::int32_t autoBattleSpell_ = -1;
    int autoBattleSettingsLoads_ = 0;
    SlotObject* fightSlots_[3] = {};

    bool autoOpened_ = false;
    CHUDWindow* equipmentSlot_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgProperty* g_pDlgProperty;
