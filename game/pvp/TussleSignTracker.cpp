/*
 * Keeps a list of tussle members from server messages and sends requests for the side signs over
 * them. The constructor subscribes to five messages that all arrive in OnMessage: entering sets
 * the enabled flag, leaving or logging out clears it together with the list, a member state
 * updates the list and sends the signs again, and an added world object gets the sign of its
 * listed member. Find is the lookup behind the team and hostility questions.
 */
#include "game/pvp/TussleSignTracker.h"

#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "platform/Log.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

TussleSignTracker* g_pTussleSignTracker = nullptr;

TussleSignTracker* TussleSignTracker_Instance() {
    return g_pTussleSignTracker;
}

namespace {

constexpr std::uint32_t kMessages[] = {TussleSignTracker::kMsgExit, TussleSignTracker::kMsgPlayerLogout,
                                       TussleSignTracker::kMsgEnter, TussleSignTracker::kMsgMemberState,
                                       TussleSignTracker::kMsgWorldObjectAdd};
constexpr std::uint32_t kGangKeyedKind = 4; // objects keyed by CServerObjectMgr::GetCharacterGangId

} // namespace

TussleSignTracker::TussleSignTracker() {
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &TussleSignTracker::OnMessage));
}

// The handlers hold this object's pointer, so each subscription of the constructor has to be
// undone here.
TussleSignTracker::~TussleSignTracker() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
}

int TussleSignTracker::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgEnter: enabled = true; break;
        case kMsgExit:
        case kMsgPlayerLogout:
            enabled = false;
            members_.clear();
            break;
        // Stored even while disabled, so states that arrive before the enter notice are not lost.
        case kMsgMemberState:
            if (reader) OnMemberState(*reader);
            break;
        case kMsgWorldObjectAdd:
            if (reader && enabled) OnObjectAdd(*reader);
            break;
        default: return 0;
    }
    // 1 means the id is one of the five, even when the message was then ignored.
    return 1;
}

const TussleMemberEntry* TussleSignTracker::Find(std::uint32_t id) const {
    for (const TussleMemberEntry& e : members_)
        if (e.idLow == id && e.idHigh == 0) return &e;
    return nullptr;
}

void TussleSignTracker::SetSign(std::uint32_t characterId, std::int32_t team, std::int32_t state) {
    TussleMemberEntry entry;
    entry.idLow = characterId;
    entry.team = team;
    entry.state = state;
    for (TussleMemberEntry& e : members_)
        if (e.idLow == characterId && e.idHigh == 0) {
            e = entry;
            return;
        }
    members_.push_back(entry);
}

std::int32_t TussleSignTracker::LocalTeam() const {
    const std::uint32_t local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    const TussleMemberEntry* own = Find(local);
    return own ? own->team : -1;
}

bool TussleSignTracker::IsHostile(std::uint32_t characterId) const {
    if (!enabled) return false;
    const TussleMemberEntry* e = Find(characterId);
    // With the local player on team 1, a member of team 2 is hostile in state 2 but not in state
    // 1.
    return e && e->state == TussleMemberEntry::kFighting && e->team != LocalTeam();
}

void TussleSignTracker::OnMemberState(engine::MessageReader& reader) {
    std::uint8_t bytes[TussleMemberEntry::kBytes] = {};
    reader.TakeData(bytes, TussleMemberEntry::kBytes * 8);
    if (reader.Overrun()) {
        // A cut entry would store a member with id 0.
        platform::LogLine("message 718: member entry cut short; ignored");
        return;
    }
    const TussleMemberEntry entry = TussleMemberEntry::FromBytes(bytes);
    // An update that matches no stored member (a non-zero high half never matches) is a new member.
    bool replaced = false;
    for (TussleMemberEntry& e : members_)
        if (e.idLow == entry.idLow && e.idHigh == 0) {
            e = entry;
            replaced = true;
            break;
        }
    if (!replaced) members_.push_back(entry);

    const std::uint32_t local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    const TussleMemberEntry* own = Find(local);
    if (!own) return; // kept until the player's own entry tells the sides apart
    const std::int32_t team = own->team;
    // Signs go out for the whole list, since the player's own entry may just have changed
    // everyone's side. Only the team counts here: own team 1 against team 2 sends hostile even in
    // state 0.
    for (const TussleMemberEntry& e : members_) SendSign(e.idLow, e.team != team);
}

void TussleSignTracker::OnObjectAdd(engine::MessageReader& reader) {
    // The fields are taken in message order; the object in the middle is read only to reach the
    // kind behind it.
    const std::uint64_t objectId = reader.TakeBits64(64);
    reader.TakeObject();
    const std::uint32_t kind = reader.TakeBits(32);
    // Nothing read above may be used before this test, as a cut message gives no reliable id or
    // kind.
    if (RefuseCutMessage(reader, kMsgWorldObjectAdd, "TussleSignTracker")) return;
    std::uint32_t id = static_cast<std::uint32_t>(objectId);
    if (kind == kGangKeyedKind) id = g_pServerObjectMgr ? g_pServerObjectMgr->GetCharacterGangId(objectId) : 0;
    // An id of 0 stands for no character, and objects that are not listed members get no sign.
    if (id == 0 || !Find(id)) return;
    SendSign(id, IsHostile(id));
}

void TussleSignTracker::SendSign(std::uint32_t id, bool hostile) {
    MessageWriterHolder message = NewGameMessage(6, kMsgPlaySign);
    if (!message) return;
    message->PutBits(id, 32);
    message->PutBits(hostile ? 1 : 0, 1);
    SendToServer(message, 1);
}
