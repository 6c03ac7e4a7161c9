/*
 * Turns a create record into kinds of items, then recycles those items around the local player for
 * as long as the effect lives. Init makes every model object or particle up front and lists it as
 * hidden; Update moves item indexes between the hidden and visible lists and creates nothing in
 * the engine. ItemAccess hides the difference between the two sorts of item from both. An Init
 * that fails halfway leaves what it has made in the kinds, where the destructor finds and deletes
 * it.
 */
#include "scene/sfx/SprinklesFX.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ObjectCreateRecord.h"
#include "platform/Format.h"
#include "scene/QuatMath.h"
#include "services/system/RandomNumbers.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr std::size_t kFileNameLength = 256;
constexpr std::size_t kSkinNameLength = 128;

// What an item is moved, coloured, shown and hidden through: a model object or a particle of the
// kind's particle system.
struct ItemAccess {
    engine::ILTClient* client;
    // Held by reference, so an accessor must not outlive its kind; Init and Update build one per
    // kind on the stack.
    SprinklesFX::Kind& kind;

    // Models answer in world coordinates, sprites relative to their particle system, so a caller
    // that compares a sprite with the player must add the system's position first.
    engine::LTVector Position(const SprinklesFX::Item& item) const {
        engine::LTVector p;
        if (kind.isModel) {
            if (item.object) client->QueryObjectPosition(item.object, &p);
        } else if (item.particle) {
            p = item.particle->position;
        }
        return p;
    }
    void SetPosition(SprinklesFX::Item& item, const engine::LTVector& p) const {
        if (kind.isModel) {
            if (item.object) client->MoveObjectTo(item.object, p, 0);
        } else if (item.particle) {
            item.particle->position = p;
        }
    }
    // The engine sets a model's colour and alpha in one call, so the current tint is read first
    // and its colour handed back unchanged. SetColour does the reverse and keeps the alpha.
    void SetAlpha(SprinklesFX::Item& item, float alpha) const {
        if (kind.isModel) {
            if (!item.object) return;
            float r = 1, g = 1, b = 1, a = 1;
            client->QueryObjectTint(item.object, &r, &g, &b, &a);
            client->ChangeObjectTint(item.object, r, g, b, alpha);
        } else if (item.particle) {
            item.particle->alpha = alpha;
        }
    }
    void SetColour(SprinklesFX::Item& item, const engine::LTVector& colour) const {
        if (kind.isModel) {
            if (!item.object) return;
            float r = 1, g = 1, b = 1, a = 1;
            client->QueryObjectTint(item.object, &r, &g, &b, &a);
            // Colours are kept on a 0 to 255 scale, which particles take directly, while model
            // tints run from 0 to 1: a component of 51 becomes 0.2.
            client->ChangeObjectTint(item.object, colour.x / 255.0f, colour.y / 255.0f, colour.z / 255.0f, a);
        } else if (item.particle) {
            item.particle->colour = colour;
        }
    }
    void Show(SprinklesFX::Item& item) const {
        // Sprites need nothing here: they are hidden by zero alpha, and the visible pass of the
        // same Update gives them their new alpha.
        if (kind.isModel && item.object && g_pLTCommon) g_pLTCommon->ChangeObjectFlags(item.object, 0, 1, 1);
    }
    void Hide(SprinklesFX::Item& item) const {
        if (kind.isModel) {
            if (item.object && g_pLTCommon) g_pLTCommon->ChangeObjectFlags(item.object, 0, 0, 1);
        } else if (item.particle) {
            item.particle->alpha = 0.0f;
        }
    }
};

// The limit counts a terminating zero, so a limit of 256 keeps at most 255 characters. A null text
// gives an empty string.
std::string Bounded(const char* text, std::size_t limit) {
    std::string s = text ? text : "";
    if (s.size() > limit - 1) s.resize(limit - 1);
    return s;
}

} // namespace

SprinklesFX::~SprinklesFX() {
    engine::ILTClient* client = m_pClientDE;
    for (Kind& kind : kinds_) {
        if (client && kind.isModel && kind.items) {
            // Runs over all kind slots, used or not; an item whose object could not be made has a
            // null handle and is skipped.
            for (std::uint32_t i = 0; i < kind.itemCount; ++i)
                if (kind.items[i].object) client->DeleteClientObject(kind.items[i].object);
        }
        // The items of a sprite kind point at particles of the system, so they are dropped before
        // the system is deleted.
        kind.items.reset();
        if (client && kind.system) client->DeleteClientObject(kind.system);
        kind.system = engine::kNullObject;
    }
}

bool SprinklesFX::InitFromMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (!message) return false;
    m_hServerObject = object;
    SprinklesCreateRecord record;
    record.hServerObj = object;
    record.Read(message);
    const bool ok = Init(record);
    // Init has copied the file and skin names into strings of the kind by now, so the record's
    // string handles can be released whether it succeeded or not.
    record.ReleaseStrings(g_pLTClient);
    return ok;
}

