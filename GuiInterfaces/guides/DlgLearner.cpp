/*
 * Presents one teaching guide and lets the player claim its reward or jump to its page. ShowGuide
 * does the main work: it looks up the progress entry and the template, fills the texts, sets up
 * the claim button and reports the guide as shown. OnReward and OnToGuide then act on the guideId_
 * it stored last, so they depend on an earlier successful ShowGuide. The destructor tells the
 * learner proxy that the dialog is gone, unless it was detached before.
 */
#include "GuiInterfaces/guides/DlgLearner.h"

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/guides/LearnerGuiProxy.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideTemplate.h"
#include "engine/LTMessage.h"
#include "game/guides/GuideDetailText.h"
#include "game/guides/GuideRules.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {
constexpr const char* kRewardSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_101.spr";
constexpr const char* kCheckSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_100.spr";

template <class T>
bool Find(DlgLearner* dialog, T*& out, const char* name) {
    // Gives null both for a name that is not found and for a window of another type; OnInitDialog
    // then stops with 0 and the controls after it stay null.
    out = dynamic_cast<T*>(dialog->FindWindowByName(name));
    return out != nullptr;
}

// Any non-zero value counts, negative ones included. Prize rows are numbered from 1 to 4, and an
// item id or a count alone is enough.
bool HasRewardField(const GuideTemplate& t) {
    for (std::int32_t v : {t.gold, t.goldTicket, t.silver, t.silverTicket, t.experience, t.title, t.honour,
                           t.reputationId, t.reputationAmount})
        if (v != 0) return true;
    for (int row = 1; row <= 4; ++row)
        if (t.PrizeItemId(row) != 0 || t.PrizeCount(row) != 0) return true;
    return false;
}

void RestartSprite(CHUDWindow* window, bool show) {
    if (!window) return;
    window->ShowSprite(show ? 1 : 0);
    // The time is reset even when the sprite is being hidden, so its next showing starts from the
    // beginning.
    if (CHUDSprite* sprite = window->GetSprite()) sprite->ResetTime();
}
} // namespace

DlgLearner::DlgLearner() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgLearner::~DlgLearner() {
    // After DetachFromProxy the proxy may already be destroyed, so it must not be touched here.
    if (attached_) LearnerGuiProxy_Instance().Forget(this);
}

void DlgLearner::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

int DlgLearner::OnInitDialog() {
    if (!Find(this, m_ui.m_pBtnClose, "DlgLearner_BtnClose")) return 0;
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgLearner::OnClose);
    if (!Find(this, m_ui.m_pBtnHelp, "DlgLearner_BtnHelp")) return 0;
    if (!Find(this, m_ui.m_pFrm, "DlgLearner_Frm")) return 0;
    if (!Find(this, m_ui.m_pFrm1, "DlgLearner_Frm1")) return 0;
    if (!Find(this, m_ui.m_pBtnReward, "DlgLearner_BtnReward")) return 0;
    m_ui.m_pBtnReward->BindNativeEvent(this, HUDEvent::Click, &DlgLearner::OnReward);
    m_ui.m_pBtnReward->SetSprite(kRewardSprite);
    // Hidden until ShowGuide finds the guide finished. This sprite loops, whereas the check mark
    // below plays only once.
    m_ui.m_pBtnReward->ShowSprite(0);
    m_ui.m_pBtnReward->SetSpriteLoop(1);
    if (!Find(this, m_ui.m_pBtn2Guild, "DlgLearner_Btn2Guild")) return 0;
    m_ui.m_pBtn2Guild->BindNativeEvent(this, HUDEvent::Click, &DlgLearner::OnToGuide);
    if (!Find(this, m_ui.m_pLblTitle, "DlgLearner_LblTitle")) return 0;
    if (!Find(this, m_ui.m_pRblIofo, "DlgLearner_RblIofo")) return 0;
    if (!Find(this, m_ui.m_pRblCheckPoint, "DlgLearner_RblCheckPoint")) return 0;
    m_ui.m_pRblCheckPoint->SetSprite(kCheckSprite);
    m_ui.m_pRblCheckPoint->ShowSprite(0);
    m_ui.m_pRblCheckPoint->SetSpriteLoop(0);
    return 1;
}

