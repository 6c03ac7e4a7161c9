/*
 * Joins two sibling windows with an arrow built from styled images and stretched lines. Connect
 * picks the start and end points on the windows' edges, and LayOut turns them into a piece mask,
 * positions relative to the arrow and new window bounds. Draw then paints just the pieces in the
 * mask, so a layout must have run before anything shows. The mask bits, the image indices and the
 * style table share one order and must change together.
 */
#include "hudlib/HUDArrow.h"

#include <algorithm>
#include <cstdlib>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"

namespace {

// Background styles of the image pieces in bit order, then the split styles of the two lines.
constexpr int kImageStyles[8] = {1020, 1021, 1022, 1023, 1026, 1027, 1024, 1025};
constexpr int kLineStyles[2] = {1012, 1013};
// Image piece indices.
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kCUpLeft = 4, kCUpRight = 5, kCDownLeft = 6, kCDownRight = 7;

} // namespace

CHUDArrow::CHUDArrow(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {
    const CHUDRes& res = CHUDRes_Instance();
    for (int k = 0; k < 8; ++k) {
        // The first item of each background style supplies the image; a missing style sets a null
        // image instead.
        const CHUDBGStyle* style = res.GetBGStyle(kImageStyles[k]);
        images_[k].SetImage(style ? style->items[0] : nullptr);
    }
    for (int k = 0; k < 2; ++k) lines_[k].SetStyle(res.GetSplitStyle(kLineStyles[k]));
}

CHUDArrow::~CHUDArrow() = default;

int CHUDArrow::Connect(CHUDWindow* from, CHUDWindow* to) {
    if (!from || !to) return 0;
    const HUD_RECT a = from->GetRect();
    const HUD_RECT b(to->GetPos(), to->GetSize());
    const int fx = a.pos.x + a.size.width / 2, fy = a.pos.y + a.size.height / 2;
    const int tx = b.pos.x + b.size.width / 2, ty = b.pos.y + b.size.height / 2;
    const int dx = tx - fx, dy = ty - fy;
    HUD_POSITION s(fx, fy), t(fx, fy);
    // Coinciding centres give no direction. LayOut with equal points clears the previous pieces,
    // so an old arrow does not stay on screen.
    if (dx == 0 && dy == 0) {
        LayOut(s, t);
        return 0;
    }
    // Mostly vertical: the path leaves through the top or bottom edge. If the start's centre lies
    // outside the target's horizontal span it bends into the nearer side, otherwise it runs
    // straight down or up.
    if (std::abs(dx) < std::abs(dy)) {
        s = HUD_POSITION(fx, dy > 0 ? a.pos.y + a.size.height : a.pos.y);
        if (fx < b.pos.x)
            t = HUD_POSITION(b.pos.x, ty);
        else if (fx > b.pos.x + b.size.width)
            t = HUD_POSITION(b.pos.x + b.size.width, ty);
        else
            t = HUD_POSITION(fx, dy > 0 ? b.pos.y : b.pos.y + b.size.height);
    } else {
        // Mostly horizontal, ties included. From (0,0) sized 20x20 to (100,50) sized 20x20 the
        // centre y of 10 is above the target, so s is (10,20) and t is (100,60), which makes a
        // bent path.
        t = HUD_POSITION(dx > 0 ? b.pos.x : b.pos.x + b.size.width, ty);
        if (fy < b.pos.y) {
            s = HUD_POSITION(fx, a.pos.y + a.size.height);
        } else if (fy > b.pos.y + b.size.height) {
            s = HUD_POSITION(fx, a.pos.y);
        } else {
            s = HUD_POSITION(dx > 0 ? a.pos.x + a.size.width : a.pos.x, fy);
            t.y = fy;
        }
    }
    LayOut(s, t);
    return pieces_ != 0 ? 1 : 0;
}

// Picks the shape from the offsets e and f: one zero gives a straight arrow, both non-zero a bent
// one, both zero nothing. Positions are reset first, since not every shape sets them all.
void CHUDArrow::LayOut(const HUD_POSITION& s, const HUD_POSITION& t) {
    const int e = t.x - s.x, f = t.y - s.y;
    for (auto& p : imagePos_) p = HUD_POSITION();
    for (auto& r : lineRect_) r = HUD_RECT();
    HUD_RECT bounds(s.x, s.y, 0, 0);
    pieces_ = 0;

    if (f == 0 && e != 0) { // straight horizontal
        const int head = e > 0 ? kRight : kLeft;
        const HUD_SIZE hs = ImageSize(head);
        const int length = std::abs(e);
        bounds = HUD_RECT(std::min(s.x, t.x), s.y - hs.height / 2, length, hs.height);
        if (e > 0) {
            lineRect_[0] = HUD_RECT(0, 0, length - hs.width, hs.height);
            imagePos_[head] = HUD_POSITION(length - hs.width, 0);
        } else {
            imagePos_[head] = HUD_POSITION(0, 0);
            lineRect_[0] = HUD_RECT(hs.width, 0, length - hs.width, hs.height);
        }
        pieces_ = kLineH | (1 << head);
    } else if (e == 0 && f != 0) { // straight vertical
        const int head = f > 0 ? kDown : kUp;
        const HUD_SIZE hs = ImageSize(head);
        const int length = std::abs(f);
        bounds = HUD_RECT(s.x - hs.width / 2, std::min(s.y, t.y), hs.width, length);
        if (f > 0) {
            lineRect_[1] = HUD_RECT(0, 0, hs.width, length - hs.height);
            imagePos_[head] = HUD_POSITION(0, length - hs.height);
        } else {
            imagePos_[head] = HUD_POSITION(0, 0);
            lineRect_[1] = HUD_RECT(0, hs.height, hs.width, length - hs.height);
        }
        pieces_ = kLineV | (1 << head);
    } else if (e != 0 && f != 0) { // bent: vertical from s to the corner at (s.x, t.y), then horizontal
        const int corner = f < 0 ? (e > 0 ? kCUpRight : kCUpLeft) : (e > 0 ? kCDownRight : kCDownLeft);
        const int head = e > 0 ? kRight : kLeft;
        const HUD_SIZE cs = ImageSize(corner);
        const HUD_SIZE hs = ImageSize(head);
        // Corner centred on the bend point; the head top-aligned with the corner at the far end.
        const int cornerX = s.x - cs.width / 2, cornerY = t.y - cs.height / 2;
        // The bounds reach from the corner's outer edge to the tip. For s (10,20), t (100,60) and
        // 16x16 images the corner starts at (2,52) and the bounds are (2,20) sized 98x48.
        const int left = e > 0 ? cornerX : t.x;
        const int right = e > 0 ? t.x : cornerX + cs.width;
        const int top = f < 0 ? cornerY : s.y;
        const int bottom = f < 0 ? s.y : cornerY + cs.height;
        // The head may be taller than the corner it is top-aligned with, so the larger bottom edge
        // decides the height.
        bounds = HUD_RECT(left, top, right - left, std::max(bottom, cornerY + hs.height) - top);
        imagePos_[corner] = HUD_POSITION(cornerX - left, cornerY - top);
        if (f < 0)
            lineRect_[1] = HUD_RECT(cornerX - left, cornerY + cs.height - top, cs.width, s.y - (cornerY + cs.height));
        else
            lineRect_[1] = HUD_RECT(cornerX - left, s.y - top, cs.width, cornerY - s.y);
        if (e > 0) {
            imagePos_[head] = HUD_POSITION(t.x - hs.width - left, cornerY - top);
            lineRect_[0] =
                HUD_RECT(cornerX + cs.width - left, cornerY - top, (t.x - hs.width) - (cornerX + cs.width), cs.height);
        } else {
            imagePos_[head] = HUD_POSITION(t.x - left, cornerY - top);
            lineRect_[0] = HUD_RECT(t.x + hs.width - left, cornerY - top, cornerX - (t.x + hs.width), cs.height);
        }
        pieces_ = kLineH | kLineV | (1 << corner) | (1 << head);
    }
    // A path shorter than its head and corner would give a negative line: length 10 with a head of
    // 16 gives -6, clamped to 0.
    for (auto& r : lineRect_) {
        r.size.width = std::max(0, r.size.width);
        r.size.height = std::max(0, r.size.height);
    }
    CHUDWindow::SetPos(bounds.pos);
    CHUDWindow::SetSize(bounds.size);
}

void CHUDArrow::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_POSITION at = GetScreenPos();
    for (int k = 0; k < 8; ++k)
        if (pieces_ & (1 << k)) images_[k].Draw(at + imagePos_[k], context.clip);
    for (int k = 0; k < 2; ++k) {
        // Shifting kLineH by one gives kLineV, so k matches the index of the line's rectangle.
        if (!(pieces_ & (kLineH << k))) continue;
        lines_[k].SetSize(lineRect_[k].size);
        lines_[k].Draw(at + lineRect_[k].pos, context.clip);
    }
}
