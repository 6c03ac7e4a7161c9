/*
 * Draws the names, bars, icons, signs and chat bubbles that float over world objects. Render takes
 * the camera's pose, then walks players, units, scene objects and drop items; a label starts at
 * the object's projected head point and is stacked upwards by a cursor that the drawn lines move.
 * Most pieces are also recorded for LabelTop. Bubbles live in a table by sender id, are laid out
 * when first needed, stand in for the normal label and are aged by UpdateBubbles. Init has to run
 * before text can be drawn, and Term gives back what Init and the bubbles took.
 */
#include "GuiInterfaces/screens/HeadGUIMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <tinyxml.h>

#include "datalayer/GameData.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CNpcSpec.h"
#include "datalayer/CPVPContestDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/CTeamManage.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ILTModelClient.h"
#include "game/pvp/TussleSignTracker.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/TooltipConventions.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/CHUDSplitStyle.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Format.h"
#include "scene/CameraMgr.h"
#include "scene/WorldObjectMgr.h"
#include "scene/WorldObjectTests.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/EngineInterfaces.h"
#include "services/text/ReadRichMarkup.h"
#include "services/text/XmlAsReadBack.h"

namespace {

constexpr int kWorldScreen = 2;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kVisibleFlag = 1;
// Tested on players found by the list walk in DrawLabels; the hovered and the targeted player are
// drawn without this test.
constexpr std::uint32_t kHiddenLabelFlag = 0x800; // flag word 2: no label for this character
constexpr int kCtrlKey = 17;

// Type bits of the world object list.
constexpr std::uint32_t kTypePlayer = 2;
constexpr std::uint32_t kTypeUnit = 4;
constexpr std::uint32_t kTypeDropItem = 16;
constexpr std::uint32_t kTypeSceneObject = 32;

// Styles.
constexpr int kFontStyle = 1012;
constexpr int kBubbleFrameStyle = 1011;
// The same number as the frame style above, but this one goes into the markup as a font style
// while the other is looked up among the split styles.
constexpr int kBubbleFontStyle = 1011;
constexpr int kBubbleTailStyle = 1008;
constexpr int kBubbleColourStyle = 1253;
constexpr int kDefaultStyle = 10000;
constexpr int kGangColourStyle = 10000;
constexpr int kPvpMarkerIcon = 2100;
constexpr int kRelationIcon = 1000441;
constexpr int kStallStyle = 2117;
constexpr int kPlayerBarBack = 1000450;
constexpr int kNpcFunctionBarBack = 1000452;
constexpr int kNpcBarBack = 1000453;
constexpr int kAllyFill = 1000479;
constexpr int kHostileFill = 1000477;
constexpr int kNpcFill = 1000478;

// A style that carries another id than the one asked for counts as missing, so callers can test
// for null and leave the image out.
const CHUDBGStyle* BGStyle(int id) {
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(id);
    return style && style->id == id ? style : nullptr;
}

const CHUDSplitStyle* SplitStyle(int id) {
    const CHUDSplitStyle* style = CHUDRes_Instance().GetSplitStyle(id);
    return style && style->id == id ? style : nullptr;
}

std::uint32_t Colour(int id) {
    return CHUDRes_Instance().GetColor(id);
}

std::wstring Wide(const std::string& utf8) {
    std::wstring out;
    StringToWide(utf8, out, true);
    return out;
}

// The key names a template in the HUD string table; the arguments fill its placeholders in the
// order given.
template <typename... Args>
std::wstring FormatKey(const char* key, const Args&... args) {
    std::wstring out;
    FormatTextW(out, GetHUDString(key), args...);
    return out;
}

// Cuts towards zero, so 399.7 becomes 399 and -0.7 becomes 0.
int Trunc(float v) {
    return static_cast<int>(v);
}

} // namespace

HeadGUIMgr& HeadGUIMgr_Instance() {
    static HeadGUIMgr manager;
    return manager;
}

// Colours and the bar depend on the HUD. When it is not ready bar_ stays null, and Init takes that
// as the sign to fetch them.
HeadGUIMgr::HeadGUIMgr() {
    if (!CHUDInterface_Instance().IsReady()) return;
    normalName_ = Colour(1250);
    flaggedName_ = Colour(1252);
    hostileName_ = Colour(1251);
    unitName_ = Colour(1217);
    unitFlaggedName_ = Colour(1218);
    eliteName_ = Colour(1219);
    bossName_ = Colour(1220);
    bar_ = new CHUDProgressBar(nullptr, -1, HUD_RECT(0, 0, 100, 20));
}

// Term at engine term frees what the labels hold; at process exit the HUD may already be gone, so the
// destructor leaves the (by then emptied) members alone. While the HUD holds the give-back below it is
// still there, and the give-back is withdrawn.
HeadGUIMgr::~HeadGUIMgr() {
    if (heldByHUD_) CHUDManager_Instance().RemoveTextBlockHolder(this);
}

// Can run again after Term: the bar and the text block are made when their pointers are null,
// while styles, screen size and view angles are fetched anew.
bool HeadGUIMgr::Init() {
    CHUDRes& res = CHUDRes_Instance();
    if (!bar_) {
        // The instance was made before the HUD was ready: take what the constructor skipped.
        normalName_ = Colour(1250);
        flaggedName_ = Colour(1252);
        hostileName_ = Colour(1251);
        unitName_ = Colour(1217);
        unitFlaggedName_ = Colour(1218);
        eliteName_ = Colour(1219);
        bossName_ = Colour(1220);
        bar_ = new CHUDProgressBar(nullptr, -1, HUD_RECT(0, 0, 100, 20));
    }
    if (!text_) text_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    // The text block, the bar and the bubbles' documents come from the HUD's pools: when the HUD ends
    // before the labels do, they give them back first.
    CHUDManager_Instance().AddTextBlockHolder(this, [this] {
        // Cleared before Term, so that Term does not withdraw the holder while the HUD is in the
        // middle of calling it.
        heldByHUD_ = false;
        Term();
    });
    heldByHUD_ = true;
    if (text_) {
        // A missing font style leaves the block's own font in place.
        if (const CHUDFontStyle* font = res.GetFontStyle(kFontStyle)) text_->SetFont(*font);
        text_->SetFormat(CHUDTextBlock::kAlignCenter);
    }
    bubbleFrame_.SetStyle(res.GetSplitStyle(kBubbleFrameStyle));
    bubbleFrame_.SetState(0);
    signFrame_.SetStyle(res.GetSplitStyle(kDefaultStyle));
    if (const CHUDBGStyle* tail = res.GetBGStyle(kBubbleTailStyle)) bubbleTail_.SetImage(tail->items[0]);
    icon_.SetSize(HUD_SIZE(20, 20));

    if (g_pLTClient) {
        std::uint32_t w = 0, h = 0;
        // When a query fails, the size or the angles set before stay in force.
        if (g_pLTClient->QuerySurfaceSize(g_pLTClient->GetScreenSurface(), &w, &h) == engine::LT_OK) {
            screenWidth_ = static_cast<std::int32_t>(w);
            screenHeight_ = static_cast<std::int32_t>(h);
        }
        float fovX = 0, fovY = 0;
        const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
        if (camera && g_pLTClient->QueryCameraFov(camera, &fovX, &fovY) == engine::LT_OK) {
            // ProjectToScreen needs the tangent of half the view angle: at depth d the picture
            // reaches d times this value to either side of its centre.
            tanHalfFovX_ = std::tan(fovX * 0.5f);
            tanHalfFovY_ = std::tan(fovY * 0.5f);
        }
    }
    // These go through BGStyle, so a missing image is null here and DrawHPBar then leaves the bar
    // out.
    playerBarBack_ = BGStyle(kPlayerBarBack);
    npcFunctionBarBack_ = BGStyle(kNpcFunctionBarBack);
    npcBarBack_ = BGStyle(kNpcBarBack);
    allyFill_ = BGStyle(kAllyFill);
    hostileFill_ = BGStyle(kHostileFill);
    npcFill_ = BGStyle(kNpcFill);
    return true;
}

