// The honour page of the property window ("DlgProperty_PnlHonor.xml"): the character's PvP kill and
// honour counters (today, yesterday, this week, last week with its rank, total kills, usable honour),
// refreshed whenever the server reports the character's glory.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDKeyMsg;
class CHUDLabel;
class CHUDPicture;

namespace engine {
class MessageReader;
}

class DlgProperty_PnlHonor : public CHUDPanel {
public:
    // The counter labels in the honour record's order (the rank among them), then the unfilled ones.
    enum Label : int {
        kTodayKill,
        kTodayHonor,
        kYesterdayKill,
        kYesterdayHonor,
        kThisWeekKill,
        kThisWeekHonor,
        kLastWeekKill,
        kLastWeekHonor,
        kLastWeekRank,
        kAmountKill,
        kHonorUsable,
        kCounterLabels,
    };

    explicit DlgProperty_PnlHonor(CHUDWindow* parent);
    ~DlgProperty_PnlHonor() override;
    DlgProperty_PnlHonor(const DlgProperty_PnlHonor&) = delete;
    DlgProperty_PnlHonor& operator=(const DlgProperty_PnlHonor&) = delete;

    bool OnLayoutLoaded() override;
    // Key 68 shows last week's rank as 0; other key-ups do nothing.
    void OnKeyUp(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void Refresh();
    CHUDLabel* GetLabel(int label) const { return label >= 0 && label < kCounterLabels ? labels_[label] : nullptr; }

private:
    void ShowRank(std::int32_t rank);

    CHUDLabel* labels_[kCounterLabels] = {};
    CHUDLabel* m_pLblTopTitle = nullptr;
    CHUDLabel* m_pLblTitle = nullptr;
    CHUDPicture* m_pPic = nullptr;
};
