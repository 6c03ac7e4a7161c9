/*
 * Shows a scaled picture with signs, a dotted path and arrows at the border for signs out of view.
 * Sign points, waypoints and the view centre are kept in unscaled picture coordinates; Relayout
 * turns scale and view centre into the picture's rectangle, and the conversions between picture
 * and control points go through that rectangle. Signs are child windows placed by PlaceSign, while
 * the picture, the dots and the arrows are painted in Draw, so a change to those has to call
 * MarkDrawChanged. Dots are stored already scaled but relative to the picture's corner, so a moved
 * view keeps them and a new scale must lay them out again. Clicks and hovering leave the control
 * as events carrying picture coordinates.
 */
#include "GuiInterfaces/maps/HUDMap.h"

#include <algorithm>
#include <cmath>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDSprite.h"
#include "game/common/GuiMapPointEvent.h"

namespace {

// Each type is a single bit, so that a filter mask can select several at once. A lower layer
// number ends up nearer the top, because SortByLayer raises the highest numbers first: type 1 at
// layer 100 lies over type 2 at 110.
struct TypeEntry {
    std::int32_t type;
    int style;
    int layer;
};

constexpr TypeEntry kTypes[] = {
    {1, 2000, 100},        {2, 2065, 110},        {4, 2062, 190},        {8, 2063, 200},
    {16, 2060, 210},       {32, 2066, 170},       {64, 2061, 220},       {128, 2064, 230},
    {256, 2069, 120},      {512, 2068, 130},      {1024, 2071, 113},     {2048, 2070, 112},
    {4096, 2072, 111},     {8192, 2078, 240},     {0x4000, 2077, 180},   {0x8000, 1030, 1000},
    {0x10000, 2000, 1000}, {0x20000, 10001, 1000}, {0x40000, 2085, 250}, {0x80000, 2000, 1000},
};

constexpr std::uint32_t kLabelFormat = 2306;
constexpr float kDotTimeStep = 0.1f;

// The size is that of the style's first image, unscaled; a null style gives a default size, so
// callers need no check of their own.
HUD_SIZE StyleSize(const CHUDBGStyle* style) {
    if (!style) return HUD_SIZE();
    return HUD_SIZE(style->items[0][0].width, style->items[0][0].height);
}

bool Visible(std::uint32_t filter, std::int32_t type) {
    return (filter & static_cast<std::uint32_t>(type)) != 0;
}

} // namespace

