/*
 * Fills and shows a small hint about the player whose id is handed to SetTarget. A change of id
 * leads to Fill, which looks the player's record up in the server object manager and writes it
 * into the controls bound by OnInitDialog, so those must be bound before an id arrives. The id 0
 * and the logout message both hide the hint. The logout subscription lasts as long as the object.
 */
#include "GuiInterfaces/players/DlgPlayerHint.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/utlFormat.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"

DlgPlayerHint* g_pDlgPlayerHint = nullptr;

namespace {

constexpr const char* kDlgPlayerHintFile = "GuiInterfaces/DlgPlayerHint";
constexpr int kNameColor = 1250;
constexpr int kNameColorPk = 1251;
constexpr int kNameColorMarked = 1252;
constexpr std::int32_t kPkHostile = 500;
constexpr std::int32_t kMarkedBit = 2;

} // namespace

DlgPlayerHint::DlgPlayerHint() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPlayerHint = this;
    DataLayer_Instance().Subscribe(kMsgLogout, NewDataLayerMessageHandler(this, &DlgPlayerHint::OnMessage));
}

// The handler is bound to this object, so it has to be unsubscribed before the object goes. The
// global is cleared only if it still points here, which leaves a newer instance registered.
DlgPlayerHint::~DlgPlayerHint() {
    DataLayer_Instance().Unsubscribe(kMsgLogout, this);
    if (g_pDlgPlayerHint == this) g_pDlgPlayerHint = nullptr;
}

int DlgPlayerHint::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicProfessionBG, "DlgPlayerHint_PicProfessionBG", kDlgPlayerHintFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicProfession, "DlgPlayerHint_PicProfession", kDlgPlayerHintFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblLevel, "DlgPlayerHint_LblLevel", kDlgPlayerHintFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgPlayerHint_Frm", kDlgPlayerHintFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicPVP, "DlgPlayerHint_PicPVP", kDlgPlayerHintFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblName, "DlgPlayerHint_LblName", kDlgPlayerHintFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblAttack, "DlgPlayerHint_LblAttack", kDlgPlayerHintFile);
    return 1;
}

int DlgPlayerHint::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgLogout) return 0;
    Show(0);
    return 1;
}

void DlgPlayerHint::SetTarget(std::uint64_t playerId) {
    // Called on every mouse move, so an unchanged id stops here and the record is not looked up
    // and formatted again.
    if (playerId == target_) return;
    target_ = playerId;
    if (playerId == 0) {
        Show(0);
        return;
    }
    Fill();
    Show(1);
}

void DlgPlayerHint::Fill() {
    const PlayerRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetUnitRecord(target_) : nullptr;
    if (!record || !m_ui.m_pLblName) return;
    CHUDRes& res = CHUDRes_Instance();
    std::wstring name;
    StringToWide(record->name, name, true);
    m_ui.m_pLblName->SetCaption(name);
    int color = kNameColor;
    // The marked bit is tested first and wins over the PK value: with the bit set and a value of
    // 700 the name gets 1252. Without the bit, 500 gives 1251 and 499 gives 1250.
    if (record->Attr(PlayerRecord::kStateFlags) & kMarkedBit)
        color = kNameColorMarked;
    else if (record->Attr(PlayerRecord::kSin) >= kPkHostile)
        color = kNameColorPk;
    m_ui.m_pLblName->SetColorStyle(res.GetColorStyle(color));

    std::wstring level;
    m_ui.m_pLblLevel->SetCaption(FormatTextW(level, GetHUDString("IDS_DLG_PLAYERHINT_LEVEL"), record->Level()));
    const std::int32_t picture = GetProfessionPictureMiniId(record->Attr(PlayerRecord::kProfession));
    if (picture > 0) m_ui.m_pPicProfession->SetBGStyle(res.GetBGStyle(picture));
    // The mark is shown or hidden on each fill, because the same control still carries the state
    // of the player shown before.
    if (record->Attr(PlayerRecord::kPvpMarker) == 1) {
        m_ui.m_pPicPVP->SetBGStyle(res.GetBGStyle(kPvpBGStyle));
        m_ui.m_pPicPVP->Show(1);
    } else {
        m_ui.m_pPicPVP->Show(0);
    }
    CHUDString attack;
    m_ui.m_pLblAttack->SetCaption(FormatHUDStringInt(attack, "IDS_DLGPLAYERHINT_ATTACK", record->Attr(178)));
}