// Leaves each member empty or null, so a second call does no harm. The callback registered in Init
// and an ordinary shutdown can therefore both come here.
void HeadGUIMgr::Term() {
    if (heldByHUD_) CHUDManager_Instance().RemoveTextBlockHolder(this);
    heldByHUD_ = false;
    if (text_) CHUDManager_Instance().ReleaseTextBlock(text_);
    text_ = nullptr;
    // The table and the free list merely point at documents; allDocuments_ owns them. Both are
    // emptied first, so that no pointer outlives the deletion below.
    bubbleTable_.clear();
    freeDocuments_.clear();
    for (RichDocument* document : allDocuments_) delete document;
    allDocuments_.clear();
    delete bar_;
    bar_ = nullptr;
    // The engine's objects end with it.
    hoverObject_ = targetObject_ = camera_ = engine::kNullObject;
}

// Takes the tangents of the half angles, not the angles themselves, and replaces what Init read
// from the engine.
void HeadGUIMgr::SetScreen(int width, int height, float tanHalfFovX, float tanHalfFovY) {
    screenWidth_ = width;
    screenHeight_ = height;
    tanHalfFovX_ = tanHalfFovX;
    tanHalfFovY_ = tanHalfFovY;
}

// An unknown switch is ignored here and reads as 0 in GetSwitch. DrawLabels and ShouldLabelUnit
// treat any value other than 0 as on.
void HeadGUIMgr::SetSwitch(std::uint32_t which, std::int32_t value) {
    switch (which) {
        case kOwnLabels: ownLabels_ = value; break;
        case kOtherPlayers: otherLabels_ = value; break;
        case kNpcLabels: npcLabels_ = value; break;
        case kDropItems: dropLabels_ = value; break;
        default: break;
    }
}

std::int32_t HeadGUIMgr::GetSwitch(std::uint32_t which) const {
    switch (which) {
        case kOwnLabels: return ownLabels_;
        case kOtherPlayers: return otherLabels_;
        case kNpcLabels: return npcLabels_;
        case kDropItems: return dropLabels_;
        default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Projection

void HeadGUIMgr::SetView(const engine::LTVector& p, const engine::LTRotation& q) {
    // IsOnScreen needs the position and rotation themselves for its facing and distance tests, so
    // they are kept beside the matrix.
    cameraPos_ = p;
    cameraRot_ = q;
    // The camera's rotation with its position as translation, inverted: the rotation's transpose and
    // the position turned back through it.
    const float r[3][3] = {
        {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y - q.w * q.z), 2 * (q.x * q.z + q.w * q.y)},
        {2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z - q.w * q.x)},
        {2 * (q.x * q.z - q.w * q.y), 2 * (q.y * q.z + q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)},
    };
    const float t[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) view_[i][j] = r[j][i];
        // With no rotation and the camera at (0, 0, -10) the translation becomes (0, 0, 10), so a
        // point at the origin lies 10 in front of the camera.
        view_[i][3] = -(r[0][i] * t[0] + r[1][i] * t[1] + r[2][i] * t[2]);
    }
    // Completes the 4x4 form; ProjectToScreen reads the first three rows.
    view_[3][0] = view_[3][1] = view_[3][2] = 0;
    view_[3][3] = 1;
}

// The caller must have set the view first. The result is unbounded: points beside the picture get
// coordinates outside the screen, and points behind the camera get mirrored ones, which IsOnScreen
// has to sort out.
HeadGUIMgr::ScreenPoint HeadGUIMgr::ProjectToScreen(const engine::LTVector& p) const {
    const float vx = view_[0][0] * p.x + view_[0][1] * p.y + view_[0][2] * p.z + view_[0][3];
    const float vy = view_[1][0] * p.x + view_[1][1] * p.y + view_[1][2] * p.z + view_[1][3];
    const float vz = view_[2][0] * p.x + view_[2][1] * p.y + view_[2][2] * p.z + view_[2][3];
    ScreenPoint s;
    // The quotient runs from -1 at the left edge to 1 at the right. With width 800, tangent 1, vx
    // 5 and vz 10 it is 0.5, which gives (0.5 + 1) * 800 * 0.5 = 600.
    s.x = (vx / (vz * tanHalfFovX_) + 1) * float(screenWidth_) * 0.5f;
    // Screen y grows downwards while view y grows upwards, hence the subtraction: with height 600
    // the same quotient of 0.5 gives 150.
    s.y = (1 - vy / (vz * tanHalfFovY_)) * float(screenHeight_) * 0.5f;
    // Linear in 1/vz, since 0.02 is 1/50: a point at distance 50 gets 0 and one at farDistance_
    // gets 1. With a far distance above 50, nearer points come out negative.
    s.depth = (1 / vz - 0.02f) / (1 / farDistance_ - 0.02f);
    return s;
}

// Tests direction, depth and distance, but not the sides of the screen: a label past the left or
// right edge passes and is cut by the clip rectangles when drawn.
bool HeadGUIMgr::IsOnScreen(const engine::LTVector& head, const ScreenPoint& projected) const {
    const engine::LTRotation& q = cameraRot_;
    // The third column of the rotation matrix in SetView, which is the camera's forward direction.
    const float fx = 2 * (q.x * q.z + q.w * q.y), fy = 2 * (q.y * q.z - q.w * q.x), fz = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float dx = head.x - cameraPos_.x, dy = head.y - cameraPos_.y, dz = head.z - cameraPos_.z;
    const float lengthSquared = dx * dx + dy * dy + dz * dz;
    const float length = std::sqrt(lengthSquared);
    // Needed besides the depth test: a negative vz turns the depth positive again, so a point
    // behind the camera could pass that one. The length check avoids dividing by zero when the
    // head is at the camera.
    if (length > 0 && (fx * dx + fy * dy + fz * dz) / length < 0) return false;
    // Written as a negated comparison so that a depth that is not a number is refused as well.
    if (!(projected.depth >= kMinLabelDepth)) return false;
    // Compares squares, so the limit itself still gets a label.
    return lengthSquared <= kMaxLabelDistance * kMaxLabelDistance;
}

// The object's own position is the fallback and the "gui" socket of its model the preferred point.
// False means that not even the position could be had; a model without the socket still succeeds.
bool HeadGUIMgr::GetHeadPoint(engine::HOBJECT object, engine::LTVector& point) const {
    if (!g_pLTClient || g_pLTClient->QueryObjectPosition(object, &point) != engine::LT_OK) return false;
    std::uint32_t socket = 0;
    engine::LTVector socketPoint;
    engine::LTRotation rotation;
    if (g_pLTModelClient && g_pLTModelClient->FindSocket(object, "gui", &socket) == engine::LT_OK &&
        g_pLTModelClient->SocketPlacement(object, socket, &socketPoint, &rotation) == engine::LT_OK)
        point = socketPoint;
    return true;
}

// First step of a label: it notes the object, so that the pieces drawn next are recorded under it,
// and puts the cursor on the projected head. On false nothing may be drawn, as the cursor may be
// unset.
bool HeadGUIMgr::BeginLabel(engine::HOBJECT object, Cursor& cursor) const {
    if (!object) return false;
    labelObject_ = object;
    // An object whose position cannot be had gets no label this frame.
    engine::LTVector head;
    if (!GetHeadPoint(object, head)) return false;
    cursor = ProjectToScreen(head);
    return IsOnScreen(head, cursor);
}