HUDMap::HUDMap(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDContainer(kTypeId, parent, id, rect) {}

// Icons go back first, while the sign pictures still exist, because ReleaseIcon looks at the
// picture's background. The pictures and labels are children of this control and are not deleted
// here; the MapSign records and the sprites taken from the manager are.
HUDMap::~HUDMap() {
    CHUDManager& manager = CHUDManager_Instance();
    for (MapSign* sign : signs_) {
        ReleaseIcon(sign);
        delete sign;
    }
    signs_.clear();
    for (CHUDSprite* sprite : sprites_) manager.ReleaseSprite(sprite);
    sprites_.clear();
}

// For a type that is not in the table the outputs stay untouched, and AddSign then creates
// nothing.
bool HUDMap::TypeStyle(std::int32_t type, int& style, int& layer) {
    for (const TypeEntry& entry : kTypes)
        if (entry.type == type) {
            style = entry.style;
            layer = entry.layer;
            return true;
        }
    return false;
}

// Rounds to the nearest of 36 frames of 10 degrees, for headings of zero or more. 354 gives 359 /
// 10 = 35, while 355 gives 36, which wraps to frame 0.
int HUDMap::ArrowFrame(int heading) {
    int frame = (heading % 360 + 5) / 10;
    return frame >= 36 ? 0 : frame;
}

int HUDMap::LayerOf(const CHUDWindow* child) const {
    auto it = layers_.find(child);
    return it == layers_.end() ? 0 : it->second;
}

// Works on a copy of the child list, since raising a child changes the order being walked. The
// stable sort keeps the present order within a layer, and a child with no entry in layers_ counts
// as layer 0 and is raised after the signs.
void HUDMap::SortByLayer() {
    std::vector<CHUDWindow*> order = GetChildren();
    std::stable_sort(order.begin(), order.end(),
                     [this](const CHUDWindow* a, const CHUDWindow* b) { return LayerOf(a) > LayerOf(b); });
    for (CHUDWindow* child : order) BringChildToTop(child);
}

// The map owns the returned sign until RemoveSign or its own destruction; an unknown type gives
// null. The current filter applies from the start, so a new sign can begin hidden.
MapSign* HUDMap::AddSign(const HUD_POSITION& point, std::int32_t type) {
    int style = 0;
    int layer = 0;
    if (!TypeStyle(type, style, layer)) return nullptr;
    const CHUDBGStyle* background = CHUDRes_Instance().GetBGStyle(style);
    HUD_RECT rect(point, StyleSize(background));
    CHUDManager_Instance().ScaleRect(rect);
    auto* sign = new MapSign;
    sign->type = type;
    sign->picture = new CHUDPicture(this, -1, rect);
    layers_[sign->picture] = layer;
    sign->picture->BindNativeEvent(this, HUDEvent::Click, &HUDMap::OnSignClicked);
    sign->picture->SetBGStyle(background);
    sign->point = point;
    sign->pinnedPoint = point;
    sign->picture->Show(Visible(filter_, type) ? 1 : 0);
    signs_.push_back(sign);
    PlaceSign(sign);
    if (type == 1) {
        // A later sign of type 1 takes over self_; the earlier one stays in signs_.
        self_ = sign;
        sign->picture->SetThroughOver(1);
    } else if (type == 0x8000) {
        sign->picture->SetThroughOver(1);
    }
    SortByLayer();
    return sign;
}

void HUDMap::ReleaseIcon(MapSign* sign) {
    if (!sign->dynamicIcon) return;
    CHUDRes_Instance().ReleaseDynamicBG(sign->dynamicIcon);
    // The picture must not keep pointing at a style that was given back, but a background set by
    // someone else in the meantime is left alone.
    if (sign->picture && sign->picture->GetBGStyle() == sign->dynamicIcon) sign->picture->SetBGStyle(nullptr);
    sign->dynamicIcon = nullptr;
}

void HUDMap::RemoveSign(MapSign* sign) {
    // The pointer is looked up before it is read, so null or a sign already removed is ignored.
    auto it = std::find(signs_.begin(), signs_.end(), sign);
    if (!sign || it == signs_.end()) return;
    signs_.erase(it);
    if (self_ == sign) self_ = nullptr;
    ReleaseIcon(sign);
    if (sign->picture) {
        // The layer entry goes along with the window; a stale key could otherwise hand its layer
        // to a new child at the same address.
        layers_.erase(sign->picture);
        RemoveChild(sign->picture);
    }
    if (sign->label) {
        layers_.erase(sign->label);
        RemoveChild(sign->label);
    }
    delete sign;
}

// Centres the picture on the sign's point and sets the label centred directly above it. With the
// picture at x 100 and 20 wide, a label 60 wide starts at 100 - 40 / 2 = 80. Must run again after
// any change of point, picture size, label size or layout; a sign without kPlaced is not moved.
void HUDMap::PlaceSign(MapSign* sign) {
    if (!(sign->flags & MapSign::kPlaced) || !sign->picture) return;
    const HUD_POSITION centre = ControlPointOf(sign->point);
    const HUD_SIZE size = sign->picture->GetSize();
    const HUD_POSITION at(centre.x - size.width / 2, centre.y - size.height / 2);
    sign->picture->SetPos(at);
    if (sign->label) {
        const HUD_SIZE labelSize = sign->label->GetSize();
        sign->label->SetPos(at.x - (labelSize.width - size.width) / 2, at.y - labelSize.height);
    }
}

bool HUDMap::SegmentIntersection(const HUD_POSITION& a0, const HUD_POSITION& a1, const HUD_POSITION& b0,
                                 const HUD_POSITION& b1, HUD_POSITION& out) {
    const long long rx = a1.x - a0.x, ry = a1.y - a0.y;
    const long long sx = b1.x - b0.x, sy = b1.y - b0.y;
    const long long denom = rx * sy - ry * sx;
    // Parallel lines give no point, even when the segments lie on each other.
    if (denom == 0) return false;
    // The point of the first line at t = ((b0 - a0) x s) / (r x s), in integer arithmetic, truncating.
    const long long t = (static_cast<long long>(b0.x - a0.x) * sy - static_cast<long long>(b0.y - a0.y) * sx);
    // Multiplying before dividing keeps the fraction: with rx 10, t 50 and denom 100 the step is
    // 5, whereas t / denom alone would be 0.
    const long long x = a0.x + rx * t / denom;
    const long long y = a0.y + ry * t / denom;
    const auto inside = [](long long v, long long p, long long q) {
        return v >= std::min(p, q) && v <= std::max(p, q);
    };
    // So far the point belongs to two endless lines; it counts when it lies within the extents of
    // both segments.
    if (!inside(x, a0.x, a1.x) || !inside(y, a0.y, a1.y) || !inside(x, b0.x, b1.x) || !inside(y, b0.y, b1.y))
        return false;
    out = HUD_POSITION(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    return true;
}

void HUDMap::ClampToEdge(MapSign* sign) {
    if (!clamping_ || !(sign->flags & MapSign::kEdgeArrow) || !sign->edgeArrow) return;
    // Cleared first, so that a sign back in view, or one for which no side is hit, shows no arrow.
    sign->flags &= ~static_cast<std::uint32_t>(MapSign::kPinned);
    const HUD_POSITION p(Round(sign->point.x * scale_) + pictureRect_.pos.x,
                         Round(sign->point.y * scale_) + pictureRect_.pos.y);
    const HUD_SIZE size = GetSize();
    if (p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height) {
        sign->pinnedPoint = p;
        return;
    }
    const HUD_SIZE arrow = StyleSize(sign->edgeArrow);
    const int aw = arrow.width, ah = arrow.height;
    const HUD_POSITION centre(size.width / 2, size.height / 2);
    const HUD_POSITION corners[4] = {HUD_POSITION(aw, ah), HUD_POSITION(size.width - aw, ah),
                                     HUD_POSITION(size.width - aw, size.height - ah),
                                     HUD_POSITION(aw, size.height - ah)};
    // Follows the line from the control's centre to the sign until it meets a rectangle inset by
    // the arrow's size, which keeps the centred arrow inside. In a 200x100 control with a 10x10
    // arrow, a sign at (300, 50) is pinned at (190, 50).
    for (int side = 0; side < 4; ++side) {
        HUD_POSITION hit;
        if (SegmentIntersection(centre, p, corners[side], corners[(side + 1) % 4], hit)) {
            sign->pinnedPoint = hit;
            sign->flags |= MapSign::kPinned;
            return;
        }
    }
}

void HUDMap::MoveSign(MapSign* sign, const HUD_POSITION& point) {
    if (!sign || !sign->picture) return;
    // An edge arrow drawn by the map may follow a sign that moved (a view that moved marked the map itself).
    if (!(sign->point == point)) MarkDrawChanged();
    // The point is stored before both calls, as PlaceSign and ClampToEdge read it from the sign.
    sign->point = point;
    PlaceSign(sign);
    ClampToEdge(sign);
}

void HUDMap::SetSelfArrowFrame(MapSign* sign, int heading) {
    if (!sign || !sign->picture || sign->type != 1) return;
    const int frame = ArrowFrame(heading);
    // Headings change far more often than frames, so the style is looked up just when the frame
    // differs. The frames are consecutive style ids from kArrowStyle on.
    if (frame == sign->arrowFrame) return;
    sign->picture->SetBGStyle(CHUDRes_Instance().GetBGStyle(kArrowStyle + frame));
    sign->arrowFrame = frame;
}

// Returns true once the sprite is loaded and running. A failure part way does not undo the earlier
// steps, so the picture may already have the sprite attached.
bool HUDMap::SetSignSprite(MapSign* sign, const std::string& file, int loops) {
    if (!sign || !sign->picture) return false;
    if (!sign->picture->SetSprite(file)) return false;
    CHUDSprite* sprite = sign->picture->GetSprite();
    if (!sprite) return false;
    sprite->Load(file);
    if (!sprite->IsLoaded()) return false;
    sprite->SetLoop(1);
    sprite->SetLoopCount(loops);
    sprite->ResetTime();
    sprite->Show(1);
    return true;
}

void HUDMap::SetSignIcon(MapSign* sign, int backgroundId) {
    if (!sign || !sign->picture) return;
    CHUDRes& res = CHUDRes_Instance();
    const CHUDBGStyle* style = nullptr;
    // The new icon is acquired before ReleaseIcon gives back the old one, so setting the same id
    // again does not leave it without a holder in between.
    const CHUDBGStyle* dynamic = res.HasDynamicBG(backgroundId) ? res.AcquireDynamicBG(backgroundId) : nullptr;
    ReleaseIcon(sign);
    if (dynamic) {
        style = dynamic;
        sign->dynamicIcon = dynamic;
    } else {
        style = res.GetBGStyle(backgroundId);
    }
    HUD_POSITION size(StyleSize(style).width, StyleSize(style).height);
    CHUDManager_Instance().ScalePos(size);
    sign->picture->SetSize(HUD_SIZE(size.x, size.y));
    sign->picture->SetBGStyle(style);
    // The picture's position depends on half its size, so a new icon size would shift it off its
    // point without this.
    PlaceSign(sign);
}

void HUDMap::SetSignTip(MapSign* sign, const std::wstring& text) {
    if (sign && sign->picture) sign->picture->SetTips(text, 1);
}

void HUDMap::SetSignTooltip(MapSign* sign, CHUDTipItem* tooltip) {
    if (sign && sign->picture) sign->picture->SetTipsText(tooltip, 1);
}

// An empty text removes the label; otherwise it is created on first use and reused for later
// texts.
void HUDMap::SetSignLabel(MapSign* sign, const std::wstring& text) {
    if (!sign || !sign->picture) return;
    if (text.empty()) {
        if (sign->label) {
            layers_.erase(sign->label);
            RemoveChild(sign->label);
            sign->label = nullptr;
        }
        return;
    }
    if (!sign->label) {
        sign->label = new CHUDLabel(this, -1, HUD_RECT());
        sign->label->SetThroughOver(1);
        sign->label->SetTextFormat(kLabelFormat);
        // Names are written in the map's own font and colours (outlined, they read over the signs below).
        sign->label->SetFontStyle(GetFontStyle());
        sign->label->SetColorStyle(GetColorStyle());
        // The label shares its picture's layer, so the two are sorted together against the other
        // signs.
        layers_[sign->label] = LayerOf(sign->picture);
    }
    sign->label->SetCaption(CHUDString(text));
    HUD_SIZE size;
    // The size can be measured after the caption is set, and PlaceSign needs the final size to
    // centre the label.
    sign->label->GetTextSize(size);
    sign->label->SetSize(size);
    PlaceSign(sign);
    SortByLayer();
    sign->label->Show(Visible(filter_, sign->type) ? 1 : 0);
}

void HUDMap::SetSignFilter(std::uint32_t mask) {
    // The mask is kept for signs and labels made later. A mask of 5 shows types 1 and 4; the
    // border arrow of a hidden sign disappears too, since Draw checks the picture's visibility.
    filter_ = mask;
    for (MapSign* sign : signs_) {
        const int show = Visible(mask, sign->type) ? 1 : 0;
        if (sign->picture) sign->picture->Show(show);
        if (sign->label) sign->label->Show(show);
    }
}

// Switching it on is not enough for an arrow to appear: ClampToEdge also needs clamping_ and a
// point outside the control.
void HUDMap::SetEdgeArrow(MapSign* sign, bool on) {
    if (!sign || !sign->picture) return;
    MarkDrawChanged();
    if (on) {
        sign->flags |= MapSign::kEdgeArrow;
        sign->edgeArrow = CHUDRes_Instance().GetBGStyle(kEdgeArrowStyle);
        ClampToEdge(sign);
    } else {
        sign->flags &= ~static_cast<std::uint32_t>(MapSign::kEdgeArrow | MapSign::kPinned);
        sign->edgeArrow = nullptr;
    }
}

void HUDMap::SetBackground(const CHUDBGStyle* picture) {
    MarkDrawChanged();
    // Without a picture there is no new layout, so the signs keep their places. A new picture
    // keeps the current scale and view centre until FitToView or the setters change them.
    if (!picture) {
        picture_ = nullptr;
        pictureWidth_ = pictureHeight_ = 0;
        return;
    }
    picture_ = picture;
    pictureWidth_ = StyleSize(picture).width;
    pictureHeight_ = StyleSize(picture).height;
    Relayout();
}

void HUDMap::Relayout() {
    MarkDrawChanged(); // the picture, the path and the edge arrows are drawn by the map itself
    pictureRect_.size = HUD_SIZE(Round(pictureWidth_ * scale_), Round(pictureHeight_ * scale_));
    const HUD_POSITION s(Round(viewCenter_.x * scale_), Round(viewCenter_.y * scale_));
    const HUD_SIZE size = GetSize();
    // Puts the view centre in the middle of the control. With a width of 400, scale 0.5 and centre
    // x 600, the picture starts at 200 - 300 = -100, and point 600 lands at 300 - 100 = 200. The
    // signs are placed after this because they read the rectangle.
    pictureRect_.pos = HUD_POSITION(size.width / 2 - s.x, size.height / 2 - s.y);
    for (MapSign* sign : signs_) PlaceSign(sign);
    if (clamping_)
        for (MapSign* sign : signs_) ClampToEdge(sign);
}

void HUDMap::SetViewCenter(const HUD_POSITION& point) {
    viewCenter_ = point;
    Relayout();
}

void HUDMap::SetScale(float scale) {
    // A scale that is zero or not a number would make every point the same and the picture points
    // under the mouse undefined: the old scale stays.
    if (!(scale > 0.0f) || std::isinf(scale)) return;
    scale_ = scale;
    Relayout();
    // The dots were spaced for the old scale and must be laid out anew. The copy keeps the
    // argument separate from waypoints_, which SetPath assigns.
    if (!waypoints_.empty()) SetPath(std::vector<HUD_POSITION>(waypoints_));
}

void HUDMap::FitToView() {
    if (!picture_) return;
    const HUD_SIZE size = GetSize();
    // An empty picture or control has nothing to fit: the scale stays.
    if (pictureWidth_ <= 0 || pictureHeight_ <= 0 || size.width <= 0 || size.height <= 0) return;
    const float control = static_cast<float>(size.width) / static_cast<float>(size.height);
    const float picture = static_cast<float>(pictureWidth_) / static_cast<float>(pictureHeight_);
    // The tighter side decides, so the whole picture fits. A 400x300 control (1.33) and a 1000x500
    // picture (2.0) give 400 / 1000 = 0.4, a picture of 400x200.
    scale_ = control < picture ? static_cast<float>(size.width) / static_cast<float>(pictureWidth_)
                               : static_cast<float>(size.height) / static_cast<float>(pictureHeight_);
    viewCenter_ = HUD_POSITION(pictureWidth_ / 2, pictureHeight_ / 2);
    Relayout();
    if (!waypoints_.empty()) SetPath(std::vector<HUD_POSITION>(waypoints_));
}

// Lays the dots from the path's last waypoint back to its first, so dot 0 is the destination and
// dot i lies i spacings from it along the path. UpdatePathProgress relies on this to shorten the
// path by cutting the end of the list.
std::vector<HUD_POSITION> HUDMap::LayOutDots(const std::vector<HUD_POSITION>& path, float scale) {
    std::vector<HUD_POSITION> dots;
    if (path.empty()) return dots;
    std::vector<float> qx, qy;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        qx.push_back(it->x * scale);
        qy.push_back(it->y * scale);
    }
    dots.emplace_back(static_cast<int>(qx[0]), static_cast<int>(qy[0]));
    // d is the distance from the start of the current segment to the next dot, carried over
    // corners. With a spacing of 10, a segment of 25 gets dots at 10 and 20; d is then 30 - 25 = 5
    // into the next one.
    float d = static_cast<float>(kDotSpacing);
    for (std::size_t k = 0; k + 1 < qx.size(); ++k) {
        const float dx = qx[k + 1] - qx[k];
        const float dy = qy[k + 1] - qy[k];
        const float length = std::sqrt(dx * dx + dy * dy);
        // Two equal waypoints make a segment without direction; skipping it avoids dividing by
        // zero and leaves d as it was.
        if (length > 0.0f) {
            const float ux = dx / length, uy = dy / length;
            while (d <= length) {
                dots.emplace_back(Round(qx[k] + ux * d), Round(qy[k] + uy * d));
                d += static_cast<float>(kDotSpacing);
            }
        }
        d -= length;
    }
    return dots;
}

void HUDMap::SetPath(const std::vector<HUD_POSITION>& path) {
    if (path.empty()) {
        ClearPath();
        return;
    }
    MarkDrawChanged();
    waypoints_ = path;
    dots_ = LayOutDots(path, scale_);
    CHUDManager& manager = CHUDManager_Instance();
    // Sprites are added when a path needs more than before and are kept for later paths; the
    // destructor returns them to the manager.
    while (sprites_.size() < dots_.size()) {
        // The sprite pool can run dry: the dots beyond the sprites taken are drawn without animation.
        CHUDSprite* sprite = manager.CreateSprite();
        if (!sprite) break;
        sprite->SetName(kPathSprite);
        sprites_.push_back(sprite);
    }
    for (std::size_t i = 0; i < dots_.size() && i < sprites_.size(); ++i) {
        CHUDSprite* sprite = sprites_[i];
        sprite->Show(1);
        sprite->SetLoop(1);
        // Each dot runs 0.1 further along in time than the one before, so dot 5 starts at 0.5 and
        // the animation travels along the path.
        sprite->SetTimeOffset(static_cast<float>(i) * kDotTimeStep);
    }
}

// Takes the route that remains and drops the dots already passed, without moving the others, so
// they do not jump while the player walks. It cannot add dots; a longer or different route needs
// SetPath. The stored waypoints are still replaced, so that a later change of scale lays out just
// the remainder.
void HUDMap::UpdatePathProgress(const std::vector<HUD_POSITION>& path) {
    if (path.empty()) {
        ClearPath();
        return;
    }
    waypoints_ = path;
    if (dots_.size() < 2) return;
    float total = 0.0f;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const float dx = (path[k + 1].x - path[k].x) * scale_;
        const float dy = (path[k + 1].y - path[k].y) * scale_;
        total += std::sqrt(dx * dx + dy * dy);
    }
    for (std::size_t i = 1; i < dots_.size(); ++i)
        if (static_cast<float>(kDotSpacing * static_cast<int>(i)) > total) {
            MarkDrawChanged();
            dots_.resize(i);
            break;
        }
}

