/*
 * Turns two server messages into calls on whichever dialogs exist at that moment. OnMessage reads
 * and checks a show message, then hands its type and text to OnShowNpcTalk, which picks the
 * receiver; a close message goes straight to the conversation dialog. No page is kept here, so one
 * whose receiver is absent is dropped.
 */
#include "GuiInterfaces/npc/NpcTalkManager.h"

#include "GuiInterfaces/activities/PnlActivityReward.h"
#include "GuiInterfaces/guides/DlgRankReward.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "engine/LTMessage.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/TakeEngineText.h"

NpcTalkManager& NpcTalkManager_Instance() {
    static NpcTalkManager manager;
    return manager;
}

int NpcTalkManager::Subscribe() {
    DataLayer& bus = DataLayer_Instance();
    bus.Subscribe(kMsgShowTalk, NewDataLayerMessageHandler(this, &NpcTalkManager::OnMessage));
    bus.Subscribe(kMsgCloseTalk, NewDataLayerMessageHandler(this, &NpcTalkManager::OnMessage));
    return 1;
}

int NpcTalkManager::OnMessage(std::uint32_t messageId, engine::MessageReader* message) {
    if (messageId == kMsgShowTalk) {
        if (!message) return 1;
        // The reads must follow the message's layout: 32 bits, the text, the 32-bit type, 64 bits.
        // The first and last values are not used but still have to be taken, so that the check
        // below covers the whole message.
        message->TakeBits(32);
        const std::string text = TakeEngineText(*message);
        const std::int32_t type = static_cast<std::int32_t>(message->TakeBits(32));
        message->TakeBits64(64);
        if (RefuseCutMessage(*message, messageId, "NpcTalkManager")) return 1;
        OnShowNpcTalk(type, text);
        return 1;
    }
    if (messageId == kMsgCloseTalk) {
        if (g_pTalkGuiProxy) g_pTalkGuiProxy->CloseTalk();
        return 1;
    }
    return 0;
}

void NpcTalkManager::OnShowNpcTalk(std::int32_t talkType, const std::string& text) {
    switch (talkType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case kTypeConversation:
        if (text.empty() || !g_pTalkGuiProxy) return;
        // ShowTalk adds a new document without removing the old one, so the panel has to be
        // emptied first.
        g_pTalkGuiProxy->CloseTalk();
        g_pTalkGuiProxy->ShowTalk(talkType, text);
        return;
    case kTypeMissionQuery:
        if (!text.empty() && g_pMissionGuiProxy) g_pMissionGuiProxy->ShowQueryText(text);
        return;
    case kTypeRankReward:
        // Unlike the conversation and query types, an empty text is passed on here.
        if (g_pDlgRankReward) g_pDlgRankReward->ShowPage(text);
        return;
    case kTypeActivityReward:
        if (PnlActivityReward* page = PnlActivityReward::Instance()) page->ShowTalkMarkup(text);
        return;
    default:
        return;
    }
}