void DlgLearner::ShowGuide(std::uint32_t guideId) {
    if (!g_pGuideManage || !g_pDataTemplate) return;
    const GuideProgressEntry* entry = g_pGuideManage->GetGuideProgress(guideId);
    // No progress entry means there is nothing to present: the claim button is disabled and the
    // dialog closes, while guideId_ keeps its old value.
    if (!entry) {
        if (m_ui.m_pBtnReward) {
            m_ui.m_pBtnReward->Enable(0);
            m_ui.m_pBtnReward->SetCaption(GetHUDString("IDS_DLG_GUIDELEVEL_BTNGETPRIZE"));
        }
        Show(0);
        return;
    }
    const GuideTemplate* t = FindGuideTemplate(guideId);
    // Only templates of kind 0 are presented. Leaving before guideId_ is set keeps the buttons
    // working on the guide already on display.
    if (!t || t->kind != 0) return;
    guideId_ = guideId;
    const bool finished = entry->finished == 1;
    if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(hints::Wide(t->name));
    if (m_ui.m_pRblIofo) {
        m_ui.m_pRblIofo->Clear();
        m_ui.m_pRblIofo->AppendMarkup(BuildGuideDescriptionText(t));
    }
    if (m_ui.m_pRblCheckPoint) {
        m_ui.m_pRblCheckPoint->Clear();
        m_ui.m_pRblCheckPoint->AppendMarkup(BuildGuideCheckPointText(t, entry->checkPoints, 1, 1));
        // The progress array counts from 0, so entry 0 is the check point that CheckPointText
        // knows as number 1.
        RestartSprite(m_ui.m_pRblCheckPoint, entry->checkPoints[0] == 1);
    }
    if (m_ui.m_pBtnReward) {
        // With a reward the button is enabled even before the guide is finished; only the caption
        // and the running sprite differ, and OnReward answers an early click.
        if (HasRewardField(*t)) {
            m_ui.m_pBtnReward->Enable(1);
            m_ui.m_pBtnReward->SetCaption(
                GetHUDString(finished ? "IDS_DLG_GUIDELEVEL_BTNGETPRIZE" : "IDS_DLG_GUIDE_REWARD_BT"));
            RestartSprite(m_ui.m_pBtnReward, finished);
        } else {
            m_ui.m_pBtnReward->Enable(0);
            m_ui.m_pBtnReward->SetCaption(GetHUDString("IDS_DLG_GUIDELEVEL_BTNGETPRIZE"));
        }
    }
    const std::int32_t operated = entry->operated; // read before the report marks it
    g_pGuideManage->MarkGuideOperated(guideId, CGuideManage::kOperationShown, 0);
    // Only a guide not yet operated opens the dialog. For one already marked 1, the call just
    // refreshes the contents and leaves the visibility alone.
    if (operated != 1) Show(1);
}

void DlgLearner::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgLearner::OnReward(CHUDEventArgs*) {
    if (!g_pGuideManage) return;
    const GuideProgressEntry* entry = g_pGuideManage->GetGuideProgress(guideId_);
    const GuideTemplate* t = FindGuideTemplate(guideId_);
    if (!entry || !t) return;
    // A guide without any reward is reported at once, finished or not; one with a reward must be
    // finished first, otherwise the player is shown the text of its first check point.
    if (!HasRewardField(*t) || entry->finished == 1) {
        g_pGuideManage->MarkGuideOperated(guideId_, CGuideManage::kOperationClaimPrize, 0);
        return;
    }
    PromptService_Instance().ShowErrorMessage(kErrorNotFinished, t->CheckPointText(1).c_str());
}

void DlgLearner::OnToGuide(CHUDEventArgs*) {
    MessageWriterHolder message = NewGameMessage(7, kMsgShowLevel);
    if (!message) return;
    // Two 32-bit fields follow the id: a zero, then the guide id. The message is looped back to
    // this client and not sent to the server, so its local reader must take them in this order.
    message->PutBits(0, 32);
    message->PutBits(guideId_, 32);
    LoopBackToClient(message, 1);
}