// The sprites stay in sprites_ for the next path; without dots Draw does not use them.
void HUDMap::ClearPath() {
    if (!dots_.empty()) MarkDrawChanged();
    waypoints_.clear();
    dots_.clear();
}

HUD_POSITION HUDMap::ControlPointOf(const HUD_POSITION& picturePoint) const {
    return HUD_POSITION(Round(picturePoint.x * scale_) + pictureRect_.pos.x,
                        Round(picturePoint.y * scale_) + pictureRect_.pos.y);
}

// The inverse of ControlPointOf, within rounding. The borders count as inside, so a coordinate can
// equal the picture's full width or height; outside, the result is left unset.
bool HUDMap::PicturePointAt(const HUD_POSITION& local, HUD_POSITION& out) const {
    const HUD_RECT& r = pictureRect_;
    if (local.x < r.pos.x || local.y < r.pos.y || local.x > r.pos.x + r.size.width ||
        local.y > r.pos.y + r.size.height)
        return false;
    const float inverse = 1.0f / scale_;
    out = HUD_POSITION(static_cast<int>((local.x - r.pos.x) * inverse), static_cast<int>((local.y - r.pos.y) * inverse));
    return true;
}

void HUDMap::OnLeftButtonUp(CHUDMouseMsg& msg) {
    HUD_POSITION local;
    // Decided before the base class handles the message, because handlers run there may add,
    // remove or move children.
    const bool self = ChildFromPoint(msg.point, local) == nullptr;
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnLeftButtonUp(msg);
    // A handler may have destroyed this control, so no member may be touched before the life token
    // is checked.
    if (alive.expired() || !self) return;
    HUD_POSITION point;
    if (!PicturePointAt(msg.point, point)) return;
    GuiMapPointEvent args(GetID(), true);
    args.sender = this;
    args.SetPoint(point.x, point.y);
    FireEvent(GuiMapPointEvent::kClickId, args);
}