// Reads the pieces recorded by the latest Render, so the answer is as old as that frame. The
// smallest y wins because y grows downwards; top is left untouched when the object has no piece.
bool HeadGUIMgr::LabelTop(engine::HOBJECT object, int& top) const {
    bool found = false;
    for (const DrawnPiece& piece : drawn_) {
        if (!object || piece.object != object) continue;
        // A bar's point is its centre: its top lies half a bar above.
        const int pieceTop = piece.kind == DrawnPiece::kBar ? piece.y - 4 : piece.y;
        top = found ? std::min(top, pieceTop) : pieceTop;
        found = true;
    }
    return found;
}

// A missing engine interface or a failed query counts as invisible.
bool HeadGUIMgr::IsVisibleObject(engine::HOBJECT object) const {
    std::uint32_t flags = 0;
    return g_pLTCommon && g_pLTCommon->QueryObjectFlags(object, 0, &flags) == engine::LT_OK &&
           (flags & kVisibleFlag) != 0;
}

// ---------------------------------------------------------------------------------------------------
// Drawing pieces

void HeadGUIMgr::DrawLine(Cursor& cursor, const std::wstring& text, std::uint32_t colour) {
    // Returns before the cursor moves, so an absent line leaves no gap in the stack. The text
    // block then still holds the text of an earlier line.
    if (text.empty() || !text_) return;
    // The step comes before the drawing, so labels grow from the bottom up: the first line drawn
    // is the lowest.
    cursor.y -= kLineHeight;
    CHUDRenderer_Instance().SetDepth(cursor.depth);
    // The block keeps this text after the call. DrawIcon and the function icon in DrawUnit measure
    // it, so icons have to follow the line they belong to.
    text_->SetText(text);
    text_->SetFormat(CHUDTextBlock::kAlignCenter);
    text_->SetColor(colour);
    text_->Draw(HUD_POSITION(Trunc(cursor.x), Trunc(cursor.y)), HUD_RECT(0, 0, screenWidth_, screenHeight_));
    DrawnPiece piece;
    piece.text = text;
    piece.x = Trunc(cursor.x);
    piece.y = Trunc(cursor.y);
    piece.object = labelObject_;
    drawn_.push_back(std::move(piece));
}

// Places an icon beside the line drawn last, on its right for side 0 and on its left otherwise.
// The cursor is not moved, so several icons can share a line.
void HeadGUIMgr::DrawIcon(const Cursor& cursor, int bgStyleId, int offset, int width, int mode, int side) {
    const CHUDBGStyle* style = BGStyle(bgStyleId);
    if (!style) return; // no image of its own: the icon is left out
    icon_.SetImage(style->items[0]);
    icon_.SetMode(mode);
    const int textWidth = text_ ? text_->GetTextSize().width : 0;
    // Lines are centred on the cursor, so half the text width leads to its edge. At x 400 with a
    // width of 100, offset 20 gives 470 on the right, and offset 25 gives 325 on the left.
    const int left = side == 0 ? Trunc(cursor.x) + textWidth / 2 + offset : Trunc(cursor.x) - (textWidth / 2 + offset);
    const int top = Trunc(cursor.y);
    HUD_RECT clip(left, top, width > 0 ? width : 20, 20);
    // An icon wholly off the screen is neither drawn nor recorded.
    if (!CHUDRenderer::ClipRect(clip, HUD_RECT(0, 0, screenWidth_, screenHeight_))) return;
    CHUDRenderer_Instance().SetDepth(cursor.depth);
    icon_.Draw(HUD_POSITION(left, top), clip);
    DrawnPiece piece;
    piece.kind = DrawnPiece::kIcon;
    piece.style = bgStyleId;
    piece.x = left;
    piece.y = top;
    piece.object = labelObject_;
    drawn_.push_back(std::move(piece));
}

// Sets up to two icons to the left of the name, with titleB next to the text and titleA outside
// it. The name line must be the last text drawn.
void HeadGUIMgr::DrawTitleIcons(const Cursor& cursor, std::int32_t titleA, std::int32_t titleB) {
    if (!g_pDataTemplate) return;
    int offset = 4;
    auto draw = [&](std::int32_t titleId, bool isB) {
        if (titleId == 0) return;
        const TitleTemplate* title = g_pDataTemplate->GetTitleTemplate(titleId);
        if (!title) return;
        const CHUDBGStyle* style = BGStyle(title->displayValue);
        const int w = style ? style->items[0][0].width : 0;
        const int h = style ? style->items[0][0].height : 0;
        // DrawIcon expects the distance from the text to the icon's left edge, so the width is
        // included. With B 16 wide the offset is 21, and an A of 20 then gets 41, which makes it
        // end where B starts. Without B, a gap of 4 remains.
        offset = isB ? w + 5 : offset + w;
        Cursor at = cursor;
        // Centres icons of different heights on one line, 9 pixels below the top of the name.
        at.y = cursor.y + 9 - float(h / 2);
        DrawIcon(at, title->displayValue, offset, w, 0, 1);
    };
    // The order matters: B sets the offset anew, and A builds on it.
    draw(titleB, true);
    draw(titleA, false);
}

void HeadGUIMgr::DrawBar(Cursor& cursor, std::int64_t current, std::int64_t total, std::uint32_t fill,
                         std::uint32_t back, int height) {
    // Moves the cursor up by the strip's height, so the lines that follow stand above it.
    cursor.y -= float(height);
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetDepth(cursor.depth);
    HUDFillRect rects[2];
    rects[0].x = Trunc(cursor.x) - 40;
    rects[0].y = Trunc(cursor.y);
    rects[0].width = 80;
    rects[0].height = height;
    rects[0].colour = back;
    int count = 1;
    // A strip without a length (end not after start) shows its back only.
    if (total > 0) {
        // The strip is 80 pixels wide: 30 of 120 fills 20. The minimum stops a value past the end
        // at 80, a negative value fills nothing, and a share below one pixel rounds down to none.
        // The 64-bit product leaves room for long times.
        const std::int64_t width = std::min(current, total) * 80 / total;
        if (width > 0) {
            rects[1] = rects[0];
            rects[1].width = static_cast<std::int32_t>(width);
            rects[1].colour = fill;
            count = 2;
        }
    }
    // Back and fill go out together, with the back first so that the fill lies on top.
    renderer.FillRects(rects, count);
    DrawnPiece piece;
    piece.kind = DrawnPiece::kBar;
    piece.x = Trunc(cursor.x);
    // Records the centre rather than the top, as LabelTop expects of bars.
    piece.y = Trunc(cursor.y) + height / 2;
    piece.current = current;
    piece.total = total;
    piece.object = labelObject_;
    drawn_.push_back(std::move(piece));
}

void HeadGUIMgr::DrawHPBar(const Cursor& cursor, bool player, std::int32_t current, std::int32_t maximum,
                           const CHUDBGStyle* background, const CHUDBGStyle* fill) {
    // A bar needs the dialog and both images; if one is missing the label simply goes without it.
    if (!bar_ || !g_pDlgCharHead || !background || !fill) return;
    // The dialog's own bar serves as a pattern for size and fill area. The cast gives null for a
    // window of another class as well as for a missing one.
    auto* templ = dynamic_cast<CHUDProgressBar*>(
        g_pDlgCharHead->FindWindowByName(player ? "DlgChar_Head_PbrPlayerHUD" : "DlgChar_Head_PbrNpcHud"));
    if (!templ) return;
    const HUD_SIZE size = templ->GetSize();
    // One bar object serves all labels, so size, images, range and value are set anew for each
    // use.
    bar_->SetSize(size);
    bar_->SetFillArea(templ->GetFillArea());
    bar_->SetBGStyle(background);
    bar_->SetBarFillImage(fill->items[0]);
    bar_->SetProgressRange(0, maximum, 1);
    bar_->SetProgress(current);
    // The bar is centred on the cursor, which stays where it is; the first line of text then goes
    // one line height above that point.
    bar_->SetPos(HUD_POSITION(Trunc(cursor.x - float(size.width) / 2), Trunc(cursor.y - float(size.height) / 2)));
    CHUDRenderer_Instance().SetDepth(cursor.depth);
    CHUDDrawContext context;
    context.origin = HUD_POSITION(0, 0);
    context.clip = HUD_RECT(0, 0, screenWidth_, screenHeight_);
    bar_->Draw(context);
    DrawnPiece piece;
    piece.kind = DrawnPiece::kBar;
    piece.x = Trunc(cursor.x);
    piece.y = Trunc(cursor.y);
    piece.current = current;
    piece.total = maximum;
    piece.object = labelObject_;
    drawn_.push_back(std::move(piece));
}

