/*
 * Turns guide messages into calls on learner dialogs, using a map from guide id to dialog as its
 * only index. Init subscribes OnMessage through the data layer; an add message then reaches
 * OnGuideAdded, which finds or creates the dialog, while an update touches only a dialog already
 * in the map. The map holds plain pointers, so a dialog that goes away has to be taken out through
 * Forget before the next message looks it up.
 */
#include "GuiInterfaces/guides/LearnerGuiProxy.h"

#include "GuiInterfaces/guides/DlgLearner.h"
#include "engine/LTMessage.h"
#include "game/screens/CreateScreenDialog.h"
#include "hudlib/HUDInput.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr int kWorldScreen = 2;
// Init and Unsubscribe both walk this table, so the two stay in step when an id is added or
// removed.
constexpr std::uint32_t kLearnerGuiProxyMessages[] = {LearnerGuiProxy::kMsgGuideClear, LearnerGuiProxy::kMsgGuideAdd,
                                       LearnerGuiProxy::kMsgGuideUpdate, LearnerGuiProxy::kMsgPlayerLogin,
                                       LearnerGuiProxy::kMsgPlayerLogout};
} // namespace

LearnerGuiProxy& LearnerGuiProxy_Instance() {
    static LearnerGuiProxy proxy;
    return proxy;
}

LearnerGuiProxy::~LearnerGuiProxy() {
    for (auto& [id, dialog] : dialogs_) dialog->DetachFromProxy();
}

void LearnerGuiProxy::Unsubscribe() {
    for (std::uint32_t id : kLearnerGuiProxyMessages) DataLayer_Instance().Unsubscribe(id, this);
}

int LearnerGuiProxy::Init() {
    // A later HUD starts the chain again: one subscription each.
    Unsubscribe();
    for (std::uint32_t id : kLearnerGuiProxyMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &LearnerGuiProxy::OnMessage));
    initialised_ = true;
    return 1;
}

DlgLearner* LearnerGuiProxy::FindDialog(std::uint32_t guideId) const {
    auto it = dialogs_.find(guideId);
    return it == dialogs_.end() ? nullptr : it->second;
}

// Matches by pointer, not by guide id, so it drops each entry that holds the dialog; erase returns
// the next iterator, which keeps the loop valid.
void LearnerGuiProxy::Forget(DlgLearner* dialog) {
    for (auto it = dialogs_.begin(); it != dialogs_.end();)
        it = it->second == dialog ? dialogs_.erase(it) : std::next(it);
}

void LearnerGuiProxy::OnGuideAdded(std::uint32_t guideId) {
    CHUDDesktop* screen = CHUDInput_Instance().FindScreen(kWorldScreen);
    if (!screen) return;
    DlgLearner* dialog = FindDialog(guideId);
    if (!dialog) dialog = CreateScreenDialog<DlgLearner>("DlgLearner.xml", screen);
    // A failed creation stores nothing, so a later add message for the same guide tries again.
    if (!dialog) return;
    dialog->ShowGuide(guideId);
    // For a dialog found in the map, emplace leaves the existing entry as it is.
    dialogs_.emplace(guideId, dialog);
}

int LearnerGuiProxy::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgGuideAdd: {
            if (!reader) break;
            const std::uint32_t id = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "LearnerGuiProxy")) break;
            OnGuideAdded(id);
            break;
        }
        case kMsgGuideUpdate: {
            if (!reader) break;
            const std::uint32_t id = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "LearnerGuiProxy")) break;
            if (DlgLearner* dialog = FindDialog(id)) dialog->ShowGuide(id);
            break;
        }
        case kMsgPlayerLogout:
            for (auto& [id, dialog] : dialogs_) dialog->Show(0);
            break;
        default:
            break;
    }
    return 1;
}