void HUDMap::OnMouseMove(CHUDMouseMsg& msg) {
    HUD_POSITION local;
    const bool self = ChildFromPoint(msg.point, local) == nullptr;
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnMouseMove(msg);
    if (alive.expired()) return;
    HUD_POSITION point;
    if (self && PicturePointAt(msg.point, point)) {
        // The map's own tips are on while the mouse is over bare picture, and off over a child or
        // outside the picture.
        EnableTips(1);
        GuiMapPointEvent args(GetID());
        args.sender = this;
        args.SetPoint(point.x, point.y);
        FireEvent(GuiMapPointEvent::kHoverId, args);
    } else {
        EnableTips(0);
    }
}

// Reports a click on a sign as a click on the map, but at the sign's stored point and not at the
// mouse position, so listeners get the exact target.
void HUDMap::OnSignClicked(CHUDEventArgs* args) {
    if (!args) return;
    for (MapSign* sign : signs_)
        if (sign->picture && sign->picture->GetID() == args->senderId) {
            GuiMapPointEvent event(GetID(), true);
            event.sender = this;
            event.SetPoint(sign->point.x, sign->point.y);
            FireEvent(GuiMapPointEvent::kClickId, event);
            // Leaves at once, since a handler of the event may have changed signs_ and made the
            // loop's iterator invalid.
            return;
        }
}

