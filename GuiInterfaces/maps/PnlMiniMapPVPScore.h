// The camps' score box on the big map ("DlgBigMap_PVPInfo.xml"): the scores of the contest the player's
// line and map take part in.
#pragma once

#include <cstdint>

#include "game/pvp/ContestScores.h"
#include "hudlib/HUDPanel.h"

class CHUDLabel;
struct PlayerRecord;

namespace engine {
class MessageReader;
}

class PnlMiniMapPVPScore : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgScore = 276; // INLMSG_GS2C_PVP_CONTEST_SCORE

    explicit PnlMiniMapPVPScore(CHUDWindow* parent);
    ~PnlMiniMapPVPScore() override;
    PnlMiniMapPVPScore(const PnlMiniMapPVPScore&) = delete;
    PnlMiniMapPVPScore& operator=(const PnlMiniMapPVPScore&) = delete;

    bool OnLayoutLoaded() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Shown exactly when there are scores under the player's key.
    void Update();
    // The big map's refresh when it opens: the same as Update.
    void Refresh() { Update(); }
    // Attribute 43 (the map) when its rest modulo 1000000 is above 1000, else that rest + attribute 42 (the
    // line) x 1000000; 0 without a player record.
    static std::int32_t ScoreKey(const PlayerRecord* player);

    const ContestScoreRows& GetScoreRows() const { return scores_; }

private:
    struct Controls {
        CHUDWindow* m_pFrm = nullptr;
        CHUDWindow* m_pPicBG = nullptr;
        CHUDLabel* m_pLbl = nullptr;
        CHUDWindow* m_pPicCamp_0 = nullptr;
        CHUDWindow* m_pPicCamp_1 = nullptr;
        CHUDWindow* m_pPicCamp_2 = nullptr;
    };

    Controls m_ui;
    ContestScoreRows scores_;
};

// Null while the panel does not exist.
extern PnlMiniMapPVPScore* g_pPnlMiniMapPVPScore;