// The order of the tests is the order of precedence: an enabled tussle decides alone, then flag
// bit 2, then kSin. A kSin of 500 gives the hostile colour and 499 the normal one, but with the
// bit set even 900 shows as flagged.
std::uint32_t HeadGUIMgr::PlayerNameColor(const PlayerRecord& record) const {
    const TussleSignTracker* tussle = TussleSignTracker_Instance();
    if (tussle && tussle->enabled) return tussle->IsHostile(record.CharacterId()) ? hostileName_ : normalName_;
    if (record.AttrU(PlayerRecord::kStateFlags) & 2) return flaggedName_;
    if (record.Attr(PlayerRecord::kSin) >= 500) return hostileName_;
    return normalName_;
}

// During a tussle the kind plays no part: the gang id looked up for the unit decides, and it is 0
// when there is no object manager.
std::uint32_t HeadGUIMgr::UnitNameColor(const WorldObjectRecord& record) const {
    const TussleSignTracker* tussle = TussleSignTracker_Instance();
    if (tussle && tussle->enabled) {
        const std::uint32_t key = g_pServerObjectMgr ? g_pServerObjectMgr->GetCharacterGangId(record.id) : 0;
        return tussle->IsHostile(key) ? hostileName_ : normalName_;
    }
    switch (record.kind) {
        case 3: return record.flags ? unitFlaggedName_ : unitName_;
        case 4: return eliteName_;
        case 5: return bossName_;
        default: return unitName_;
    }
}

// States outside 1 to 4 are shown in white instead of failing.
std::uint32_t HeadGUIMgr::ContestStateColor(std::int32_t state) {
    switch (state) {
        case 1: return Colour(1272);
        case 2: return Colour(1273);
        case 3: return Colour(1274);
        case 4: return Colour(1275);
        default: return kWhite;
    }
}

// A local id of 0 means that no player is known, so an owner id of 0 must not match it. The full
// 64 bits are compared; an owner with high bits set is someone else.
bool HeadGUIMgr::IsLocalOwner(std::uint64_t ownerId) const {
    const std::uint32_t local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    return local != 0 && ownerId == static_cast<std::uint64_t>(local);
}

// ---------------------------------------------------------------------------------------------------
// The frame

void HeadGUIMgr::Render() {
    // Comes before the early return, so that LabelTop finds nothing left over while another screen
    // is active.
    drawn_.clear();
    labelObject_ = engine::kNullObject;
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen || screen->GetScreenId() != kWorldScreen) return;
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // The renderer's depth is shared, and the pieces drawn here set their own. The value is
    // restored at the end so that later drawing is not affected.
    const float savedDepth = renderer.GetDepth();
    renderer.LockDepth();
    camera_ = CameraMgr_Instance().GetActiveCameraObject();
    if (camera_ && g_pLTClient) {
        engine::LTVector position;
        engine::LTRotation rotation;
        g_pLTClient->QueryObjectPosition(camera_, &position);
        g_pLTClient->QueryObjectRotation(camera_, &rotation);
        // The matrix must be in place before DrawLabels, since each label projects through it.
        SetView(position, rotation);
        DrawLabels();
    }
    renderer.UnlockDepth();
    renderer.SetDepth(savedDepth);
}

void HeadGUIMgr::DrawLabels() {
    WorldObjectMgr* objects = g_pWorldObjectMgr;
    // The target is kept from frame to frame. Once its object has no server id it is forgotten,
    // before anything below uses it.
    if (targetObject_ && (!objects || objects->GetServerId(targetObject_) == 0)) targetObject_ = engine::kNullObject;

    const engine::HOBJECT local = g_pLTClient ? g_pLTClient->GetLocalPlayerObject() : engine::kNullObject;
    // Hovering over or targeting the own character shows its label even with the switch off.
    if (local && (ownLabels_ || IsHoverOrTarget(local))) DrawLocalPlayer(local);
    if (!objects) return;

    std::vector<WorldObjectEntry> entries;
    if (otherLabels_) {
        objects->CollectByType(entries, kTypePlayer);
        for (const WorldObjectEntry& e : entries) {
            // Left out here because both are drawn after the loop, whether or not the switch is
            // on. Otherwise they would get two labels.
            if (!e.object || IsHoverOrTarget(e.object)) continue;
            std::uint32_t flags = 0;
            if (g_pLTCommon && g_pLTCommon->QueryObjectFlags(e.object, 2, &flags) == engine::LT_OK &&
                (flags & kHiddenLabelFlag))
                continue;
            DrawPlayer(e.object);
        }
    }
    // A null target is fine: DrawPlayer returns at once.
    DrawPlayer(targetObject_);
    if (hoverObject_ != targetObject_) DrawPlayer(hoverObject_);

    objects->CollectByType(entries, kTypeUnit);
    for (const WorldObjectEntry& e : entries) {
        // The entry gives the object and its server id; name, kind and health come from the server
        // record, and without one there is no label.
        if (!e.serverId || !e.object || !g_pServerObjectMgr) continue;
        const WorldObjectRecord* record = g_pServerObjectMgr->GetWorldObject(e.serverId);
        if (record && ShouldLabelUnit(e.object, *record)) DrawUnit(e.object, *record);
    }

    // Either walks the whole type or falls back to the target and the hovered object. Those two
    // may be of another type; the draw methods look up a record of their own kind and return when
    // there is none.
    auto each = [&](std::uint32_t type, bool all, void (HeadGUIMgr::*draw)(engine::HOBJECT)) {
        if (all) {
            objects->CollectByType(entries, type);
            for (const WorldObjectEntry& e : entries) (this->*draw)(e.object);
            return;
        }
        (this->*draw)(targetObject_);
        if (hoverObject_ != targetObject_) (this->*draw)(hoverObject_);
    };
    each(kTypeSceneObject, npcLabels_ != 0, &HeadGUIMgr::DrawSceneObject);
    // Holding Ctrl shows the drop items' names for as long as the key is down, without touching
    // the switch.
    each(kTypeDropItem, dropLabels_ != 0 || IsHUDKeyDown(kCtrlKey), &HeadGUIMgr::DrawDropItem);
}

void HeadGUIMgr::DrawLocalPlayer(engine::HOBJECT object) {
    const PlayerRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    Cursor cursor;
    if (!record || !BeginLabel(object, cursor)) return;
    // Half a pixel is added so that the later truncation rounds to the nearest pixel: 399.7
    // becomes 400.2 and is drawn at 400, not 399.
    cursor.x += 0.5f;
    cursor.y += 0.5f;
    DrawPlayerLabel(cursor, *record, true);
}

