/*
 * Turns the stand records the server sends into the picture of a contest between two gangs. The
 * constructor subscribes to the data layer, OnMessage decodes a record and hands it to Update, and
 * Update sets the band, names, needle, arrow and crossing animation from it. Much of that work
 * depends on what changed, so the last accepted record is kept in stored_ and replaced only at the
 * end of Update. OnInitDialog has to run first, because the band layout uses the sizes it
 * measures.
 */
#include "GuiInterfaces/pvp/DlgPVPNeedle.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "game/pvp/PvpNeedleRules.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"

DlgPVPNeedle* g_pDlgPVPNeedle = nullptr;

namespace {

// The constructor and the destructor both walk this list, so subscriptions and removals stay
// paired. An id handled in OnMessage but left out here would not be subscribed by this dialog.
constexpr std::uint32_t kDlgPVPNeedleMessages[] = {DlgPVPNeedle::kMsgStandInfo, DlgPVPNeedle::kMsgAction,
                                       DlgPVPNeedle::kMsgPlayerLogout, DlgPVPNeedle::kMsgPlayerLogin};
constexpr const char* kDlgPVPNeedleLogFile = "GuiInterfaces/DlgPVPNeedle";
constexpr const char* kEnemySuccess = "HUD\\Sprite\\PVPSpr\\PVPNeedleEnemySuc.spr";
constexpr const char* kSuccess = "HUD\\Sprite\\PVPSpr\\PVPNeedleSuc.spr";
constexpr const char* kFail = "HUD\\Sprite\\PVPSpr\\PVPNeedleFail.spr";
// The number is the record's arrowStage: stage 2 gives PVPNeedleSelf_2.spr.
constexpr const char* kSelfArrowFormat = "HUD\\Sprite\\PVPSpr\\PVPNeedleSelf_%d.spr";
constexpr const char* kEnemyArrowFormat = "HUD\\Sprite\\PVPSpr\\PVPNeedleEnemy_%d.spr";

// A name from the record is shown; an empty one leaves the label as it is.
void ShowName(CHUDLabel* label, const std::string& utf8) {
    if (!label || utf8.empty()) return;
    label->SetCaption(hints::Wide(utf8));
    label->Show(1);
}

} // namespace

DlgPVPNeedle::DlgPVPNeedle() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPVPNeedle = this;
    for (std::uint32_t id : kDlgPVPNeedleMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPVPNeedle::OnMessage));
}

DlgPVPNeedle::~DlgPVPNeedle() {
    for (std::uint32_t id : kDlgPVPNeedleMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only if it still points here, so destroying an older dialog does not drop a newer
    // one.
    if (g_pDlgPVPNeedle == this) g_pDlgPVPNeedle = nullptr;
}

int DlgPVPNeedle::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_pFrmBackground, "DlgPVPNeedle_Frm_Background", kDlgPVPNeedleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_pFrmG, "DlgPVPNeedle_Frm_G", kDlgPVPNeedleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_pFrmY, "DlgPVPNeedle_Frm_Y", kDlgPVPNeedleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_pFrmR, "DlgPVPNeedle_Frm_R", kDlgPVPNeedleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_pPbr, "DlgPVPNeedle_Pbr", kDlgPVPNeedleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblGangNameL, "DlgPVPNeedle_LblGangNameL", kDlgPVPNeedleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblGangNameR, "DlgPVPNeedle_LblGangNameR", kDlgPVPNeedleLogFile);
    m_pFrmBackground->SetSprite(kEnemySuccess);
    m_pFrmBackground->SetSpriteLoop(0);
    // The dialog's own sprite is the arrow, while the background frame's sprite carries the
    // crossing animation.
    SetSprite("HUD\\Sprite\\PVPSpr\\PVPNeedleSelf_1.spr");
    // Measured before LayoutBand first resizes the frames: widths of 40, 20 and 40 give a total of
    // 100, which later layouts divide up again.
    bandWidth_ = m_pFrmG->GetSize().width + m_pFrmY->GetSize().width + m_pFrmR->GetSize().width;
    barHeight_ = m_pFrmG->GetSize().height;
    return 1;
}

// Gives 0 when there is no object manager or no local player record.
std::int32_t DlgPVPNeedle::LocalGangId() {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    return player ? player->Attr(PlayerRecord::kGangId) : 0;
}

// Returns 1 for the four subscribed ids, even when the payload is absent or refused, and 0 for
// others.
int DlgPVPNeedle::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgStandInfo: {
            if (!reader) return 1;
            std::uint8_t bytes[PvpStandInfo::kBytes] = {};
            // The length is counted in bits, hence the factor 8. Overrun is checked before
            // decoding, so a short message leaves both the display and stored_ untouched.
            reader->TakeData(bytes, PvpStandInfo::kBytes * 8);
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgPVPNeedle: a cut stand record was refused");
                return 1;
            }
            Update(PvpStandInfo::FromBytes(bytes));
            return 1;
        }
        case kMsgAction:
            if (reader && reader->TakeBits(8) == kActionHide) Show(0);
            return 1;
        case kMsgPlayerLogout:
            // Forgotten so that the next session's first record is not compared with this
            // session's position.
            stored_ = PvpStandInfo();
            Show(0);
            return 1;
        case kMsgPlayerLogin: return 1;
        default: return 0;
    }
}