bool SprinklesFX::Init(const SprinklesCreateRecord& cs) {
    m_hServerObject = cs.hServerObj;
    // A client already stored by CreateObject is preferred; an effect initialised before that uses
    // the global one and keeps it for Update and the destructor.
    engine::ILTClient* client = m_pClientDE ? m_pClientDE : g_pLTClient;
    if (!client) return false;
    m_pClientDE = client;
    std::uint32_t width = 0, height = 0;
    client->QuerySurfaceSize(client->GetScreenSurface(), &width, &height);
    // The sprite size is divided by the screen width further down, so a zero width must stop here.
    if (width < 1) return false;
    engine::LTVector position;
    if (m_hServerObject) client->QueryObjectPosition(m_hServerObject, &position);
    // Eight kinds or more never travel with their records.
    if (cs.typeCount >= kMaxKinds) {
        client->ConsolePrint(
            platform::FormatNarrow("SprinklesFX::Init, too many FX types (%d)", static_cast<int>(cs.typeCount)).c_str());
        return false;
    }
    kindCount_ = cs.typeCount;
    for (std::uint32_t k = 0; k < kindCount_; ++k) {
        const SprinkleTypeRecord& type = cs.types[k];
        Kind& kind = kinds_[k];
        kind.fileName = Bounded(client->EngineStringText(type.hFileName), kFileNameLength);
        kind.skinName = Bounded(client->EngineStringText(type.hSkinName), kSkinNameLength);
        kind.spinLimits = type.spinLimits;
        kind.spawnRadius = type.spawnRadius;
        kind.driftSpeed = type.driftSpeed;
        kind.colour1 = type.colour1;
        kind.colour2 = type.colour2;
        std::string upper = kind.fileName;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which plain char can hold. Upper case makes the extension test below
        // ignore case.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        kind.isModel = upper.find(".LTB") != std::string::npos;

        engine::ObjectCreateRecord record;
        // One record serves all the models of a kind. It has no position set, since each model is
        // moved to its place when it is first shown.
        if (kind.isModel) {
            record.objectType = 1;
            record.flags = 1 | 0x200;
            engine::ObjectCreateRecord::SetName(record.fileNames[0], kind.fileName.c_str());
            engine::ObjectCreateRecord::SetName(record.textureNames[0], kind.skinName.c_str());
        } else {
            record.objectType = 6;
            record.flags = 1 | 0x80;
            record.position = position;
            kind.system = client->SpawnClientObject(record);
            // Such a kind keeps a null item array and a count of zero, so Update passes over it
            // while the other kinds still work.
            if (!kind.system) continue;
            client->SetupParticleSystem(kind.system, kind.fileName.c_str(), 0.0f, 8,
                                        type.spriteSize / static_cast<float>(width));
        }
        // A count from the message that cannot be had fails the effect, not the process.
        if (type.itemCount > kMaxItemsPerKind) {
            client->ConsolePrint(platform::FormatNarrow("SprinklesFX::Init, too many items (%u)", type.itemCount).c_str());
            return false;
        }
        kind.items.reset(new (std::nothrow) Item[type.itemCount]);
        if (!kind.items && type.itemCount) return false;
        // Set only once the array exists, because the destructor and Update trust this count when
        // they index the items.
        kind.itemCount = type.itemCount;
        // An item index is in exactly one of the two lists between updates, so neither normally
        // outgrows the item count.
        kind.hidden.reserve(kind.itemCount);
        kind.visible.reserve(kind.itemCount);
        const ItemAccess access{client, kind};
        for (std::uint32_t i = 0; i < kind.itemCount; ++i) {
            Item& item = kind.items[i];
            kind.hidden.push_back(i);
            if (kind.isModel) {
                item.object = client->SpawnClientObject(record);
            } else {
                item.particle = client->AddParticle(kind.system, {}, {}, {255.0f, 255.0f, 255.0f}, 0.0f);
            }
            access.Hide(item);
        }
    }
    return true;
}

// Builds the matrix that turns by c about z, then by a about x, then by b about y, for column
// vectors, and converts it to a quaternion. Three zero angles give the identity.
engine::LTRotation SprinklesFX::RotationFromAngles(float a, float b, float c) {
    const float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
                cc = std::cos(c);
    const float m[3][4] = {{sb * sa * sc + cb * cc, sb * sa * cc - cb * sc, sb * ca, 0.0f},
                           {ca * sc, ca * cc, -sa, 0.0f},
                           {cb * sa * sc - sb * cc, cb * sa * cc + sb * sc, cb * ca, 0.0f}};
    engine::LTRotation q;
    MatrixToQuat(q, m);
    return q;
}