void HeadGUIMgr::DrawPlayer(engine::HOBJECT object) {
    if (!object || !g_pServerObjectMgr || !g_pWorldObjectMgr) return;
    // Only an object that is both not of the player type and invisible is refused; an invisible
    // player still gets a label.
    if (!g_pWorldObjectMgr->HasType(object, kTypePlayer) && !IsVisibleObject(object)) return;
    const std::uint64_t serverId = g_pWorldObjectMgr->GetServerId(object);
    // Players are looked up by the low half of the server id, and 0 there means no player.
    const std::uint32_t low = static_cast<std::uint32_t>(serverId);
    if (!low) return;
    const PlayerRecord* record = g_pServerObjectMgr->GetPlayerRecord(low, 0);
    Cursor cursor;
    if (!record || !BeginLabel(object, cursor)) return;
    DrawPlayerLabel(cursor, *record, false);
}

void HeadGUIMgr::DrawPlayerLabel(Cursor cursor, const PlayerRecord& record, bool local) {
    // A bubble replaces the whole label: bar, title, names and stall sign are left out while it
    // lasts. Player bubbles are stored with a high id half of 0.
    if (bubbles_) {
        if (BubbleEntry* bubble = FindBubbleEntry(record.CharacterId(), 0)) {
            DrawBubble(cursor, *bubble);
            return;
        }
    }
    if (playerBars_) {
        const CHUDBGStyle* fill = allyFill_;
        if (!local) {
            const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
            const std::int32_t group = me ? me->Attr(PlayerRecord::kGangId) : 0;
            // Gang id 0 stands for no gang, so two players without one are not taken for allies.
            // Team membership counts on its own.
            const bool ally = (group != 0 && group == record.Attr(PlayerRecord::kGangId)) ||
                              (g_pTeamManage && g_pTeamManage->FindMember(record.CharacterId()));
            fill = ally ? allyFill_ : hostileFill_;
        }
        DrawHPBar(cursor, true, record.Attr(PlayerRecord::kHp), record.Attr(PlayerRecord::kMaxHp), playerBarBack_,
                  fill);
    }
    const std::int32_t titleId = record.Attr(PlayerRecord::kTitleId);
    // A negative id means no title. An id without a template draws nothing, and the name moves
    // down into its place.
    if (titleId >= 0 && g_pDataTemplate) {
        if (const TitleTemplate* title = g_pDataTemplate->GetTitleTemplate(titleId)) {
            std::wstring name = Wide(title->name);
            // For these two ids the title's name is itself a template, filled with the player's
            // own title text before it goes into the common title format.
            if (titleId == 100 || titleId == 101) {
                std::wstring filled;
                FormatTextW(filled, name, Wide(record.titleText));
                name = filled;
            }
            DrawLine(cursor, FormatKey("IDS_GUI_HEAD_TITLENAME", name), ItemQualityColor(title->displayValue));
        }
    }
    DrawLine(cursor, Wide(record.name), PlayerNameColor(record));
    // Must directly follow the name line: the icons are placed by the width of the text in the
    // block, and the gang line below would replace it.
    DrawTitleIcons(cursor, record.Attr(PlayerRecord::kIconTitleA), record.Attr(PlayerRecord::kIconTitleB));
    // This marker takes the first 20 pixels right of the name and the relation icon the next 20.
    // That one stays in its own place even when the marker is missing.
    if (record.Attr(PlayerRecord::kPvpMarker) == 1) DrawIcon(cursor, kPvpMarkerIcon, 0, 20, 0, 0);
    if (!local && g_pSocialitySpec &&
        (g_pSocialitySpec->HasRelation(record.name, 16) || g_pSocialitySpec->HasRelation(record.name, 64)))
        DrawIcon(cursor, kRelationIcon, 20, 20, 0, 0);
    if (!record.gangName.empty())
        DrawLine(cursor, FormatKey("IDS_GUI_HEAD_GANGNAME", Wide(record.gangName)), Colour(kGangColourStyle));
    // Comes last, so that the sign stands above the lines already drawn.
    DrawStallSign(cursor, record);
}

// Decides by kind, then by visibility, then by hover and switches. Hovering or targeting overrides
// the switches but not the refusals placed before it.
bool HeadGUIMgr::ShouldLabelUnit(engine::HOBJECT object, const WorldObjectRecord& record) const {
    const bool own = IsLocalOwner(record.ownerId);
    switch (record.kind) {
        case 12:
        case 17:
            return false;
        case 6:
            if (IsVisibleObject(object)) {
                if (IsHoverOrTarget(object)) return true;
                if (own) return ownLabels_ != 0;
                return otherLabels_ != 0;
            } else {
                // Kind 6 can have a label even while invisible. That holds for other owners'
                // units, unless the owner has a stall open, and depends on the switch for other
                // players.
                if (own) return false;
                const PlayerRecord* owner = g_pServerObjectMgr ? g_pServerObjectMgr->GetUnitRecord(record.ownerId) : nullptr;
                if (owner && owner->Attr(PlayerRecord::kStallOpen)) return false;
                return otherLabels_ != 0;
            }
        // Unlike kind 6, this kind has to be visible before hover or switches are looked at.
        case 14:
            if (!IsVisibleObject(object)) return false;
            if (IsHoverOrTarget(object)) return true;
            return own ? ownLabels_ != 0 : otherLabels_ != 0;
        default:
            if (!IsVisibleObject(object)) return false;
            return IsHoverOrTarget(object) || npcLabels_ != 0;
    }
}

void HeadGUIMgr::DrawUnit(engine::HOBJECT object, const WorldObjectRecord& record) {
    Cursor cursor;
    if (!BeginLabel(object, cursor)) return;
    if (bubbles_) {
        // Units are found by both halves of their id, while players use a high half of 0.
        if (BubbleEntry* bubble = FindBubbleEntry(record.IdLow(), record.IdHigh())) {
            DrawBubble(cursor, *bubble);
            return;
        }
    }
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const std::int32_t group = me ? me->Attr(PlayerRecord::kGangId) : 0;
    // Kind 6 is labelled through its owner: the owner's record supplies the first part of the
    // name, the colour and the marker, and without it nothing is drawn.
    if (record.kind == 6) {
        const PlayerRecord* owner = g_pServerObjectMgr ? g_pServerObjectMgr->GetUnitRecord(record.ownerId) : nullptr;
        if (!owner) return;
        if (playerBars_) {
            const bool ally = IsLocalOwner(record.ownerId) ||
                              (group != 0 && group == owner->Attr(PlayerRecord::kGangId)) ||
                              (g_pTeamManage && g_pTeamManage->FindMember(static_cast<std::uint32_t>(record.ownerId)));
            DrawHPBar(cursor, false, record.hp, record.maxHp, playerBarBack_, ally ? allyFill_ : hostileFill_);
        }
        DrawLine(cursor, Wide(record.extraLine), kWhite);
        DrawLine(cursor, FormatKey("IDS_CONNECT_TWOSTRING", Wide(owner->name), Wide(record.name)),
                 PlayerNameColor(*owner));
        if (owner->Attr(PlayerRecord::kPvpMarker) == 1) DrawIcon(cursor, kPvpMarkerIcon, 0, 20, 0, 0);
        return;
    }
    if (record.kind == 14) {
        DrawLine(cursor, Wide(record.extraLine), kWhite);
        const PlayerRecord* owner = g_pServerObjectMgr ? g_pServerObjectMgr->GetUnitRecord(record.ownerId) : nullptr;
        // The names appear only when the owner's record and the fellow's entry are both there; the
        // extra line above does not depend on them. The unit's own name ends up over the owner's.
        if (g_pDaoFellow && owner && g_pDaoFellow->GetFellow(static_cast<std::uint32_t>(record.ownerId), 0)) {
            const std::uint32_t colour = UnitNameColor(record);
            DrawLine(cursor, FormatKey("IDS_STRING_FELLOW", Wide(owner->name)), colour);
            DrawLine(cursor, Wide(record.name), colour);
        }
        return;
    }
    // These kinds get name and extra line but no health bar, whatever the switch says.
    const bool noBar = record.kind == 1 || record.kind == 11 || record.kind == 19 || record.kind == 20;
    if (!noBar && npcBars_) {
        // An answer other than -1 selects a different back and the hostile fill. Without
        // g_pNpcSpec the unit is shown as an ordinary one.
        const bool function = g_pNpcSpec && g_pNpcSpec->GetNpcFunction(record.id) != -1;
        DrawHPBar(cursor, false, record.hp, record.maxHp, function ? npcFunctionBarBack_ : npcBarBack_,
                  function ? hostileFill_ : npcFill_);
    }
    DrawLine(cursor, Wide(record.extraLine), kWhite);
    DrawLine(cursor, Wide(record.name), UnitNameColor(record));
    const CreatureTemplate* creature = g_pDataTemplate ? g_pDataTemplate->GetCreatureTemplate(record.templateId) : nullptr;
    // An empty name draws no line and would leave another text in the block, so the width measured
    // below would be wrong.
    if (!creature || !creature->functionIcon || record.name.empty()) return;
    const CHUDBGStyle* style = BGStyle(creature->functionIcon);
    if (!style || !text_) return;
    const HUD_SIZE nameSize = text_->GetTextSize();
    icon_.SetImage(style->items[0]);
    icon_.SetMode(0);
    const int left = Trunc(cursor.x) - (nameSize.width / 2 + 64);
    // Puts the bottom of the 64 pixel icon level with the bottom of the name: at y 300 with a text
    // height of 18 the top is 254 and the bottom 318. This icon is not recorded, so LabelTop does
    // not count it.
    const int top = Trunc(cursor.y) - (64 - nameSize.height);
    HUD_RECT clip(left, top, 64, 64);
    if (!CHUDRenderer::ClipRect(clip, HUD_RECT(0, 0, screenWidth_, screenHeight_))) return;
    CHUDRenderer_Instance().SetDepth(cursor.depth);
    icon_.Draw(HUD_POSITION(left, top), clip);
}

