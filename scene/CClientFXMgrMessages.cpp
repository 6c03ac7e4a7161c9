// The client effect messages of the world effects manager: create on an object (100), at a place (101),
// stop (102), create and stop on model nodes (103, 104).
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ILTModelClient.h"
#include "scene/CClientFXMgr.h"
#include "shell/EngineInterfaces.h"

namespace {

// Copies the 32 raw bits into a float instead of converting the integer, so 0x3F800000 comes out
// as 1.0 and not as 1065353216.0.
float TakeFloat(engine::MessageReader* message) {
    const std::uint32_t bits = message->TakeBits(32);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Separate statements fix the reading order as x, y, z. As arguments of one function call the
// three reads could run in any order and swap the components.
engine::LTVector TakeVector(engine::MessageReader* message) {
    engine::LTVector v;
    v.x = TakeFloat(message);
    v.y = TakeFloat(message);
    v.z = TakeFloat(message);
    return v;
}

engine::LTRotation TakeRotation(engine::MessageReader* message) {
    engine::LTRotation r;
    r.x = TakeFloat(message);
    r.y = TakeFloat(message);
    r.z = TakeFloat(message);
    r.w = TakeFloat(message);
    return r;
}

// Reads a text field into a zeroed buffer and cuts it at the first zero byte, or at size - 1
// characters if there is none: a 256 field gives at most 255. The size must be at least 1, since
// size - 1 would wrap at zero.
std::string TakeText(engine::MessageReader* message, std::size_t size) {
    std::string buffer(size, '\0');
    message->TakeText(&buffer[0], size);
    buffer.resize(strnlen(buffer.c_str(), size - 1));
    return buffer;
}

// Gives 0 for a null object or while the common interface is not there, so callers testing a bit
// then see it as clear.
std::uint32_t Flags2(engine::HOBJECT object) {
    std::uint32_t flags = 0;
    if (object && g_pLTCommon) g_pLTCommon->QueryObjectFlags(object, 2, &flags);
    return flags;
}

// The node names of the object's model; empty when the count cannot be had.
std::vector<std::string> NodeNames(engine::HOBJECT object) {
    std::vector<std::string> names;
    std::uint32_t count = 0;
    if (!object || !g_pLTModelClient || g_pLTModelClient->GetNodeCount(object, &count) != engine::LT_OK) return names;
    for (std::uint32_t i = 0; i < count; ++i) {
        char name[32] = {};
        // A node whose name cannot be had still gets an empty entry. Skipping it would shift the
        // later names, and form 101 uses the position in this list as the node index.
        if (g_pLTModelClient->GetNodeName(object, i, name, sizeof name) != engine::LT_OK) name[0] = 0;
        names.emplace_back(name);
    }
    return names;
}

} // namespace

// The form number is the first 8 bits; the reader is then left at the first field of that form.
void CClientFXMgr::HandleFxMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (!message) return;
    HandleFxForm(message->TakeBits(8), object, message);
}

