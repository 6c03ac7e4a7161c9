// The clan posts ("DlgClan_Possie.xml" on the world screen): who holds each of the five clan posts, and
// for the clan leader a box per post to appoint a member or dismiss the holder after a question. The
// clan page of the sociality window fills it, shows it modally and keeps it supplied with the clan record
// and the server time.
#pragma once

#include <array>
#include <cstdint>

#include "datalayer/ClanRecord.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDComboBox;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDListItem;

class DlgClan_Possie : public CHUDDialog {
public:
    static constexpr int kPostCount = 5;
    static constexpr std::uint32_t kLeaderChangeWait = 86400; // s between two leader changes

    // Becomes the module-wide instance.
    DlgClan_Possie();
    ~DlgClan_Possie() override;
    DlgClan_Possie(const DlgClan_Possie&) = delete;
    DlgClan_Possie& operator=(const DlgClan_Possie&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    // Rebuilds the five lists from the data layer; the boxes are usable when `editable` (the player leads
    // the clan).
    void Fill(bool editable);
    // Decides whether the leader may be changed now (a day after the last change).
    void SetServerTime(std::uint32_t time);
    void SetClanRecord(const ClanRecord& record) { clan_ = record; }

    std::uint32_t GetServerTime() const { return serverTime_; }
    const ClanRecord& GetClanRecord() const { return clan_; }
    bool IsLeaderChangeAllowed() const { return leaderChangeAllowed_; }
    // The box of post 1 to 5, or null.
    CHUDComboBox* GetPostBox(int post) const;

private:
    void OnBoxSelected(CHUDItemEventArgs* args);
    void OnBoxText(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs*);
    void EnableBoxes(bool enabled);
    int PostOfBox(const CHUDWindow* box) const;

    std::array<CHUDComboBox*, kPostCount> m_pCbx{};
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnClose2 = nullptr;
    std::uint32_t serverTime_ = 0;
    bool leaderChangeAllowed_ = true;
    ClanRecord clan_;
    static constexpr std::int64_t kNoEntry = -1;
    // The entry a refused change goes back to once the box has shown the chosen one, by its character
    // id (0: the "none" entry).
    std::array<std::int64_t, kPostCount> revert_{kNoEntry, kNoEntry, kNoEntry, kNoEntry, kNoEntry};
    std::uint64_t fills_ = 0; // fills so far: a change asked about before one puts nothing back
};

// Null while the dialog does not exist.
extern DlgClan_Possie* g_pDlgClan_Possie;