void HeadGUIMgr::DrawSceneObject(engine::HOBJECT object) {
    if (!object || !g_pWorldObjectMgr || !g_pServerObjectMgr) return;
    const std::uint64_t serverId = g_pWorldObjectMgr->GetServerId(object);
    if (!serverId) return;
    const ObjectTemplateRecord* record = g_pServerObjectMgr->GetObjectTemplateRecord(static_cast<std::uint32_t>(serverId));
    if (!record) return;
    // Contest points are labelled even when they cannot be interacted with; other objects have to
    // be interactable.
    if (record->contestPointId <= 0 && !IsObjectInteractable(record)) return;
    Cursor cursor;
    if (!BeginLabel(object, cursor)) return;
    if (record->contestPointId > 0) {
        DrawContestPoint(cursor, *record);
        return;
    }
    // The requirement panel is shown for the hovered object alone; a merely targeted one gets the
    // plain two lines.
    if (object == hoverObject_ && g_pDataTemplate) {
        const NpcTemplate* npc = g_pDataTemplate->GetNpcTemplate(record->npcTemplateId);
        if (npc && npc->gatherSkill != 0) {
            DrawGatherRequirements(cursor, *record, *npc);
            return;
        }
    }
    DrawLine(cursor, Wide(record->name), kWhite);
    // Drawn after the name, so it stands above it.
    DrawLine(cursor, Wide(record->secondLine), kWhite);
}

void HeadGUIMgr::DrawContestPoint(Cursor cursor, const ObjectTemplateRecord& record) {
    const ContestPointSide* side = g_pPVPContestDao ? g_pPVPContestDao->GetContestSide(record.contestPointId) : nullptr;
    // Without contest data there is no label at all, not even the name.
    if (!side) return;
    if (side->side == 1 && side->state == ContestPointSide::kContesting) {
        // The division brings the server time to the units of start and end.
        const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
        // Shows the time passed since the start. With start 1000, end 1300 and now 1075 it is 75
        // of 300, which fills 20 of the 80 pixels.
        DrawBar(cursor, now - std::int64_t(side->start), std::int64_t(side->end) - std::int64_t(side->start),
                Colour(1270), Colour(1271), 6);
    }
    DrawLine(cursor, Wide(record.name), kWhite);
    DrawLine(cursor, Wide(side->holder), kWhite);
    // The state number selects the text, so state 2 uses the key IDS_PVP_POINT_STATE_2. The number
    // is also passed on as an argument for the text.
    const std::string key = platform::FormatNarrow("IDS_PVP_POINT_STATE_%d", side->state);
    std::wstring state;
    FormatTextW(state, GetHUDString(key.c_str()), side->state);
    DrawLine(cursor, state, ContestStateColor(side->state));
    DrawLine(cursor, Wide(side->extraLine), kWhite);
}

void HeadGUIMgr::DrawGatherRequirements(Cursor cursor, const ObjectTemplateRecord& record, const NpcTemplate& npc) {
    const std::int32_t skill = npc.gatherSkill, level = npc.gatherSkillLevel;
    const bool learned = g_pSpellSpec && g_pSpellSpec->IsSpellLearned(skill);
    const std::uint32_t nodeColour = Colour(learned ? 1281 : 1283);
    std::uint32_t levelColour = Colour(1283);
    // The highest step is tried first. For a required level of 3, being ready at 5 gives colour
    // 1287, at 4 gives 1282, and at 3 alone 1280. Otherwise 1283 stays. g_pSpellSpec needs no test
    // here, because learned is false without it.
    if (learned && g_pSpellSpec->IsSpellReady(skill, level)) {
        if (g_pSpellSpec->IsSpellReady(skill, level + 2))
            levelColour = Colour(1287);
        else if (g_pSpellSpec->IsSpellReady(skill, level + 1))
            levelColour = Colour(1282);
        else
            levelColour = Colour(1280);
    }
    // The texts are made before anything is drawn: the panel has to be as wide as the longest of
    // them and has to be drawn first to lie behind them.
    const std::wstring node = FormatKey("IDS_GUI_MODEL_COLLECT_REQ_SPELLNODE", Wide(npc.skillNodeName));
    const std::wstring levelText = FormatKey("IDS_GUI_MODEL_COLLECT_REQ_SPELLLEVEL", level);
    const std::wstring time =
        npc.gatherTime ? FormatKey("IDS_GUI_MODEL_COLLECT_REQ_CONSUME_TIME", npc.gatherTime) : std::wstring();
    const std::wstring tool = FormatKey("IDS_GUI_MODEL_COLLECT_REQ_TOOL", Wide(npc.toolName));
    const std::wstring name = Wide(record.name);

    if (const CHUDSplitStyle* panel = SplitStyle(kBubbleFrameStyle); panel && text_) {
        signFrame_.SetStyle(panel);
        signFrame_.SetState(0);
        int widest = 0;
        for (const std::wstring* t : {&tool, &time, &levelText, &node, &name}) {
            // Borrows the shared text block for measuring; the DrawLine calls below set its text
            // again.
            text_->SetText(*t);
            widest = std::max(widest, text_->GetTextSize().width);
        }
        const HUD_SIZE border = signFrame_.GetBorderSize();
        // The inner height is fixed at 90, so the panel does not shrink when the time line is left
        // out.
        const HUD_SIZE size(widest + border.width, border.height + 90);
        signFrame_.SetSize(size);
        // Puts the panel's bottom half a border below the cursor, because the lines are stacked
        // upwards from there.
        const HUD_POSITION at(Trunc(cursor.x) - size.width / 2, Trunc(cursor.y) + border.height / 2 - size.height);
        CHUDRenderer_Instance().SetDepth(cursor.depth);
        signFrame_.Draw(at, HUD_RECT(0, 0, screenWidth_, screenHeight_));
    }
    DrawLine(cursor, tool, kWhite);
    if (npc.gatherTime) {
        bool fast = false;
        if (g_pSpellSpec)
            for (const LearnedSpell& s : g_pSpellSpec->GetLearnedSpellList())
                if (s.spellId == skill) fast = s.flag != 0;
        DrawLine(cursor, time, Colour(fast ? 1281 : 1283));
    }
    DrawLine(cursor, levelText, levelColour);
    DrawLine(cursor, node, nodeColour);
    DrawLine(cursor, name, kWhite);
}

