// The placard page of the guide book ("DlgGuide_Placard.xml"): the game bulletin the server sends, and
// in an embedded browser the version-information page of the chosen game server.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDBrowser;
class CHUDLabel;
class CHUDScrollBar;
class RichDocument;

namespace engine {
class MessageReader;
}

class PnlPlacard : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgBulletin = 312; // INLMSG_GAME_BULLETIN_NOTIFY
    static constexpr std::size_t kBulletinBytes = 4096;

    explicit PnlPlacard(CHUDWindow* parent);
    ~PnlPlacard() override;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The browser goes to "VerInfoUrl?sid=<the selected server>"; nothing without a selected server.
    void LoadVersionPage();

    RichDocument* GetBulletin() const { return m_ui.m_pRichInfo; }
    CHUDBrowser* GetBrowser() const { return m_ui.m_pWidget; }
    CHUDScrollBar* GetScrollBar() const { return scrollBar_; }

    // The bulletin as read from the message: at most kBulletinBytes bytes, cut on a character boundary.
    static std::string ReadBulletin(engine::MessageReader& reader);

private:
    struct Controls {
        CHUDLabel* m_pLblTitle = nullptr;
        RichDocument* m_pRichInfo = nullptr;
        CHUDBrowser* m_pWidget = nullptr;
    } m_ui;
    CHUDScrollBar* scrollBar_ = nullptr;
};
