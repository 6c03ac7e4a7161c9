// The tussle (arena) page of the property window ("DlgProperty_PanelTussle.xml"): the character's
// tussle level, its experience towards the next level as text and bar, and the match record.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDFrame;
class CHUDLabel;
class CHUDPicture;
class CHUDProgressBar;

namespace engine {
class MessageReader;
}

// A view with no tussle state of its own: its only data is the set of control pointers, and the
// values are read again from the player record on each message.
class PnlPropTussle : public CHUDPanel {
public:
    explicit PnlPropTussle(CHUDWindow* parent);
    ~PnlPropTussle() override;
    // Subscriptions are tied to the object's address, so a copy would have none of its own yet
    // unsubscribe on destruction.
    PnlPropTussle(const PnlPropTussle&) = delete;
    PnlPropTussle& operator=(const PnlPropTussle&) = delete;

    bool OnLayoutLoaded() override;
    // Returns 1 for the ids it subscribes to and 0 for others; reader is unused.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void ShowLevel(std::int32_t level);
    // Nothing changes without the level's template.
    void ShowExperience(std::int32_t level, std::int32_t experience);
    // Takes the total, not the losses, as its second argument.
    void ShowRecord(std::int32_t wins, std::int32_t total);

    // The getters return null until OnLayoutLoaded has bound the controls.
    CHUDLabel* GetExpLabel() const { return m_ui.m_pLblExp; }
    CHUDLabel* GetLevelLabel() const { return m_ui.m_pLblLevel; }
    CHUDProgressBar* GetExpBar() const { return m_ui.m_pPbr; }
    CHUDLabel* GetWinsLabel() const { return m_ui.m_pLblW; }
    CHUDLabel* GetLossesLabel() const { return m_ui.m_pLblL; }
    CHUDLabel* GetTotalLabel() const { return m_ui.m_pLblA; }
    CHUDLabel* GetWinRateLabel() const { return m_ui.m_pLblWO; }

private:
    // The null defaults matter: ShowLevel and ShowExperience test their pointers and do nothing
    // before binding.
    struct Controls {
        CHUDFrame* m_pFrm = nullptr;
        CHUDFrame* m_pFrm1 = nullptr;
        CHUDLabel* m_pLblExp = nullptr;
        CHUDPicture* m_pPic = nullptr;
        CHUDProgressBar* m_pPbr = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDFrame* m_pFrm2 = nullptr;
        CHUDLabel* m_pLblInformation = nullptr;
        CHUDLabel* m_pLblWin = nullptr;
        CHUDLabel* m_pLblLost = nullptr;
        CHUDLabel* m_pLblAll = nullptr;
        CHUDLabel* m_pLblWinodds = nullptr;
        CHUDLabel* m_pLblW = nullptr;
        CHUDLabel* m_pLblL = nullptr;
        CHUDLabel* m_pLblA = nullptr;
        CHUDLabel* m_pLblWO = nullptr;
    } m_ui;
};