// Compares with stored_, so it must run before Update replaces that record.
void DlgPVPNeedle::LayoutBand(const PvpStandInfo& record) {
    if (record.band == stored_.band || !m_pFrmG || !m_pFrmY || !m_pFrmR) return;
    const PvpNeedleRules::Band band = PvpNeedleRules::LayoutBand(record.band, record.range, bandWidth_);
    const HUD_POSITION green = m_pFrmG->GetPos();
    m_pFrmG->SetSize(HUD_SIZE(band.sideWidth, barHeight_));
    m_pFrmY->SetSize(HUD_SIZE(band.centreWidth, barHeight_));
    m_pFrmY->SetPos(HUD_POSITION(green.x + static_cast<int>(band.centreX), m_pFrmY->GetPos().y));
    m_pFrmR->SetSize(HUD_SIZE(band.sideWidth, barHeight_));
    // Keeps the right edge at green.x + bandWidth_: with green at 10, a total of 100 and sides of
    // 30, red starts at 80 and ends at 110.
    m_pFrmR->SetPos(HUD_POSITION(green.x + bandWidth_ - band.sideWidth, m_pFrmY->GetPos().y));
}

void DlgPVPNeedle::Update(const PvpStandInfo& record) {
    if (record.range <= 0) {
        // The band and the needle divide by the range.
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("DlgPVPNeedle: a stand record with range %d was ignored", record.range).c_str());
        return;
    }
    const PvpStandInfo old = stored_;
    Show(1);
    LayoutBand(record);
    // The needle's scale is symmetric about zero: a range of 50 runs from -50 to 50.
    if (m_pPbr && record.range != old.range) m_pPbr->SetCursorRange(-record.range, record.range, 1);

    const bool sideAIsOwn = record.gangA == LocalGangId();
    std::int32_t shown = record.position;
    if (sideAIsOwn) {
        ShowName(m_pLblGangNameL, record.nameA);
        ShowName(m_pLblGangNameR, record.nameB);
        // Mirrored because the player's gang stands on the left: position 30 is shown at -30.
        // Negating as unsigned avoids signed overflow for the lowest 32-bit value.
        shown = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(record.position));
    } else {
        // Also taken when the player belongs to neither gang; gang B is then on the left.
        ShowName(m_pLblGangNameL, record.nameB);
        ShowName(m_pLblGangNameR, record.nameA);
    }

    // Takes the positions as sent, not the mirrored one, and is told the player's side separately.
    const PvpNeedleRules::Crossing crossing =
        PvpNeedleRules::CrossingOf(old.position, record.position, record.band, sideAIsOwn);
    const char* animation = crossing == PvpNeedleRules::Crossing::EnemySuccess ? kEnemySuccess
                            : crossing == PvpNeedleRules::Crossing::Success    ? kSuccess
                            : crossing == PvpNeedleRules::Crossing::Fail       ? kFail
                                                                                : nullptr;
    if (animation && m_pFrmBackground) {
        m_pFrmBackground->SetSprite(animation);
        m_pFrmBackground->SetSpriteLoop(0); // restarts it, once
        m_pFrmBackground->ShowSprite(1);
    }

    if (m_pPbr) m_pPbr->ShowCursor(record.cursorHidden == 1 ? 0 : 1);

    // Read before the needle moves below, so ArrowOf gets both the place it had and the one it is
    // about to take.
    const std::int32_t cursor = m_pPbr ? m_pPbr->GetCursorProgess() : 0;
    switch (PvpNeedleRules::ArrowOf(record.arrowStage, shown, cursor, record.range)) {
        case PvpNeedleRules::Arrow::Hidden: ShowSprite(0); break;
        case PvpNeedleRules::Arrow::Enemy:
            SetSprite(platform::FormatNarrow(kEnemyArrowFormat, record.arrowStage));
            ShowSprite(1);
            break;
        case PvpNeedleRules::Arrow::Self:
            SetSprite(platform::FormatNarrow(kSelfArrowFormat, record.arrowStage));
            ShowSprite(1);
            break;
        case PvpNeedleRules::Arrow::Unchanged: break;
    }

    if (m_pPbr) m_pPbr->SetCursorProgess(shown);
    // Stored last, since the band, range and crossing steps above need the previous record.
    stored_ = record;
}

// The arrow is painted after the base class's drawing and so lies over it. The early return keeps
// it off the screen while the dialog is hidden.
void DlgPVPNeedle::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    CHUDDialog::Draw(context);
    DrawSprite(context.origin, context.clip);
}
