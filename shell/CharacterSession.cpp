#include "shell/CharacterSession.h"

#include "hudlib/HUDSession.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

int CharacterSession::Subscribe() {
    for (const std::uint32_t id :
         {kMsgPlayerLogin, kMsgPlayerLogout, kMsgReturnToCharacterSelection, kMsgReturnToLogin, kMsgGangLeave})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &CharacterSession::OnMessage),
                                       DataLayer::Turn::Last);
    return 1;
}

int CharacterSession::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case kMsgPlayerLogin:
            // A login the data layer did not take begins nothing.
            if (!RefuseCutIntake(messageId, "CharacterSession")) HUDSession::Begin();
            return 1;
        case kMsgPlayerLogout:
            HUDSession::End("logout");
            return 1;
        case kMsgReturnToCharacterSelection:
            HUDSession::End("back to the character selection");
            return 1;
        case kMsgReturnToLogin:
            HUDSession::End("back to the login");
            return 1;
        case kMsgGangLeave:
            // The gang's windows (marked so) close, and what was asked from them or from the gang's page ends
            // after the frame; the gang's page itself shows a player without a gang in its own handler.
            HUDSession::LeaveGroup("the gang was left", kGangWindowMark);
            return 1;
        default:
            return 0;
    }
}

CharacterSession& CharacterSession_Instance() {
    static CharacterSession session;
    return session;
}
