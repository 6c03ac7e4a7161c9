/*
 * Turns a guide label's anchor kind and text into a point on the screen. ResolveLabelAnchor
 * chooses by kind, finds the window, slot, item or world object, and passes it to a centre
 * calculation or to the camera projection; the talk and mission track proxies give their points
 * themselves. A lookup that fails here yields GuideLabelOffscreenPoint instead of an error. No
 * result is kept, so each call follows the current windows, bag and camera. The mall case also
 * binds the label's click conditions.
 */
#include "GuiInterfaces/guides/GuideLabelAnchors.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/character/DlgPlayerBuff.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/mail/DlgMailViewer.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/partner/PnlFellowInnateTree.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CShortcutSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideLabelTemplate.h"
#include "engine/EffectShader.h"
#include "engine/ILTClient.h"
#include "engine/ILTModelClient.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/screens/ControlPath.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "scene/CameraMgr.h"
#include "scene/MatrixMath.h"
#include "scene/PlayerMgr.h"
#include "scene/QuatMath.h"
#include "scene/WorldObjectMgr.h"
#include "shell/EngineInterfaces.h"

namespace {

using namespace guide_anchor;

// Two numberings meet here: 0 and 2 are compared with ShortcutEntry::kind, while 3 and 5 are the
// kinds written in the label text. A text of kind 3 therefore searches entries of kind 0.
constexpr std::int32_t kShortcutSpell = 0;
constexpr std::int32_t kShortcutAction = 2;
constexpr int kShortcutKindSpell = 3;
constexpr int kShortcutKindAction = 5;
constexpr std::size_t kShortcutPieceLimit = 64;

// The decimal number a text starts with (0 for none), as the label data writes its numbers.
std::int32_t Number(const char* text) {
    // Reading stops at the first character that is not part of the number: "12abc" gives 12 and
    // "abc" gives 0, so callers cannot tell an unreadable text from a written 0.
    return text ? static_cast<std::int32_t>(std::strtol(text, nullptr, 10)) : 0;
}

// The windows a control path names, the dialog first; empty when the path fails.
std::vector<CHUDWindow*> WalkPath(const char* text, bool dialogOnly) {
    std::vector<CHUDWindow*> walk;
    if (!text) return walk;
    const std::string path(text);
    const std::size_t first = path.find('&');
    if (first == std::string::npos) return walk;
    const std::size_t second = path.find('&', first + 1);
    // This position counts from the start of the text, so anything before the first '&' uses up
    // part of the limit.
    if (second != std::string::npos && (second < 2 || second > kMaxSegment)) return walk;
    std::vector<std::string> segments;
    // Text before the first '&' is dropped. "&DlgA&Btn" has its separators at 0 and 5 and splits
    // into "DlgA" and "Btn"; a trailing '&' adds an empty segment, which the check below rejects.
    for (std::size_t at = first; at != std::string::npos;) {
        const std::size_t next = path.find('&', at + 1);
        segments.push_back(path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    // All segments are checked before any lookup, even when only the dialog is wanted, so a bad
    // later segment also makes FindPathDialog fail.
    for (const std::string& segment : segments)
        if (segment.empty() || segment.size() > kMaxSegment) return walk;
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(GuideLabelSystem::kWorldScreenId);
    CHUDWindow* window = world ? world->FindDialog(segments[0].c_str()) : nullptr;
    if (!window) return walk;
    walk.push_back(window);
    if (dialogOnly) return walk;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        auto* container = dynamic_cast<CHUDContainer*>(window);
        window = container ? container->FindChildByName(segments[i]) : nullptr;
        // Returning an empty walk instead of the part found so far keeps FindControlByPath from
        // handing out a parent in place of the missing control.
        if (!window) return {};
        walk.push_back(window);
    }
    return walk;
}

// A window's screen position plus half its size; off-screen for a missing or hidden one.
HUD_POSITION ScreenCentre(CHUDWindow* window) {
    if (!window || !window->IsVisible()) return GuideLabelOffscreenPoint;
    const HUD_POSITION p = window->GetScreenPos();
    const HUD_SIZE size = window->GetSize();
    return HUD_POSITION(p.x + size.width / 2, p.y + size.height / 2);
}

float Distance(const engine::LTVector& a, const engine::LTVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The local player's position; false without a player object.
bool PlayerPosition(engine::LTVector& out) {
    if (!g_pLTClient || !g_pLTClient->GetLocalPlayerObject()) return false;
    PlayerMgr_Instance().GetPosition(out);
    return true;
}

HUD_POSITION SlotCentreIn(CHUDWindow* dialog, CHUDWindow* slot) {
    return GetControlCentre(dialog, slot);
}

} // namespace

bool guide_anchor::KeepsDirection(std::int32_t anchorKind) {
    return anchorKind == kObjectByName || anchorKind == kObjectByNumber || anchorKind == kTalkLink ||
           anchorKind == kTalkElement || anchorKind == kNearestDrop;
}

CHUDWindow* FindControlByPath(const char* text) {
    const std::vector<CHUDWindow*> walk = WalkPath(text, false);
    return walk.empty() ? nullptr : walk.back();
}

int IsControlPathVisible(const char* text) {
    const std::vector<CHUDWindow*> walk = WalkPath(text, false);
    if (walk.empty()) return 0;
    // A control that is itself visible still counts as hidden when any window above it on the path
    // is hidden.
    for (CHUDWindow* window : walk)
        if (!window->IsVisible()) return 0;
    return walk.back()->IsVisible() ? 1 : 0;
}

CHUDWindow* FindPathDialog(const char* text) {
    const std::vector<CHUDWindow*> walk = WalkPath(text, true);
    return walk.empty() ? nullptr : walk.front();
}

CHUDWindow* FindMallControl(const char* text) {
    if (!text || !g_pMallGuiProxy) return nullptr;
    const std::string reference(text);
    // The split is at the last '&', so the name may contain others: "A&B&1205" means control "A&B"
    // of goods 1205. A text with nothing after its last '&' finds nothing.
    const std::size_t last = reference.rfind('&');
    if (last == std::string::npos || last + 1 >= reference.size()) return nullptr;
    const std::int32_t goodsId = Number(reference.c_str() + last + 1);
    const std::string name = reference.substr(0, last);
    return g_pMallGuiProxy->FindCellControl(goodsId, name.c_str());
}

HUD_POSITION GetControlCentre(CHUDWindow* dialog, CHUDWindow* control) {
    if (!dialog || !control || !control->IsVisible()) return GuideLabelOffscreenPoint;
    HUD_POSITION sum = control->GetPos();
    // Adds up the parents' positions as far as the dialog, which is included. A control at (10,
    // 20), sized 32 by 32, in a panel at (5, 40) of a dialog at (100, 200) sums to (115, 260) and
    // has its centre at (131, 276). Windows above the dialog are neither added nor checked for
    // visibility.
    for (CHUDWindow* window = control->GetParent(); window; window = window->GetParent()) {
        if (!window->IsVisible()) return GuideLabelOffscreenPoint;
        sum.x += window->GetPos().x;
        sum.y += window->GetPos().y;
        if (window == dialog) break;
    }
    const HUD_SIZE size = control->GetSize();
    return HUD_POSITION(sum.x + size.width / 2, sum.y + size.height / 2);
}

HUD_POSITION ProjectToScreen(const engine::LTVector& point) {
    const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    if (!camera || !g_pLTClient) return GuideLabelOffscreenPoint;
    engine::LTVector position;
    engine::LTRotation rotation;
    if (g_pLTClient->QueryObjectPosition(camera, &position) != engine::LT_OK) return GuideLabelOffscreenPoint;
    // A failed rotation query falls back to the default rotation, while without a position the
    // projection gives up.
    if (g_pLTClient->QueryObjectRotation(camera, &rotation) != engine::LT_OK) rotation = engine::LTRotation();
    engine::LTMatrix m;
    QuatToMatrix(rotation, m.m);
    // Rotation plus the position in the fourth column forms the camera-to-world matrix. Its
    // inverse carries the world point into camera space, where c[2] is the depth in front of the
    // camera.
    m.m[0][3] = position.x;
    m.m[1][3] = position.y;
    m.m[2][3] = position.z;
    m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
    m.m[3][3] = 1.0f;
    if (!Matrix4x4Invert(m)) return GuideLabelOffscreenPoint;
    const float v[4] = {point.x, point.y, point.z, 1.0f};
    float c[3] = {};
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4; ++k) c[row] += m.m[row][k] * v[k];
    // Dividing by a negative depth would mirror a point behind the camera onto the visible screen.
    if (c[2] < 0.0f) return GuideLabelOffscreenPoint;
    float fovX = 0.0f, fovY = 0.0f;
    if (g_pLTClient->QueryCameraFov(camera, &fovX, &fovY) != engine::LT_OK) return GuideLabelOffscreenPoint;
    const float tanX = std::tan(fovX / 2.0f), tanY = std::tan(fovY / 2.0f);
    // Nothing to divide by at the camera's own plane or without a field of view.
    if (c[2] == 0.0f || tanX == 0.0f || tanY == 0.0f) return GuideLabelOffscreenPoint;
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    // The division gives -1 to 1 across the view, which is then scaled to pixels; y is turned
    // round because screen rows count downwards. With both tangents 1, a point at x 5, y 5 and
    // depth 10 on a 1024 by 768 screen lands at (768, 192). The added 0.5 makes the later
    // truncation round to the nearest pixel.
    const double sx = (c[0] / (tanX * c[2]) + 1.0) * screen.width * 0.5 + 0.5;
    const double sy = (1.0 - c[1] / (c[2] * tanY)) * screen.height * 0.5 + 0.5;
    // Points far outside the screen stay far outside without overflowing.
    auto clamp = [](double v) { return static_cast<int>(std::trunc(v < -1e8 ? -1e8 : v > 1e8 ? 1e8 : v)); };
    return HUD_POSITION(clamp(sx), clamp(sy));
}

// The gap left between an object's head labels and the guide that points at them.
constexpr int kAboveLabels = 2;

HUD_POSITION GetObjectAnchorPoint(std::uint64_t objectId) {
    const engine::HOBJECT object = g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(objectId) : 0;
    engine::LTVector player;
    if (!object || !g_pLTClient || !PlayerPosition(player)) return GuideLabelOffscreenPoint;
    engine::LTVector point;
    if (g_pLTClient->QueryObjectPosition(object, &point) != engine::LT_OK) return GuideLabelOffscreenPoint;
    std::uint32_t socket = 0;
    engine::LTVector socketPoint;
    // The object's own position is the fallback; the "gui" socket replaces it only when it is
    // found and its placement can be read.
    if (g_pLTModelClient && g_pLTModelClient->FindSocket(object, "gui", &socket) == engine::LT_OK &&
        g_pLTModelClient->SocketPlacement(object, socket, &socketPoint, nullptr) == engine::LT_OK)
        point = socketPoint;
    // Measured from the final point, so the socket's place decides and not the object's origin. A
    // distance equal to the limit is already too far.
    if (Distance(player, point) >= kWorldDistanceLimit) return GuideLabelOffscreenPoint;
    HUD_POSITION screen = ProjectToScreen(point);
    // The object's head labels stand on the same point: the guide points at them from above, so that the
    // name it shows the way to stays in sight.
    int top = 0;
    // The off-screen point must pass through unchanged, since replacing its y would make it
    // unrecognisable to a caller that compares against it.
    const bool onScreen = screen.x != GuideLabelOffscreenPoint.x || screen.y != GuideLabelOffscreenPoint.y;
    // The point only moves up: with y 320, a label top of 300 gives 298, while a top of 330 leaves
    // it at 320.
    if (onScreen && HeadGUIMgr_Instance().LabelTop(object, top) && top - kAboveLabels < screen.y)
        screen.y = top - kAboveLabels;
    return screen;
}

namespace {

HUD_POSITION ShortcutSlotPoint(const ShortcutEntry& entry) {
    HUDSlot* slot = g_pDlgShortcutBar ? g_pDlgShortcutBar->GetSlotForShortcut(entry.slot) : nullptr;
    return SlotCentreIn(g_pDlgShortcutBar, slot);
}

HUD_POSITION GetSpellShortcutPoint(std::int32_t key) {
    if (!g_pShortcutSpec || !g_pDlgSpell) return GuideLabelOffscreenPoint;
    for (const ShortcutEntry& entry : g_pShortcutSpec->GetShortcutList()) {
        if (entry.kind != kShortcutSpell) continue;
        // A spell shortcut holds the spell's place in the book, as the shortcut bar reads it.
        const SpellSlotObject* object = g_pDlgSpell->FindSpellObject(entry.id);
        if (!object || object->GetSpellId() != key) continue;
        // An entry without a slot on the bar does not end the search, so a later shortcut to the
        // same spell can still supply the point.
        if (g_pDlgShortcutBar && g_pDlgShortcutBar->GetSlotForShortcut(entry.slot)) return ShortcutSlotPoint(entry);
    }
    return GuideLabelOffscreenPoint;
}

HUD_POSITION GetActionShortcutPoint(std::int32_t key) {
    if (!g_pShortcutSpec || !g_pDlgAction) return GuideLabelOffscreenPoint;
    for (const ShortcutEntry& entry : g_pShortcutSpec->GetShortcutList()) {
        // Unlike a spell entry, an action entry holds the key itself, so its id is compared
        // directly. The action dialog must also know a slot object for it.
        if (entry.kind != kShortcutAction || entry.id != key || !g_pDlgAction->FindSlotObject(entry.id)) continue;
        if (g_pDlgShortcutBar && g_pDlgShortcutBar->GetSlotForShortcut(entry.slot)) return ShortcutSlotPoint(entry);
    }
    return GuideLabelOffscreenPoint;
}

HUD_POSITION BagSlotPoint(const ItemInstanceRecord* item) {
    // A null item means the bag lookup found nothing, so callers can pass its result on untested.
    if (!item || !g_pDlgPackage) return GuideLabelOffscreenPoint;
    return SlotCentreIn(g_pDlgPackage, g_pDlgPackage->FindSlotByIndex(item->slot));
}

} // namespace

HUD_POSITION GetShortcutAnchorPoint(const char* text) {
    if (!text) return GuideLabelOffscreenPoint;
    const std::string s(text);
    const std::size_t first = s.find('&');
    if (first == std::string::npos) return GuideLabelOffscreenPoint;
    const std::size_t second = s.find('&', first + 1);
    if (second == std::string::npos) return GuideLabelOffscreenPoint;
    // In "&3&120" the separators stand at 0 and 2, which gives kind "3" and key "120". Both
    // separators are required.
    const std::string kindPiece = s.substr(first + 1, second - first - 1);
    if (kindPiece.size() >= kShortcutPieceLimit) return GuideLabelOffscreenPoint;
    const std::string keyPiece = s.substr(second + 1);
    // A key with another '&' or with 64 or more characters is searched for as 0, whereas a kind
    // that long gives the off-screen point at once.
    const bool keyReadable = keyPiece.find('&') == std::string::npos && keyPiece.size() < kShortcutPieceLimit;
    const std::int32_t key = keyReadable ? Number(keyPiece.c_str()) : 0;
    switch (Number(kindPiece.c_str())) {
        case kShortcutKindSpell: return GetSpellShortcutPoint(key);
        case kShortcutKindAction: return GetActionShortcutPoint(key);
        default: return GuideLabelOffscreenPoint;
    }
}

HUD_POSITION GetNearestGroundItemPoint(int flag) {
    if (flag == 0 || !g_pWorldObjectMgr || !g_pLTClient || !g_pServerObjectMgr) return GuideLabelOffscreenPoint;
    engine::LTVector player;
    if (!PlayerPosition(player)) return GuideLabelOffscreenPoint;
    std::vector<WorldObjectEntry> drops;
    g_pWorldObjectMgr->CollectByType(drops, kDropTypeMask);
    float best = kNearestDropStart;
    std::uint64_t chosen = 0;
    bool found = false;
    for (const WorldObjectEntry& drop : drops) {
        engine::LTVector position;
        // A drop whose position cannot be read is skipped, and the search goes on with the others.
        if (g_pLTClient->QueryObjectPosition(drop.object, &position) != engine::LT_OK) continue;
        const float d = Distance(player, position);
        // The owner lookup comes last, so it runs only for drops that are near enough to replace
        // the best one. Of two drops at the same distance the later one in the list wins.
        if (d <= kWorldDistanceLimit && d <= best && g_pServerObjectMgr->GetGroundItemOwner(drop.serverId)) {
            best = d;
            chosen = drop.serverId;
            found = true;
        }
    }
    // The search compares object positions, but GetObjectAnchorPoint measures again from the
    // socket if there is one, so the chosen drop can still end up off-screen.
    if (found && best < kWorldDistanceLimit) return GetObjectAnchorPoint(chosen);
    return GuideLabelOffscreenPoint;
}

HUD_POSITION ResolveLabelAnchor(const GuideLabelTemplate& label) {
    // Points into the label's own string, so it is valid only while anchorText stays unchanged.
    const char* text = label.anchorText.c_str();
    switch (label.anchorKind) {
        case kWorldControl: return ScreenCentre(ResolveDialogPath(text));
        case kBagItemKind:
            return BagSlotPoint(g_pItemDAO ? g_pItemDAO->FindItemByKind(CItemDAO::kBag, Number(text)) : nullptr);
        case kBagItemTemplate:
            return BagSlotPoint(g_pItemDAO ? g_pItemDAO->FindItemByTemplate(CItemDAO::kBag, Number(text), 0) : nullptr);
        case kObjectByName: {
            const ObjectRef* ref = g_pServerObjectMgr ? g_pServerObjectMgr->FindObjectByName(text) : nullptr;
            // A name or number that matches no known object has no id to look up, so it ends here.
            return ref ? GetObjectAnchorPoint(ref->id) : GuideLabelOffscreenPoint;
        }
        case kObjectByNumber: {
            const ObjectRef* ref = g_pServerObjectMgr ? g_pServerObjectMgr->FindObjectByNumber(Number(text)) : nullptr;
            return ref ? GetObjectAnchorPoint(ref->id) : GuideLabelOffscreenPoint;
        }
        case kShortcut: return GetShortcutAnchorPoint(text);
        case kShopSlot:
            // The dialog has to be tested before the call: the slot is looked up through this
            // pointer before GetControlCentre could turn down a null dialog. The other dialog
            // cases test first for the same reason.
            if (!g_pDlgNpcShop) return GuideLabelOffscreenPoint;
            return SlotCentreIn(g_pDlgNpcShop, g_pDlgNpcShop->FindGoodsSlot(Number(text)));
        case kPartnerSlot:
            if (!g_pDlgFellow) return GuideLabelOffscreenPoint;
            return SlotCentreIn(g_pDlgFellow, g_pDlgFellow->FindMaterialSlot(Number(text)));
        case kTalkLink:
            // The talk dialog checks that the player talks to an NPC of the text's template.
            return g_pTalkGuiProxy ? g_pTalkGuiProxy->GetGuideLinkPos(text) : GuideLabelOffscreenPoint;
        case kTalkElement:
            return g_pTalkGuiProxy ? g_pTalkGuiProxy->GetGuideIconPos(text) : GuideLabelOffscreenPoint;
        case kNearestDrop: return GetNearestGroundItemPoint(Number(text));
        case kTeleportRecord:
            if (!g_pDlgTransportBee) return GuideLabelOffscreenPoint;
            return GetControlCentre(g_pDlgTransportBee, g_pDlgTransportBee->FindRecordWindow(text));
        case kMailSlot:
            if (!g_pDlgMailViewer) return GuideLabelOffscreenPoint;
            return SlotCentreIn(g_pDlgMailViewer, g_pDlgMailViewer->FindAttachmentSlot(Number(text)));
        case kInnateNode:
            if (!g_pDlgFellow || !g_pPnlFellowInnateTree) return GuideLabelOffscreenPoint;
            return GetControlCentre(g_pDlgFellow, g_pPnlFellowInnateTree->GetNodeButton(Number(text)));
        case kInnateCurrentNode:
            if (!g_pDlgFellow || !g_pPnlFellowInnateTree) return GuideLabelOffscreenPoint;
            // The node comes from the panel's currentTalent and the label text is not read, so the
            // point follows the current talent as it changes.
            return SlotCentreIn(g_pDlgFellow, g_pPnlFellowInnateTree->GetNodeSlot(g_pPnlFellowInnateTree->currentTalent));
        case kMissionTrackItem:
            return g_pMissionTrackGuiProxy ? g_pMissionTrackGuiProxy->GetButtonPosition(text) : GuideLabelOffscreenPoint;
        case kBuffSlot: {
            // The text gives a template number, but the buff dialog searches by template, so the
            // template has to be found first.
            const SpellEffectTemplate* buff = g_pDataTemplate ? g_pDataTemplate->GetSpellEffectTemplate(Number(text)) : nullptr;
            if (!buff || !g_pDlgPlayerBuff) return GuideLabelOffscreenPoint;
            return SlotCentreIn(g_pDlgPlayerBuff, g_pDlgPlayerBuff->FindBuffSlot(buff));
        }
        case kMallControl: {
            CHUDWindow* control = FindMallControl(text);
            // A missing or hidden mall control returns before the binding, so click conditions are
            // bound only while the control is visible.
            if (!control || !control->IsVisible()) return GuideLabelOffscreenPoint;
            const HUD_POSITION point = ScreenCentre(control);
            GuideLabelSystem_Instance().BindMallClickConditions(&label);
            return point;
        }
        default: return GuideLabelOffscreenPoint;
    }
}
