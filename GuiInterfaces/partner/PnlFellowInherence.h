// The inherence tab of the partner window ("DlgFellow_Inherence.xml"): the worn partner, its 27 talent
// slots in three banks (widgets 0..8 bank A, 9..20 bank B, 21..26 bank C), the buttons that open the next
// slot of a bank, the innate tree in a scrolled area, and the equip button that commits the arrangement.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/TalentChange.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class CHUDPicture;
class CHUDScrollBar;
class CHUDValueEventArgs;
class HUDSlot;
class PnlFellowInnateTree;
struct PartnerRecord;
struct PartnerTemplate;

namespace engine {
class MessageReader;
}

class PnlFellowInherence : public CHUDPanel {
public:
    static constexpr int kSlots = 27;
    static constexpr std::uint32_t kMsgOpenSlot = 656; // INLMSG_C2D_TALENT_OPENSLOT
    static constexpr int kScrollId = 3333;

    explicit PnlFellowInherence(CHUDWindow* parent);
    ~PnlFellowInherence() override;
    PnlFellowInherence(const PnlFellowInherence&) = delete;
    PnlFellowInherence& operator=(const PnlFellowInherence&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The changes the equip button would commit now.
    std::vector<TalentChange> PendingChanges() const;
    // The equip button: refused under the blocking buffs, else the changes go to the data layer.
    void Commit();
    // The open-slot button of a bank (0..2): asks, and on OK sends 656.
    void OpenSlot(int bank);
    void PlaceTalents();

    HUDSlot* GetSlot(int widget) const { return widget >= 0 && widget < kSlots ? slots_[widget] : nullptr; }
    CHUDButton* GetOpenButton(int bank) const { return bank >= 0 && bank < 3 ? open_[bank] : nullptr; }
    PnlFellowInnateTree* GetTree() const { return tree_; }
    CHUDPicture* GetPicture() const { return picture_; }

private:
    static const PartnerRecord* WornRecord();
    static const PartnerTemplate* WornTemplate();
    void ClearPage();
    void FillPage();
    // The partner template's picture background (0 keeps the layout's); a dynamic one is held until replaced.
    void ShowTemplateBackground(std::int32_t style);
    void SlotStates(const PartnerRecord* record, const PartnerTemplate* tmpl);
    void UpdateExercise();
    void ResetScroll();
    void EmptySlots();

    void OnOpenButton(CHUDEventArgs* args);
    void OnEquip(CHUDEventArgs*);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnPartnerRightClick(CHUDEventArgs*);
    void OnScroll(CHUDValueEventArgs* args);

    HUDSlot* slots_[kSlots] = {};
    CHUDButton* open_[3] = {};
    int next_[3] = {0, 9, 21};
    CHUDPicture* picture_ = nullptr;
    const CHUDBGStyle* loadedLook_ = nullptr;
    const CHUDBGStyle* dynamicLook_ = nullptr;
    HUDSlot* partnerSlot_ = nullptr;
    CHUDButton* equip_ = nullptr;
    CHUDLabel* lblPoints_ = nullptr;
    CHUDLabel* lblExercise_ = nullptr;
    CHUDFrame* frame_ = nullptr;
    CHUDScrollBar* scroll_ = nullptr;
    PnlFellowInnateTree* tree_ = nullptr;
};

// Null while the page does not exist.
extern PnlFellowInherence* g_pPnlFellowInherence;