void HeadGUIMgr::DrawDropItem(engine::HOBJECT object) {
    if (!object || !g_pWorldObjectMgr || !g_pServerObjectMgr || !g_pDataTemplate) return;
    const std::uint64_t serverId = g_pWorldObjectMgr->GetServerId(object);
    if (!serverId) return;
    // Ground items are looked up by the full 64-bit id, where scene objects use the low half.
    const GroundItemRecord* item = g_pServerObjectMgr->GetGroundItemRecord(serverId);
    const ItemTemplate* templ = item ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    Cursor cursor;
    if (!templ || !BeginLabel(object, cursor)) return;
    std::wstring line;
    // A count of 0 or 1 shows the name alone; 3 gives the name followed by " *3".
    if (item->count < 2)
        FormatTextW(line, L"%s", Wide(templ->name));
    else
        FormatTextW(line, L"%s *%d", Wide(templ->name), item->count);
    DrawLine(cursor, line, ItemQualityColor(templ->quality));
}

std::wstring HeadGUIMgr::StallSignText(const std::string& utf8Name) {
    std::wstring shown = Wide(utf8Name);
    // The two dots come on top of the limit, so a cut name is kStallNameChars + 2 characters long.
    // A name of exactly the limit stays whole.
    if (shown.size() > kStallNameChars) shown = shown.substr(0, kStallNameChars) + L"..";
    return shown;
}

void HeadGUIMgr::DrawStallSign(const Cursor& cursor, const PlayerRecord& record) {
    if (!record.Attr(PlayerRecord::kStallOpen) || !text_) return;
    const std::wstring shown = StallSignText(record.stallName);
    text_->SetText(shown);
    const int textWidth = text_->GetTextSize().width;
    CHUDRenderer_Instance().SetDepth(cursor.depth);
    const std::int32_t owner = static_cast<std::int32_t>(record.CharacterId());
    // The stall dialog picks the frame for this owner, and kStallStyle serves when there is no
    // dialog. If the style is missing, the name is drawn without a frame.
    const CHUDSplitStyle* style = SplitStyle(g_pDlgStallHost ? g_pDlgStallHost->GetFollowMark(&owner) : kStallStyle);
    int frameHeight = 0, topPiece = 0;
    if (style) {
        signFrame_.SetSize(HUD_SIZE(0, 0));
        signFrame_.SetStyle(style);
        signFrame_.SetState(0);
        const HUD_SIZE border = signFrame_.GetBorderSize();
        const HUD_SIZE size(textWidth + border.width, border.height + signFrame_.GetPieceRect(1, 1).size.height);
        signFrame_.SetSize(size);
        // The frame stands with its bottom on the cursor and is centred on it.
        signFrame_.Draw(HUD_POSITION(Trunc(cursor.x) - size.width / 2, Trunc(cursor.y) - size.height),
                        HUD_RECT(0, 0, screenWidth_, screenHeight_));
        frameHeight = size.height;
        topPiece = signFrame_.GetPieceRect(0, 0).size.height;
    }
    Cursor inside = cursor;
    // DrawLine subtracts kLineHeight again, so the text starts just below the frame's top piece.
    // With the cursor at 300, a frame of 40 and a top piece of 10 it lands at 270.
    inside.y = cursor.y + kLineHeight - float(frameHeight) + float(topPiece);
    DrawLine(inside, shown, kWhite);
}

// ---------------------------------------------------------------------------------------------------
// Bubbles

const HeadGUIMgr::BubbleEntry* HeadGUIMgr::FindBubble(std::uint32_t low, std::uint32_t high) const {
    const auto it = bubbleTable_.find(Key(low, high));
    return it == bubbleTable_.end() ? nullptr : &it->second;
}

HeadGUIMgr::BubbleEntry* HeadGUIMgr::FindBubbleEntry(std::uint32_t low, std::uint32_t high) {
    const auto it = bubbleTable_.find(Key(low, high));
    return it == bubbleTable_.end() ? nullptr : &it->second;
}

// Lays the bubble out if that has not happened yet, so the caller gets a filled document. It still
// belongs to this class and may pass to another sender once the bubble ends.
RichDocument* HeadGUIMgr::BubbleDocument(std::uint32_t low, std::uint32_t high) {
    BubbleEntry* entry = FindBubbleEntry(low, high);
    if (!entry) return nullptr;
    LayOutBubble(*entry);
    return entry->document;
}

std::string HeadGUIMgr::RewriteBubbleMarkup(const std::string& markup) {
    bool hasContent = false;
    return RewriteBubbleMarkup(markup, hasContent);
}

