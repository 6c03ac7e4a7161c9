// The dialog read from "DlgBulletin.xml" on the world screen: a one-line ticker across the top of the
// screen that scrolls the bulletins one after another.
#pragma once

#include <cstdint>
#include <deque>

#include "GuiInterfaces/screens/BulletinRepeatTimers.h"
#include "hudlib/HUDDialog.h"

class CHUDTicker;
struct BulletinRecord;

namespace engine {
class MessageReader;
}

class DlgBulletin : public CHUDDialog {
public:
    static constexpr std::int32_t kBulletinKind = 0;

    // Becomes the module-wide instance and subscribes its game messages.
    DlgBulletin();
    ~DlgBulletin() override;

    int OnInitDialog() override;
    // The ticker takes the dialog's size.
    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;

    // 1 for its three ids.
    int HandleGameMessage(std::uint32_t messageId, engine::MessageReader* reader);

    CHUDTicker* GetTicker() const { return ticker_; }
    std::int32_t GetShownId() const { return shownId_; }
    const std::deque<std::int32_t>& GetQueue() const { return queue_; }
    const BulletinRepeatTimers& GetRepeatTimers() const { return timers_; }

private:
    void PlaceBar();
    void Refresh();
    // The standing bulletin, else the first queued one that still exists, else the one-off bulletin.
    const BulletinRecord* ChooseNext();
    void ShowBulletin(const BulletinRecord& record);
    void OnTickerRestart(CHUDEventArgs* args);
    void OnRepeatTimer(std::int32_t bulletinId);

    CHUDTicker* ticker_ = nullptr;
    std::int32_t shownId_ = -1;
    std::deque<std::int32_t> queue_;
    BulletinRepeatTimers timers_;
};

// Null while the dialog does not exist.
extern DlgBulletin* g_pDlgBulletin;