void HUDMap::DrawStyleCentred(const CHUDBGStyle* background, const HUD_POSITION& at, const HUD_RECT& clip) {
    if (!background) return;
    const HUD_SIZE size = StyleSize(background);
    CHUDImageRender image;
    image.SetImage(background->items[0]);
    image.SetSize(size);
    image.SetMode(0);
    image.Draw(HUD_POSITION(at.x - size.width / 2, at.y - size.height / 2), clip);
}

void HUDMap::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_POSITION origin = GetScreenPos();
    HUD_RECT clip = GetScreenRect();
    // With nothing left to show, the clip becomes an empty rectangle and drawing goes on with it.
    if (!CHUDRenderer::ClipRect(clip, context.clip)) clip = HUD_RECT(clip.pos, HUD_SIZE());
    // The masked picture is drawn at once, over what lies under it: the held buffers go first.
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.FlushHeld();
    if (picture_) {
        const HUD_POSITION at = origin + pictureRect_.pos;
        background_.SetImage(picture_->items[0]);
        background_.SetSize(pictureRect_.size);
        background_.SetMode(0);
        if (maskShader_ == -1) {
            background_.Draw(at, clip);
        } else {
            // The part of the picture the control shows (the picture is larger than the control), at the
            // depth the next drawing takes, as the plain picture would be: a fixed far depth lies behind the
            // dialog's own background, drawn before it, and the picture is not seen.
            HUDTexQuad clipped;
            if (background_.GetClippedQuad(clipped, at, clip)) {
                clipped.colour = background_.GetColor();
                renderer.DrawEffectQuad(maskShader_, picture_->items[0][0].texture, clipped);
            }
        }
    }
    DrawChildren(context);
    const HUD_POSITION base = origin + pictureRect_.pos;
    if (!dots_.empty()) {
        CHUDRes& res = CHUDRes_Instance();
        const CHUDBGStyle* dot = res.GetBGStyle(kDotStyle);
        // Painted after the children, so the path lies over the signs. The loop leaves out the
        // last dot, the one nearest the path's start; a path of one dot shows just the end mark,
        // which is drawn over dot 0 below.
        for (std::size_t i = 0; i + 1 < dots_.size(); ++i) {
            const HUD_POSITION at = base + dots_[i];
            DrawStyleCentred(dot, at, clip);
            // There may be fewer sprites than dots, hence the index check.
            if (i < sprites_.size() && sprites_[i]->IsVisible()) {
                const HUD_SIZE size = sprites_[i]->GetSize();
                sprites_[i]->Draw(HUD_POSITION(at.x - size.width / 2, at.y - size.height / 2), clip);
            }
        }
        DrawStyleCentred(res.GetBGStyle(kPathEndStyle), base + dots_[0], clip);
    }
    // Pinned points are control coordinates, so they are offset by the control's origin and not by
    // the picture's corner like the dots.
    for (MapSign* sign : signs_)
        if ((sign->flags & MapSign::kPinned) && sign->edgeArrow && sign->picture && sign->picture->IsVisible())
            DrawStyleCentred(sign->edgeArrow, origin + sign->pinnedPoint, clip);
    CHUDWindow::Draw(context);
}
