// The item split dialog ("DlgItemSplit.xml" on the world screen): breaks a piece of equipment up into
// materials, star stones and magic items. The server opens it; the player places the equipment from the
// bag, the dialog shows what the split can yield and costs, and after a confirmation the split intones
// (5 s by default, cancellable) before the request goes out. The server answers with the gained counts
// and a confirmation; the dialog then shows the counts and a score from 0 to 100.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCircularBar;
class CHUDEventArgs;
class CHUDKeyMsg;
class CHUDLabel;
class CHUDProgressBar;
class HUDSlot;
class PnlRollerPicture;
struct SplitRecord;

namespace engine {
class MessageReader;
}

class DlgItemSplit : public CHUDDialog {
public:
    static constexpr int kRows = 3; // materials, star stones, magic items
    static constexpr int kGrid = 9;
    static constexpr int kRule = 1025;
    static constexpr float kDefaultIntonateSeconds = 5.0f;

    // The score of a split: over the records that exist, the gained counts (row by row) weighed against the
    // most each output yields; -1 when the weighed maxima sum to 0.
    static std::int32_t Score(const SplitRecord* const records[kRows], const std::int32_t counts[kGrid]);
    // The free bag slots a split needs: 3 for each of the three records that exists.
    static int NeededFreeSlots(const SplitRecord* const records[kRows]);

    // Becomes the module-wide instance.
    DlgItemSplit();
    ~DlgItemSplit() override;
    DlgItemSplit(const DlgItemSplit&) = delete;
    DlgItemSplit& operator=(const DlgItemSplit&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;

    // The bag's placement (right-click or a drop on location 39, after the bag's lock check): the dialog
    // tests the item and takes a copy of it; ignored while splitting.
    void SplitPlaceItem(std::int32_t bagSlot);
    // Equipment with a split record.
    static bool CanSplitItem(std::int32_t templateId);
    // The split button was clicked: start, or cancel the intonation.
    void Split();

    bool IsSplitting() const { return splitting_; }
    const ItemInstanceRecord& GetItem() const { return item_; }
    // The bag slot of the item shown, -1 without one.
    std::int32_t GetBagIndex() const;
    bool IsSplitEnabled() const;
    std::int32_t GetGainedCount(int i) const { return i >= 0 && i < kGrid ? counts_[i] : 0; }
    HUDSlot* GetItemSlot() const { return m_ui.m_pSlot; }
    HUDSlot* GetResultSlot(int i) const { return i >= 0 && i < kGrid ? results_[i] : nullptr; }
    CHUDLabel* GetCountLabel(int i) const { return i >= 0 && i < kGrid ? countLabels_[i] : nullptr; }
    CHUDLabel* GetSpendLabel() const { return m_ui.m_pLblSpend; }
    CHUDButton* GetSplitButton() const { return m_ui.m_pBtnSplit; }
    CHUDProgressBar* GetIntonateBar() const { return m_ui.m_pPbrIntonate; }
    CHUDCircularBar* GetScoreBar() const { return m_ui.m_pCbrPoint; }
    PnlRollerPicture* GetScoreRoller() const { return m_pPnlRollerPic; }

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

private:
    void RemoveItem();
    void ClearResults();
    void EndIntonation();
    void Records(const SplitRecord* out[kRows]) const;
    void ShowScore();
    void OnSplit(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnItemRightClick(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnSplit = nullptr;
        HUDSlot* m_pSlot = nullptr;
        CHUDLabel* m_pLblSpend = nullptr;
        CHUDProgressBar* m_pPbrIntonate = nullptr;
        CHUDCircularBar* m_pCbrPoint = nullptr;
    } m_ui;
    HUDSlot* results_[kGrid] = {};
    CHUDLabel* countLabels_[kGrid] = {};
    PnlRollerPicture* m_pPnlRollerPic = nullptr;
    float intonateStart_ = 0;
    float intonateSeconds_ = kDefaultIntonateSeconds;
    bool splitting_ = false;
    std::int32_t splitIds_[kRows] = {};
    ItemInstanceRecord item_;
    std::int32_t counts_[kGrid] = {};
    bool loaded_ = false;
};

// Null while the dialog does not exist.
extern DlgItemSplit* g_pDlgItemSplit;
