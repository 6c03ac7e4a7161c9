/*
 * Fills two separate parts of the page: a browser with the version page of the selected server,
 * and a text pane with the bulletin the server sends. The browser is loaded again each time the
 * panel is shown, while the bulletin changes only when its message arrives. The subscription
 * starts in the constructor, so OnMessage ignores a bulletin that comes before the layout has
 * bound the text pane.
 */
#include "GuiInterfaces/guides/PnlPlacard.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "engine/LTMessage.h"
#include "game/guides/GuidePageScroll.h"
#include "game/hints/HintText.h"
#include "game/login/ServerListEntry.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDLabel.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/MainWindow.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr const char* kPnlPlacardLogFile = "PnlPlacard";
constexpr int kScrollWidth = 20;
constexpr int kScrollStep = 10;
} // namespace

PnlPlacard::PnlPlacard(CHUDWindow* parent) : CHUDPanel(parent) {
    DataLayer_Instance().Subscribe(kMsgBulletin, NewDataLayerMessageHandler(this, &PnlPlacard::OnMessage));
}

PnlPlacard::~PnlPlacard() {
    DataLayer_Instance().Unsubscribe(kMsgBulletin, this);
}

bool PnlPlacard::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTitle, "DlgGuide_Placard_LblTitle", kPnlPlacardLogFile);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pRichInfo, "DlgGuide_Placard_RblInfo", kPnlPlacardLogFile);
    scrollBar_ = AttachGuideScrollBar(this, m_ui.m_pRichInfo, kScrollWidth);
    ZOR_BIND_PANEL_CONTROL(CHUDBrowser, m_ui.m_pWidget, "DlgGuide_Placard_PicInfo", kPnlPlacardLogFile);
    return true;
}

void PnlPlacard::OnShow() {
    CHUDPanel::OnShow();
    LoadVersionPage();
}

void PnlPlacard::LoadVersionPage() {
    ServerListEntry server;
    // Without a selected server there is no id for the address, so the browser keeps what it had.
    if (!m_ui.m_pWidget || !g_pDlgServerList || !g_pDlgServerList->GetSelectedServer(server)) return;
    std::string address;
    GetPropDynamic().GetString("VerInfoUrl", address);
    // The server id goes on as the query: id 7 adds "?sid=7".
    address += platform::FormatNarrow("?sid=%d", server.id);
    m_ui.m_pWidget->Attach(reinterpret_cast<std::intptr_t>(GetMainWindow()));
    m_ui.m_pWidget->Navigate(hints::Wide(address));
}

std::string PnlPlacard::ReadBulletin(engine::MessageReader& reader) {
    char buffer[kBulletinBytes + 1] = {};
    std::size_t length = reader.TakeText(buffer, sizeof buffer);
    // Only a full buffer can mean a cut text; a shorter one is returned whole.
    if (length == kBulletinBytes) {
        // The text may have been cut inside a character: drop the character's partial bytes.
        std::size_t start = length;
        while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xC0) == 0x80) --start;
        if (start > 0) {
            const unsigned char lead = static_cast<unsigned char>(buffer[start - 1]);
            const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // Suppose the text ends in E4 B8: the loop steps back over B8, the lead E4 needs 3
            // bytes and only 2 are there, so both are dropped. With E4 B8 AD all 3 are present and
            // the length stays.
            if (length - (start - 1) < need) length = start - 1;
        }
    }
    return std::string(buffer, length);
}

int PnlPlacard::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId != kMsgBulletin || !reader || !m_ui.m_pRichInfo) return 1;
    // Read into a local string first, so the old bulletin is cleared only once the new one has
    // passed the check.
    const std::string text = ReadBulletin(*reader);
    // A bulletin cut before its text's end would blank the page the last one filled.
    if (RefuseCutMessage(*reader, messageId, "PnlPlacard")) return 1;
    m_ui.m_pRichInfo->Clear();
    m_ui.m_pRichInfo->AppendMarkup(RichMarkup_Open(1) + text + RichMarkup_Close(1));
    ResetGuideScrollBar(scrollBar_, m_ui.m_pRichInfo, kScrollStep);
    return 1;
}
