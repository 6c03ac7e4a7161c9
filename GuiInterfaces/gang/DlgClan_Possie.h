// The clan post dialog read from "DlgClan_Possie.xml" on the world screen. For now it keeps what the
// clan page hands it: whether it may edit, the server time and the clan record.
#pragma once

#include <cstdint>

#include "datalayer/ClanRecord.h"
#include "hudlib/HUDDialog.h"

class DlgClan_Possie : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgClan_Possie();
    ~DlgClan_Possie() override;
    DlgClan_Possie(const DlgClan_Possie&) = delete;
    DlgClan_Possie& operator=(const DlgClan_Possie&) = delete;

    void Fill(bool editable) { editable_ = editable; }
    void SetServerTime(std::uint32_t time) { serverTime_ = time; }
    void SetClanRecord(const ClanRecord& record) { clan_ = record; }

    bool IsEditable() const { return editable_; }
    std::uint32_t GetServerTime() const { return serverTime_; }
    const ClanRecord& GetClanRecord() const { return clan_; }

private:
    bool editable_ = false;
    std::uint32_t serverTime_ = 0;
    ClanRecord clan_;
};

// Null while the dialog does not exist.
extern DlgClan_Possie* g_pDlgClan_Possie;