// Works in two passes per kind: the first may bring hidden items back near the player, the second
// moves the visible ones and hides those that drifted out. An item brought back in the first pass
// already drifts and gets its fade in the second.
bool SprinklesFX::Update() {
    if (m_bWantRemove) return false;
    engine::ILTClient* client = m_pClientDE;
    if (!client) return true;
    const engine::HOBJECT player = client->GetLocalPlayerObject();
    if (!player) return true;
    engine::LTVector p;
    client->QueryObjectPosition(player, &p);
    const float dt = client->GetFrameDuration();

    for (std::uint32_t k = 0; k < kindCount_; ++k) {
        Kind& kind = kinds_[k];
        if (!kind.items || kind.itemCount == 0) continue;
        const ItemAccess access{client, kind};
        engine::LTVector systemPos;
        // Read once per kind, since both passes need it to convert between world and system
        // coordinates.
        if (!kind.isModel && kind.system) client->QueryObjectPosition(kind.system, &systemPos);
        const float r = kind.spawnRadius, v = kind.driftSpeed;

        std::vector<std::uint32_t> stillHidden;
        stillHidden.reserve(kind.hidden.size());
        for (std::uint32_t index : kind.hidden) {
            // A draw of 2 or less keeps the item hidden until the next update, so items that
            // vanish together do not all come back in the same frame.
            if (RandomInt(0, 10) <= 2) {
                stillHidden.push_back(index);
                continue;
            }
            Item& item = kind.items[index];
            kind.visible.push_back(index);
            // Each axis is drawn separately, so the place lies in a cube of half-side r. Its
            // corners are about 1.73 r from the player, and an item placed beyond r is hidden
            // again by the second pass.
            engine::LTVector at{p.x + RandomFloat(-r, r), p.y + RandomFloat(-r, r), p.z + RandomFloat(-r, r)};
            if (!kind.isModel) at = {at.x - systemPos.x, at.y - systemPos.y, at.z - systemPos.z};
            access.SetPosition(item, at);
            access.Show(item);
            item.velocity = {RandomFloat(-v, v), RandomFloat(-v, v), RandomFloat(-v, v)};
            for (float& angle : item.angles) angle = RandomFloat(0.0f, kTwoPi);
            item.spins[0] = RandomFloat(-kind.spinLimits.x, kind.spinLimits.x);
            item.spins[1] = RandomFloat(-kind.spinLimits.y, kind.spinLimits.y);
            item.spins[2] = RandomFloat(-kind.spinLimits.z, kind.spinLimits.z);
            // One factor is used for all three components, so the result lies on the straight line
            // between the two colours: 0.5 gives their midpoint, never an unrelated mixture.
            const float f = RandomFloat(0.0f, 1.0f);
            access.SetColour(item, {kind.colour1.x + (kind.colour2.x - kind.colour1.x) * f,
                                    kind.colour1.y + (kind.colour2.y - kind.colour1.y) * f,
                                    kind.colour1.z + (kind.colour2.z - kind.colour1.z) * f});
        }
        // Done before the second pass, which appends the items it hides to this list; swapping
        // later would lose them.
        kind.hidden.swap(stillHidden);

        std::vector<std::uint32_t> stillVisible;
        stillVisible.reserve(kind.visible.size());
        for (std::uint32_t index : kind.visible) {
            Item& item = kind.items[index];
            engine::LTVector at = access.Position(item);
            // Velocity is in units per second, so the path does not depend on the frame rate: 20
            // units per second over 0.05 s moves the item 1 unit.
            at = {at.x + item.velocity.x * dt, at.y + item.velocity.y * dt, at.z + item.velocity.z * dt};
            access.SetPosition(item, at);
            if (kind.isModel) {
                // Spins are in radians per second. Only models turn; the angles of a sprite are
                // drawn at respawn but not advanced.
                for (int i = 0; i < 3; ++i) item.angles[i] += item.spins[i] * dt;
                if (item.object)
                    client->TurnObjectTo(item.object, RotationFromAngles(item.angles[0], item.angles[1], item.angles[2]));
            } else {
                // Back to world coordinates for the distance test; the stored particle position
                // stays relative.
                at = {at.x + systemPos.x, at.y + systemPos.y, at.z + systemPos.z};
            }
            const float dx = at.x - p.x, dy = at.y - p.y, dz = at.z - p.z;
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            // Without a spawn radius nothing can stay in range.
            const float fade = r > 0.0f ? 1.0f - distance / r : -1.0f;
            // With r = 400, an item 100 units away gets alpha 0.75; at exactly 400 it gets 0 and
            // still counts as visible, and beyond that it is hidden.
            if (fade < 0.0f) {
                access.Hide(item);
                // Goes to the list for the next update, so an item is not hidden and respawned
                // within one pass.
                kind.hidden.push_back(index);
            } else {
                access.SetAlpha(item, fade);
                stillVisible.push_back(index);
            }
        }
        kind.visible.swap(stillVisible);
    }
    return true;
}
