// The refining furnace page of the partner window's property tab ("DlgFellow_Property_Make.xml"): up to
// fifteen furnace slots of the viewed partner (the own or a friend's), the refining energy, the talent
// points, the materials or catalysts of the bag seven a page, and the operation buttons whose cursor
// decides what a click on a slot asks of the server (634).
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/partner/PartnerGrowthTexts.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class CHUDProgressBar;
class HUDSlot;

namespace engine {
class MessageReader;
}

class PnlFellowRefining : public CHUDPanel {
public:
    static constexpr int kFurnaceSlots = 15;
    static constexpr int kMaterialSlots = 7;
    static constexpr std::uint32_t kMsgOperate = 634; // INLMSG_C2S_REFINE_OPERATE_REQUEST

    explicit PnlFellowRefining(CHUDWindow* parent);
    ~PnlFellowRefining() override;
    PnlFellowRefining(const PnlFellowRefining&) = delete;
    PnlFellowRefining& operator=(const PnlFellowRefining&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Shows the character's furnace (-1 or the local player: the own).
    void ViewCharacter(std::int64_t characterId);
    // A bag item dragged from the package window onto a window of this page.
    void DropBagItem(std::int32_t bagSlot, CHUDWindow* target);
    // The material slot whose object shows that item template; null when none does.
    HUDSlot* FindMaterialSlot(std::int32_t itemTemplateId) const;

    // Clicks a furnace slot: sends the current cursor's operation.
    void ClickSlot(int slot);
    // Chooses an operation mode (0..4); the current one again leaves it (mode 5).
    void ChooseMode(int mode);
    // Turns the materials (1) or catalysts (2) list on or off.
    void ToggleList(int mode);
    void ChangeMaterialPage(int delta);

    bool ViewingOwn() const;
    // The floating experience and naza lines of a furnace slot (0..14).
    const PartnerGrowthTexts& GetGrowthTexts(int slot) const { return growth_[slot]; }
    int GetOpened() const { return opened_; }
    int GetMode() const { return mode_; }
    int GetMaterialMode() const { return materialMode_; }
    int GetMaterialPage() const { return materialPage_; }
    const std::vector<std::int32_t>& GetMaterialList() const { return materials_; }

    struct Controls {
        CHUDPicture* m_pFurnace[kFurnaceSlots] = {};
        CHUDPicture* m_pSprTop[kFurnaceSlots] = {};
        CHUDPicture* m_pSprBot[kFurnaceSlots] = {};
        HUDSlot* m_pMaterial[kMaterialSlots] = {};
        CHUDLabel* m_pLblEnergy = nullptr;
        CHUDLabel* m_pLblEXercise = nullptr;
        CHUDProgressBar* m_pPbrEnergy = nullptr;
        CHUDLabel* m_pLblTalPoint = nullptr;
        CHUDButton* m_pBtnBack = nullptr;
        CHUDButton* m_pBtnMall = nullptr;
        CHUDButton* m_pBtnPagePrev = nullptr;
        CHUDButton* m_pBtnPageNext = nullptr;
        CHUDButton* m_pBtnListMaterial = nullptr;
        CHUDButton* m_pBtnListCatalyze = nullptr;
        CHUDLabel* m_pLblCleanUp = nullptr;
        CHUDLabel* m_pLblOperate_0 = nullptr;
        CHUDLabel* m_pLblOperate_1 = nullptr;
        CHUDButton* m_pBtn2List = nullptr;
        CHUDButton* m_pBtnOperations[5] = {};
        CHUDButton* m_pBtnOpen = nullptr;
    } m_ui;

private:
    std::uint32_t ViewedId() const;
    void Reset();
    void RefreshState();
    void UpdateFurnaceVisibility(bool allowOpen);
    void DrawFurnace();
    void RebuildMaterials();
    void ShowMaterialSlots(bool show);
    void SetModeCursor(int action);
    int SlotOf(const CHUDWindow* window) const;
    bool TrumpRefused(std::int32_t bagSlot) const;
    void PutMaterial(int furnaceSlot, std::int32_t bagSlot);
    void AddCatalyst(int furnaceSlot, std::int32_t bagSlot);
    void Send(int slot, int operation, int argument);

    void OnFurnaceClick(CHUDEventArgs* args);
    void OnFurnaceEnter(CHUDEventArgs* args);
    void OnFurnaceLeave(CHUDEventArgs* args);
    void OnMaterialDragOver(CHUDEventArgs* args);
    void OnMaterialDrop(CHUDEventArgs* args);
    void OnOperation(CHUDEventArgs* args);
    void OnOpen(CHUDEventArgs*);
    void OnBack(CHUDEventArgs*);
    void OnMall(CHUDEventArgs*);
    void OnPrev(CHUDEventArgs*);
    void OnNext(CHUDEventArgs*);
    void OnListMaterial(CHUDEventArgs*);
    void OnListCatalyze(CHUDEventArgs*);
    void On2List(CHUDEventArgs*);

    std::int64_t viewed_ = -1;
    PartnerGrowthTexts growth_[kFurnaceSlots];
    int opened_ = 0;
    int materialMode_ = 0;
    bool listMaterials_ = false;
    bool listCatalysts_ = false;
    std::vector<std::int32_t> materials_;
    int materialPage_ = 0;
    int mode_ = 5;
    const CHUDBGStyle* notOpenLook_ = nullptr;
    const CHUDBGStyle* materialLook_ = nullptr;
    const CHUDBGStyle* catalystLook_ = nullptr;
};

// Null while the page does not exist.
extern PnlFellowRefining* g_pPnlFellowRefining;