// Parses the markup and sets the bubble's colour and font on the String elements under the first
// Content element. Returns false when parsing fails; markup without Content is returned unchanged
// with true, and the callers check for it.
bool HeadGUIMgr::ReadRewritten(const std::string& markup, TiXmlDocument& document) {
    ReadRichMarkup(document, markup);
    if (document.Error()) return false;
    // The first "Content" element in document order.
    std::vector<TiXmlElement*> pending;
    for (TiXmlElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement()) pending.push_back(e);
    TiXmlElement* content = nullptr;
    for (std::size_t i = 0; i < pending.size() && !content; ++i) {
        // Depth first: visit children before later siblings.
        std::vector<TiXmlElement*> stack{pending[i]};
        while (!stack.empty() && !content) {
            TiXmlElement* e = stack.back();
            stack.pop_back();
            if (std::string(e->Value()) == "Content") {
                content = e;
                break;
            }
            std::vector<TiXmlElement*> children;
            for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c);
            // Pushed in reverse so that the first child is popped first, which keeps the search in
            // document order.
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }
    if (content) {
        const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(kBubbleColourStyle);
        // Falls back to opaque white when the colour style is missing or carries another id.
        const std::uint32_t colour =
            style && style->id == kBubbleColourStyle ? CHUDRes_Instance().GetColor(kBubbleColourStyle) : 0xFFFFFFFFu;
        char colourText[16];
        std::snprintf(colourText, sizeof colourText, "0x%08x", colour);
        std::vector<TiXmlElement*> stack;
        for (TiXmlElement* c = content->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
        while (!stack.empty()) {
            TiXmlElement* e = stack.back();
            stack.pop_back();
            if (std::string(e->Value()) == "String") {
                // Overwrites a colour or font given in the markup, so a sender's own choice does
                // not show in the bubble.
                e->SetAttribute("color", colourText);
                e->SetAttribute("fontstyle", kBubbleFontStyle);
                const char* text = e->GetText();
                // An element without text is marked with the attribute blankchar.
                if (!text || !*text) e->SetAttribute("blankchar", 1);
            }
            // Strings can be nested at any depth. The visiting order does not matter here, because
            // they are all treated alike.
            for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
        }
    }
    return true;
}

std::string HeadGUIMgr::RewriteBubbleMarkup(const std::string& markup, bool& hasContent) {
    hasContent = false;
    TiXmlDocument document;
    if (!ReadRewritten(markup, document)) return std::string();
    TiXmlPrinter printer;
    // Prints without line breaks and indentation, so no white space is added between the texts.
    printer.SetStreamPrinting();
    document.Accept(&printer);
    // Broken UTF-8 in a text can read one way and print another: markup that does not read back is refused
    // here rather than handed on.
    std::string rewritten = printer.CStr();
    // A rich document reads the same text the same way: it takes the markup when it has a "Content" root.
    // Most documents are known to read back as they are (their texts condensed): then the print is not
    // read again.
    if (XmlAsReadBack(document)) {
        // Looks at the top level only. ReadRewritten also styles a Content element found deeper
        // down, but such markup does not count as having content.
        hasContent = document.FirstChildElement("Content") != nullptr;
        return rewritten;
    }
    TiXmlDocument check;
    ReadRichMarkup(check, rewritten);
    if (check.Error()) return std::string();
    hasContent = check.FirstChildElement("Content") != nullptr;
    return rewritten;
}

// Answers whether a bubble can show the markup, printing and reading it again only when the quick
// test is not enough. AddBubble uses it to refuse a line early and leave the rewriting to
// LayOutBubble.
bool HeadGUIMgr::BubbleTakes(const std::string& markup) {
    TiXmlDocument document;
    if (!ReadRewritten(markup, document)) return false;
    // Most lines are known to read back as they are: the rewritten markup need not be printed yet.
    if (XmlAsReadBack(document)) return document.FirstChildElement("Content") != nullptr;
    bool hasContent = false;
    RewriteBubbleMarkup(markup, hasContent);
    return hasContent;
}

void HeadGUIMgr::AddBubble(std::uint32_t low, std::uint32_t high, std::uint32_t channel, const std::string& markup,
                           bool readsBack) {
    // One bit among the bubble channels is enough to pass, but a single blocking bit refuses the
    // line.
    if (!(channel & kBubbleChannels) || (channel & kBubbleBlockChannels)) return;
    const std::uint64_t key = Key(low, high);
    const auto existing = bubbleTable_.find(key);
    RichDocument* document = nullptr;
    bool taken = false;
    // A sender has one bubble: a new line takes over the document of the old one. Otherwise a
    // returned document is used before a new one is made.
    if (existing != bubbleTable_.end() && existing->second.document) {
        document = existing->second.document;
    } else if (!freeDocuments_.empty()) {
        document = freeDocuments_.front();
        freeDocuments_.erase(freeDocuments_.begin());
        taken = true;
    } else {
        document = new RichDocument(nullptr, -1, HUD_RECT());
        // allDocuments_ owns the document from here on, wherever it is in use, until Term deletes
        // it.
        allDocuments_.push_back(document);
        taken = true;
    }
    document->Clear();
    // Markup that reads back as it is still does with the bubble's colour and font set on its texts: the
    // rewrite has its "Content" root.
    if (!readsBack && !BubbleTakes(markup)) {
        // A document taken for this line goes back; a sender's own stays with it, now empty, until it ages out.
        document->SetSize(HUD_SIZE(kBubbleWidth, kBubbleHeight));
        if (taken) {
            ReturnDocument(document);
        } else {
            // With the markup gone and laidOut set, LayOutBubble has nothing left to add. The age
            // is not reset, so the empty bubble ends when the old line would have.
            existing->second.markup.clear();
            existing->second.laidOut = true;
        }
        return;
    }
    BubbleEntry& entry = bubbleTable_[key];
    entry.channel = channel;
    // A new line starts its time afresh, also when it replaces an older one of the same sender.
    entry.age = 0.0f;
    entry.document = document;
    entry.markup = markup;
    // Layout waits for the first draw or for BubbleDocument, so a line that is not seen costs
    // none.
    entry.laidOut = false;
}

void HeadGUIMgr::LayOutBubble(BubbleEntry& entry) {
    if (entry.laidOut || !entry.document) return;
    // Set before the work, so a line is laid out once even if its markup turns out empty.
    entry.laidOut = true;
    RichDocument* document = entry.document;
    document->Clear();
    // The content is added at full bubble size and measured afterwards; then the document shrinks
    // to it, with the height held at kBubbleHeight.
    document->SetSize(HUD_SIZE(kBubbleWidth, kBubbleHeight));
    document->AppendMarkup(RewriteBubbleMarkup(entry.markup));
    // Swapping with an empty string releases the memory, which clear() need not do.
    std::string().swap(entry.markup);
    const HUD_SIZE content = document->GetContentSize();
    document->SetSize(HUD_SIZE(content.width, std::min(content.height, kBubbleHeight)));
}

void HeadGUIMgr::ReturnDocument(RichDocument* document) {
    // A document listed twice would later be handed to two senders at once, so a second return is
    // ignored.
    if (!document || std::find(freeDocuments_.begin(), freeDocuments_.end(), document) != freeDocuments_.end()) return;
    document->Clear();
    freeDocuments_.push_back(document);
}

void HeadGUIMgr::UpdateBubbles() {
    // Without the engine client no time passes and the bubbles stay.
    AgeBubbles(g_pLTClient ? g_pLTClient->GetFrameDuration() : 0.0f);
}

void HeadGUIMgr::AgeBubbles(float seconds) {
    for (auto it = bubbleTable_.begin(); it != bubbleTable_.end();) {
        BubbleEntry& entry = it->second;
        entry.age += seconds;
        // Lines with channel bit 0x2 may end at the shorter limit, the others at kBubbleSeconds. A
        // bubble is still kept at exactly its limit.
        if (((entry.channel & 0x2) && entry.age > kShortBubbleSeconds) || entry.age > kBubbleSeconds) {
            // The document goes back first, because erasing destroys the entry that points to it.
            ReturnDocument(entry.document);
            it = bubbleTable_.erase(it);
        } else {
            ++it;
        }
    }
}

void HeadGUIMgr::DropAllBubbles() {
    // The documents return to the free list for later lines instead of being deleted.
    for (auto& [key, entry] : bubbleTable_) ReturnDocument(entry.document);
    bubbleTable_.clear();
}

void HeadGUIMgr::DrawBubble(Cursor cursor, BubbleEntry& entry) {
    if (!entry.document) return;
    // Must come before the size is read, since the layout determines it.
    LayOutBubble(entry);
    CHUDRenderer_Instance().SetDepth(cursor.depth);
    const HUD_SIZE size = entry.document->GetSize();
    const HUD_SIZE border = bubbleFrame_.GetBorderSize();
    const HUD_SIZE frame(size.width + border.width, size.height + border.height);
    // Leaves room for the tail between the frame and the head point.
    cursor.y -= float(bubbleTail_.GetSize().height);
    const HUD_RECT screen(0, 0, screenWidth_, screenHeight_);
    // The frame is centred above the cursor: for 120 by 40 at x 400 and y 200 its corner is at
    // 340, 160.
    const int left = Trunc(cursor.x) - frame.width / 2, top = Trunc(cursor.y) - frame.height;
    bubbleFrame_.SetSize(frame);
    bubbleFrame_.Draw(HUD_POSITION(left, top), screen);
    CHUDDrawContext context;
    // Moves the document in by half the border on each axis, so it sits in the middle of the
    // frame.
    context.origin = HUD_POSITION(left + border.width / 2, top + border.height / 2);
    context.clip = screen;
    context.drawState = 0;
    entry.document->Draw(context);
    // The tail starts a quarter of the way along the frame, at 370 in the numbers above, and 4
    // pixels above its lower edge so that the two overlap. Bubble parts are not recorded for
    // LabelTop.
    bubbleTail_.Draw(HUD_POSITION(Trunc(cursor.x) + frame.width / 4 - frame.width / 2, Trunc(cursor.y) - 4), screen);
}
