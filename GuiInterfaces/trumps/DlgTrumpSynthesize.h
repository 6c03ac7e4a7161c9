// The trump synthesis window ("DlgTrumpSynthesize.xml", opened and closed by the server): the tabs of the
// synthesis kinds, the list of the player's trumps four to a page, and the synthesis pages. Its pages reach
// it through g_pDlgTrumpSynthesize to mark the trumps they hold and to lock the window while a synthesis
// is under way.
#pragma once

#include <cstdint>
#include <vector>

#include "game/trumps/TrumpSynthesisList.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDRadioButton;
class HUDTrumpItem;
class PanelTrumpInnateSynthesize;
class PanelTrumpSpellSynthesize;
class PnlTrumpAvatarSynthesize;

namespace engine {
class MessageReader;
}

class DlgTrumpSynthesize : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgShow = 411;        // INLMSG_TAKE_TRUMP_ITEM_SHOW
    static constexpr std::uint32_t kMsgItemUpdate = 258;  // INLMSG_ITEM_INSTANCE_UPDATE
    static constexpr std::uint32_t kMsgTrumpUpdate = 417; // INLMSG_TRUMP_INFO_UPDATE
    static constexpr std::uint32_t kMsgGotoMap = 43;      // INLMSG_NOTIFY_GOTO_MAP
    static constexpr std::uint32_t kMsgLogout = 4;        // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint64_t kGuiControlId = 0x80000;
    static constexpr std::int32_t kRule = 1007;
    static constexpr int kRows = 4;

    // Becomes the module-wide instance.
    DlgTrumpSynthesize();
    ~DlgTrumpSynthesize() override;
    DlgTrumpSynthesize(const DlgTrumpSynthesize&) = delete;
    DlgTrumpSynthesize& operator=(const DlgTrumpSynthesize&) = delete;

    // Before the layout's children: the pages.
    int OnCreate() override;
    // After them: the controls and the messages.
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void RebuildTrumpList();
    void ShowListPage();
    void UpdateListKinds();
    void RefreshTrumpList();
    void MarkTrumpUsed(int bagSlot);
    void MarkTrumpUnused(int bagSlot);
    void SetBusy(bool busy);
    bool IsBusy() const { return busy_; }
    // Drops the pending-unequip key of the pages.
    void ForgetPendingUnequips();

    int GetKind() const { return kind_; }
    int GetListPage() const { return page_; }
    const std::vector<trumpsynth::TrumpListEntry>& GetList() const { return list_; }
    HUDTrumpItem* GetRow(int i) const { return i >= 0 && i < kRows ? m_ui.m_pTpiTrump[i] : nullptr; }
    PanelTrumpInnateSynthesize* GetInnatePage() const { return m_pPanelInnate; }
    PanelTrumpSpellSynthesize* GetSpellPage() const { return m_pPanelSpell; }
    PnlTrumpAvatarSynthesize* GetAvatarPage() const { return m_pPnlAvatar; }

    void OnTab(CHUDEventArgs* args);
    void OnPageUp(CHUDEventArgs* args);
    void OnPageDown(CHUDEventArgs* args);
    void OnHelp(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);

private:
    void UpdatePageButtons();
    void ResetPages();
    void ReloadPages();
    void ShowPages(bool innate, bool spell, bool avatar);

    struct Controls {
        CHUDRadioButton* m_pRadInnate = nullptr;
        CHUDRadioButton* m_pRadSpell = nullptr;
        CHUDRadioButton* m_pRadAvatar = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnPageUp = nullptr;
        CHUDButton* m_pBtnPageDown = nullptr;
        HUDTrumpItem* m_pTpiTrump[kRows] = {};
    } m_ui;
    PanelTrumpInnateSynthesize* m_pPanelInnate = nullptr;
    PanelTrumpSpellSynthesize* m_pPanelSpell = nullptr;
    PnlTrumpAvatarSynthesize* m_pPnlAvatar = nullptr;
    std::vector<trumpsynth::TrumpListEntry> list_;
    int page_ = 0;
    int kind_ = 0;
    bool busy_ = false;
    bool subscribed_ = false;
};

// Null while the dialog does not exist.
extern DlgTrumpSynthesize* g_pDlgTrumpSynthesize;