// Each form takes its fields in the order they were sent, so a field has to be read even where its
// value ends up unused, or the ones after it are misread. Only form 100 works on the object passed
// in; the others take theirs from the message.
void CClientFXMgr::HandleFxForm(std::uint32_t form, engine::HOBJECT object, engine::MessageReader* message) {
    if (!message) return;
    engine::ILTClient* client = g_pLTClient;
    // Leaves both outputs as they were when there is no client or object, so callers set their
    // fallback values first.
    auto placeOf = [client](engine::HOBJECT o, engine::LTVector& p, engine::LTRotation& r) {
        if (client && o) {
            client->QueryObjectPosition(o, &p);
            client->QueryObjectRotation(o, &r);
        }
    };
    switch (form) {
        case 100: {
            if (!object) return;
            const std::string name = TakeText(message, 256);
            const std::uint32_t flags = message->TakeBits(32);
            ClientFXCreateRecord record(name.c_str(), flags, engine::LTVector(), engine::LTRotation());
            record.hasTarget = message->TakeBits(8) != 0;
            if (record.hasTarget) {
                record.target = message->TakeObject();
                record.targetPosition = TakeVector(message);
            }
            placeOf(object, record.position, record.rotation);
            record.parent = object;
            // Without bit 0x200 on the object the effect is created but not started, unless the
            // message carries the keep-started flag.
            const bool startNow = (Flags2(object) & 0x200) || (flags & ClientFXCreateRecord::kKeepStarted);
            const bool looping = flags & ClientFXCreateRecord::kLoop;
            if (looping) {
                // One loop per name and object. The empty suffix must match the one given to
                // AddLoopFx below, or a repeated message would not find the running loop.
                if (FindLoopFx(name.c_str(), object, "")) {
                    if (client) client->ConsolePrint(("FindLoopFx duplicate name = " + name).c_str());
                    return;
                }
            } else if (!(flags & ClientFXCreateRecord::kCameraRelative) &&
                       DistanceSquaredToCamera(record.position) > maxDistanceSquared_) {
                return;
            }
            ClientFXInstance* instance = CreateFx(record, startNow);
            if (instance && looping) AddLoopFx(instance, name.c_str(), "");
            return;
        }
        case 101: {
            const std::string name = TakeText(message, 256);
            const std::uint32_t flags = message->TakeBits(32);
            const engine::LTVector position = TakeVector(message);
            const engine::LTRotation rotation = TakeRotation(message);
            ClientFXCreateRecord record(name.c_str(), flags, position, rotation);
            const bool hasParent = message->TakeBits(1) != 0;
            record.parent = message->TakeObject();
            record.hasTarget = message->TakeBits(8) != 0;
            if (record.hasTarget) {
                record.target = message->TakeObject();
                record.targetPosition = TakeVector(message);
            }
            const bool hasNode = message->TakeBits(8) != 0;
            std::string node;
            std::uint32_t value1 = 0, value2 = 0;
            if (hasNode) {
                node = TakeText(message, 80);
                value1 = message->TakeBits(32);
                value2 = message->TakeBits(32);
            }
            // The sender had a parent but no object came out of the message, so the effect is
            // dropped rather than played at the bare position.
            if (hasParent && !record.parent) return;
            const bool looping = flags & ClientFXCreateRecord::kLoop;
            if (looping) {
                if (FindLoopFx(name.c_str(), record.parent, hasNode ? node.c_str() : "")) return;
            } else if (!(flags & ClientFXCreateRecord::kCameraRelative)) {
                // The distance is measured from the parent where there is one; the message's
                // position is the fallback that placeOf leaves untouched.
                engine::LTVector where = record.position;
                engine::LTRotation unused;
                if (record.parent) placeOf(record.parent, where, unused);
                if (DistanceSquaredToCamera(where) > maxDistanceSquared_) return;
            }
            if (!hasNode) {
                ClientFXInstance* instance = CreateFx(record, true);
                if (instance && looping) AddLoopFx(instance, name.c_str(), "");
                return;
            }
            const std::vector<std::string> names = NodeNames(record.parent);
            for (std::uint32_t i = 0; i < names.size(); ++i) {
                float info[12] = {};
                if (!g_pLTModelClient || g_pLTModelClient->GetNodeInfo(record.parent, i, info) != engine::LT_OK)
                    continue;
                if (info[9] != 5.0f && info[9] != 6.0f) continue;
                std::string upper = names[i];
                for (char& c : upper)
                    if (c >= 'a' && c <= 'z') c = char(c - 32);
                // Only the model's name was put in capitals, so the message text has to arrive in
                // capitals: HEAD matches a node called Bip_Head, while Head matches nothing. An
                // empty text matches every node that passed the test above.
                if (upper.find(node) == std::string::npos) continue;
                // The instance keeps the node values with the node's name.
                std::snprintf(record.nodeName, sizeof record.nodeName, "%s", names[i].c_str());
                record.nodeValue1 = value1;
                record.nodeValue2 = value2;
                record.flags |= ClientFXCreateRecord::kLoop;
                ClientFXInstance* instance = CreateFx(record, true);
                // The first failure ends the whole message: instances already made for earlier
                // nodes stay, later nodes get none.
                if (!instance) return;
                // Filed under the message's node text, not the node's own name, so several nodes
                // can share one entry name. The duplicate test above and the stop in form 102 look
                // up the same text.
                if (instance->looping) AddLoopFx(instance, name.c_str(), node.c_str());
            }
            return;
        }
        case 102: {
            const std::string name = TakeText(message, 256);
            const engine::HOBJECT target = message->TakeObject();
            std::string node;
            if (message->TakeBits(8) != 0) node = TakeText(message, 80);
            const bool leaveBehind = message->TakeBits(32) != 0;
            // Loops are looked up with the node text, which is empty if none was sent; the second
            // call then stops by name with an empty suffix.
            StopLoopFx(name.c_str(), target, node.c_str(), leaveBehind);
            StopFxByName(name.c_str(), target, "", leaveBehind);
            return;
        }
        case 103: {
            const engine::HOBJECT target = message->TakeObject();
            const std::string name = TakeText(message, 256);
            const std::string node = TakeText(message, 256);
            ClientFXCreateRecord record(name.c_str(), ClientFXCreateRecord::kLoop | ClientFXCreateRecord::kNodeForm,
                                        engine::LTVector(), engine::LTRotation());
            placeOf(target, record.position, record.rotation);
            record.parent = target;
            bool startNow = true;
            // A target without bit 0x200 gets its instances unstarted and without the node-form
            // flag. A null target keeps startNow true, but has no node names, so nothing is
            // created.
            if (target && !(Flags2(target) & 0x200)) {
                startNow = false;
                record.flags &= ~ClientFXCreateRecord::kNodeForm;
            }
            for (const std::string& nodeName : NodeNames(target)) {
                if (nodeName.find(node) == std::string::npos) continue;
                // Here the loop is filed under the node's full name, unlike form 101. With the
                // text Hand, L_Hand and R_Hand each get their own loop, and a repeated message
                // fills in only the nodes that lack one. The match is case-sensitive.
                if (FindLoopFx(name.c_str(), target, nodeName.c_str())) continue;
                ClientFXInstance* instance = CreateFx(record, startNow);
                if (instance) AddLoopFx(instance, name.c_str(), nodeName.c_str());
            }
            return;
        }
        case 104: {
            const engine::HOBJECT target = message->TakeObject();
            const std::string name = TakeText(message, 256);
            const std::string node = TakeText(message, 256);
            // Picks nodes by the same case-sensitive match as form 103 and passes each full name
            // as the suffix. If the model's nodes cannot be listed, nothing is stopped.
            for (const std::string& nodeName : NodeNames(target))
                if (nodeName.find(node) != std::string::npos)
                    StopFxByName(name.c_str(), target, nodeName.c_str(), false);
            return;
        }
        // Unknown forms are ignored, with the rest of their fields left unread.
        default:
            return;
    }
}
