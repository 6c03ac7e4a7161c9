/*
 * Keeps one line of text in step with a text block, a caret and a two-ended selection. Characters
 * and keys arrive through HandleChar and OnKeyDown and reach InsertChar, EraseText or
 * DeleteSelection, which change text_ and hand it to the text block. PlaceCaret, Collapse and
 * UpdateScroll then follow in that order, because each uses what the one before it set. In
 * password mode typed characters enter text_ as asterisks, while their bytes are kept enciphered
 * in passwordCipher_. An event handler may destroy the box, so a life token is checked before
 * members are used after an event.
 */
#include "hudlib/HUDEditBox.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDEditPaint.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDStyleStates.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Encoding.h"
#include "platform/VirtualKeys.h"
#include "services/crypto/AesContext.h"

namespace {

constexpr int kCaretWidth = 2;
// Pixels by which left-aligned text shifts at a time, so the view moves in jumps and not with each
// character.
constexpr int kScrollStep = 50;
// Index into colors[0] of the colour style, used for the selection band.
constexpr int kSelectedState = 5;
constexpr std::uint32_t kTextBlockFormat = 8;

bool KeyDown(int key) {
    return IsHUDKeyDown(key) != 0;
}

// Without a style or font the height is 0, and so is that of the caret and of the selection band,
// which copies the caret's.
int FontHeight(const CHUDFontStyle* style) {
    return style && style->font ? style->font->GetLineSpacing() : 0;
}

} // namespace

CHUDEditBox::CHUDEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDEditBox(kTypeId, parent, id, rect) {}

CHUDEditBox::CHUDEditBox(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(typeId, parent, id, rect) {
    caret_.SetOwner(this);
    // Four blanks read as a big-endian length give 0x20202020, not 32, so DecipherPassword takes a
    // frame of blanks as never written.
    std::memset(passwordCipher_, ' ', sizeof passwordCipher_);
    EnableKeyInput(1);
    // The qualified calls name this class's own versions, the only ones virtual dispatch could
    // reach while this constructor runs.
    CHUDEditBox::SetFontStyle(CHUDRes_Instance().GetFontStyle(kDefaultStyleId)); // makes the text block
    CHUDEditBox::SetColorStyle(colorStyle_);
}

CHUDEditBox::~CHUDEditBox() {
    if (GetFocus()) { // the cursor and the input method come back with the focus that goes
        CHUDManager_Instance().ShowCursor(true);
        if (!readOnly_) CHUDManager_Instance().EnableIME(false);
    }
    // Otherwise the input object would go on holding a pointer to a destroyed box.
    if (CHUDInput_Instance().GetCapture() == this) CHUDInput_Instance().ReleaseCapture(this);
    if (textBlock_) CHUDManager_Instance().ReleaseTextBlock(textBlock_);
    textBlock_ = nullptr;
    std::memset(passwordCipher_, ' ', sizeof passwordCipher_);
}

// ---- styles and text ------------------------------------------------------------------------------

void CHUDEditBox::SetColorStyle(const CHUDColorStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetColorStyle(style);
    if (style) caret_.SetColor(style->colors[0][kHUDStateFocus]);
}

// A new style replaces the text block and shows text_ in the new one, with caret and selection
// back at index 0. Setting the same style again returns early and keeps the caret; the test of
// textBlock_ lets the first call through even when the style already matches.
void CHUDEditBox::SetFontStyle(const CHUDFontStyle* style) {
    MarkDrawChanged();
    if (style == fontStyle_ && textBlock_) return;
    CHUDWindow::SetFontStyle(style);
    CHUDManager& manager = CHUDManager_Instance();
    if (textBlock_) manager.ReleaseTextBlock(textBlock_);
    textBlock_ = manager.CreateTextBlock(__FILE__, __LINE__);
    if (textBlock_) {
        if (style) textBlock_->SetFont(*style);
        if (colorStyle_) textBlock_->SetColor(colorStyle_->colors[0][kHUDStateNormal]);
        textBlock_->SetFormat(kTextBlockFormat);
        ShowText(text_.c_str(), static_cast<int>(text_.size()));
    }
    caret_.SetSize(HUD_SIZE(kCaretWidth, FontHeight(style)));
    caretIndex_ = 0;
    caret_.SetPos(HUD_POSITION());
    Collapse();
}

void CHUDEditBox::ShowText(const wchar_t* text, int length) {
    MarkDrawChanged();
    if (textBlock_) textBlock_->SetTextN(text, length);
}

int CHUDEditBox::SetText(const CHUDString& text) {
    MarkDrawChanged();
    if (!textBlock_) return 0;
    text_ = text;
    // The block must hold the new text before PlaceCaret runs, since the caret's x is summed from
    // the block's character widths.
    ShowText(text_.c_str(), static_cast<int>(text_.size()));
    PlaceCaret(static_cast<int>(text_.size()));
    Collapse();
    UpdateScroll();
    return 1;
}

int CHUDEditBox::SetText(const char* utf8) {
    MarkDrawChanged();
    return SetText(utf8 ? platform::Utf8ToWide(utf8) : CHUDString());
}

void CHUDEditBox::SetTextFormat(std::uint32_t flags) {
    MarkDrawChanged();
    textFormat_ = flags;
    UpdateScroll();
}

// The letter "a" followed by U+4E2D weighs 1 + 2 = 3; code 256 itself still counts 1.
int CHUDEditBox::WeightedLength(const CHUDString& text) {
    int length = 0;
    for (wchar_t c : text) length += static_cast<std::uint32_t>(c) > 256 ? 2 : 1;
    return length;
}

// ---- positions ------------------------------------------------------------------------------------

int CHUDEditBox::XOfIndex(int index) {
    if (!textBlock_) return 0;
    int x = 0;
    // Only characters left of the index are summed, so index 0 gives 0 and the text length gives
    // the right edge of the last character.
    for (int i = 0; i < index; ++i) x += textBlock_->GetCharSize(i).width;
    return x;
}

int CHUDEditBox::IndexOfX(int x) {
    const int length = static_cast<int>(text_.size());
    int left = 0;
    for (int i = 0; i < length; ++i) {
        const int right = left + (textBlock_ ? textBlock_->GetCharSize(i).width : 0);
        // With two characters 10 wide, x = 14 is 4 from the left edge and 6 from the right, giving
        // index 1, while x = 16 gives 2. A tie at 15 stays left. A negative x gives 0, and an x
        // past the last character falls through to the length.
        if (right > x) return (right - x < x - left) ? i + 1 : i;
        left = right;
    }
    return length;
}

void CHUDEditBox::PlaceCaret(int index) {
    // Callers may pass an index outside the text; it is clamped so that text_.insert and the width
    // sum stay in range.
    caretIndex_ = std::clamp(index, 0, static_cast<int>(text_.size()));
    caret_.SetPos(HUD_POSITION(XOfIndex(caretIndex_), 0));
}

void CHUDEditBox::Collapse() {
    MarkDrawChanged();
    // Both ends take the caret's index and point, so PlaceCaret has to run first or the selection
    // would collapse at the old place.
    selAnchor_.index = caretIndex_;
    selAnchor_.point = caret_.GetPos();
    selActive_ = selAnchor_;
}

HUD_RECT CHUDEditBox::GetTextArea() {
    // Style and size are applied on each call, so a resized box gets a fitting area without having
    // to notify the background.
    background_.SetStyle(splitStyle_);
    background_.SetSize(GetSize());
    return background_.GetPieceRect(1, 1);
}

void CHUDEditBox::UpdateScroll() {
    const HUD_RECT area = GetTextArea();
    const HUD_SIZE textSize = textBlock_ ? textBlock_->GetTextSize() : HUD_SIZE();
    const int caretX = caret_.GetPos().x;
    // Centred text keeps its horizontal scroll. Right-aligned text leaves room for the caret: area
    // 100, text 60 and caret 2 give 38. Otherwise the scroll moves only when the caret leaves the
    // area: with width 120 and a caret at 130 it goes from 0 to -50, showing the caret at 80; a
    // caret back at 40 would show at -10, so it returns to 0.
    if (!(textFormat_ & kAlignCenter)) {
        if (textFormat_ & kAlignRight) {
            scroll_.x = area.size.width - textSize.width - caret_.GetSize().width;
        } else {
            while (caretX + scroll_.x >= area.size.width) scroll_.x -= kScrollStep;
            while (caretX + scroll_.x < 0) scroll_.x += kScrollStep;
        }
    }
    if (textFormat_ & kAlignMiddle)
        scroll_.y = (area.size.height - textSize.height) / 2;
    else if (textFormat_ & kAlignBottom)
        scroll_.y = area.size.height - textSize.height;
    else
        scroll_.y = 0;
}

int CHUDEditBox::SelectAll() {
    MarkDrawChanged();
    if (text_.empty()) return 0;
    // The anchor goes to the start and the caret to the end, so a following Shift+Left shrinks the
    // selection from the right.
    selAnchor_.index = 0;
    selAnchor_.point = HUD_POSITION();
    PlaceCaret(static_cast<int>(text_.size()));
    selActive_.index = caretIndex_;
    selActive_.point = caret_.GetPos();
    UpdateScroll();
    return 1;
}

int CHUDEditBox::GetSelectedText(CHUDString& out) const {
    // The active end may lie before the anchor: anchor 5 and active 2 copy three characters from
    // index 2. When 0 is returned, the output string is left as it was.
    const int a = std::min(selAnchor_.index, selActive_.index);
    const int b = std::max(selAnchor_.index, selActive_.index);
    if (a == b || a < 0 || b > static_cast<int>(text_.size())) return 0;
    out = text_.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    return 1;
}

// ---- editing --------------------------------------------------------------------------------------

void CHUDEditBox::FireTextChanged() {
    CHUDEventArgs args(this, id_, HUDEvent::TextChanged);
    FireEvent(HUDEvent::TextChanged, args);
}

void CHUDEditBox::EraseText(int index, int count) {
    const int length = static_cast<int>(text_.size());
    if (index < 0 || count <= 0 || index >= length) return;
    count = std::min(count, length - index);
    // The password goes first because PasswordErase checks the position against text_, which must
    // still hold the characters. Caret and selection are not moved here; the callers do that
    // afterwards.
    if (passwordMode) PasswordErase(index, count);
    text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    ShowText(text_.c_str(), static_cast<int>(text_.size()));
}

bool CHUDEditBox::DeleteSelection() {
    MarkDrawChanged();
    const int a = std::min(selAnchor_.index, selActive_.index);
    const int b = std::max(selAnchor_.index, selActive_.index);
    if (a == b) return false;
    // Erasing starts at the lower index whichever way the selection was made, and the caret ends
    // up there.
    EraseText(a, b - a);
    PlaceCaret(a);
    Collapse();
    UpdateScroll();
    return true;
}

bool CHUDEditBox::InsertChar(std::uint16_t code) {
    MarkDrawChanged();
    CHUDCharEventArgs filter(this, id_, HUDEvent::Char);
    filter.character = code;
    // The filter handler can refuse the character or destroy the box, so the token is tested
    // before the result and before any member.
    std::weak_ptr<const char> alive = GetLifeToken();
    FireEvent(HUDEvent::Char, filter);
    if (alive.expired() || !filter.accept) return false;
    // The selection goes before the length is measured, so that the characters being replaced make
    // room for the new one.
    DeleteSelection();
    // A limit of -1 means none. With limit 10 and a text weighing 9, a narrow character makes 10
    // and passes, while one with a code above 256 makes 11 and is refused.
    if (lengthLimit_ != -1 && lengthLimit_ < WeightedLength(text_) + (code > 256 ? 1 : 0) + 1) return false;
    wchar_t shown = static_cast<wchar_t>(code);
    if (passwordMode) {
        // The password frame is updated first; if the bytes do not fit, text_ stays unchanged and
        // the two keep matching.
        if (!PasswordInsert(caretIndex_, code)) return false;
        shown = L'*';
    }
    text_.insert(static_cast<std::size_t>(caretIndex_), 1, shown);
    ShowText(text_.c_str(), static_cast<int>(text_.size()));
    PlaceCaret(caretIndex_ + 1);
    Collapse();
    UpdateScroll();
    return true;
}

void CHUDEditBox::HandleChar(std::uint16_t code) {
    std::weak_ptr<const char> alive = GetLifeToken();
    switch (code) {
        // The key codes for Backspace, Enter and Escape equal the control characters 8, 13 and 27,
        // so they can be compared with a character code.
        case platform::VK_BACK: {
            bool changed = DeleteSelection();
            if (!changed && caretIndex_ > 0) {
                const int at = caretIndex_ - 1;
                EraseText(at, 1);
                PlaceCaret(at);
                Collapse();
                UpdateScroll();
                changed = true;
            }
            if (!changed) caret_.RestartBlink();
            // The event comes last, as its handler may destroy the box and no member is used after
            // it.
            if (changed) FireTextChanged();
            return;
        }
        case platform::VK_RETURN: {
            CHUDEventArgs args(this, id_, HUDEvent::Enter);
            FireEvent(HUDEvent::Enter, args);
            return;
        }
        case platform::VK_ESCAPE:
            // Escape gives up the focus through the parent, and does nothing when the parent is
            // not a container.
            if (auto* parent = dynamic_cast<CHUDContainer*>(parent_)) parent->SetFocusChild(nullptr);
            return;
        default:
            if (InsertChar(code) && !alive.expired()) FireTextChanged();
            return;
    }
}

void CHUDEditBox::OnChar(CHUDKeyMsg& msg) {
    CHUDWindow::OnChar(msg);
    if (readOnly_) return;
    HandleChar(msg.character);
}

void CHUDEditBox::OnKeyDown(CHUDKeyMsg& msg) {
    CHUDWindow::OnKeyDown(msg);
    if (readOnly_) return;
    const int length = static_cast<int>(text_.size());
    switch (msg.virtualKey) {
        case platform::VK_END:
        case platform::VK_HOME:
            PlaceCaret(msg.virtualKey == platform::VK_END ? length : 0);
            Collapse();
            UpdateScroll();
            return;
        case platform::VK_LEFT:
        case platform::VK_RIGHT: {
            const bool shift = KeyDown(platform::VK_SHIFT);
            const int step = msg.virtualKey == platform::VK_LEFT ? -1 : 1;
            const int target = caretIndex_ + step;
            // At either end of the text the caret stays put. Without Shift the selection still
            // collapses; with Shift it is kept.
            if (target < 0 || target > length) {
                caret_.RestartBlink();
                if (!shift) Collapse();
                return;
            }
            PlaceCaret(target);
            // Shift moves only the active end, leaving the anchor where the selection began.
            if (shift) {
                selActive_.index = caretIndex_;
                selActive_.point = caret_.GetPos();
            } else {
                Collapse();
            }
            UpdateScroll();
            return;
        }
        case platform::VK_DELETE: {
            bool changed = DeleteSelection();
            // Delete removes the character after the caret, so the caret index stays the same,
            // unlike Backspace, which steps back by one.
            if (!changed && caretIndex_ < length) {
                EraseText(caretIndex_, 1);
                PlaceCaret(caretIndex_);
                Collapse();
                UpdateScroll();
                changed = true;
            }
            if (changed)
                FireTextChanged();
            else
                caret_.RestartBlink();
            return;
        }
        default:
            break;
    }
    // Letter keys have the codes of their capitals. A read-only box has returned by now, so these
    // shortcuts do not reach it.
    if (!KeyDown(platform::VK_CONTROL)) return;
    if (msg.virtualKey == 'C')
        Copy();
    else if (msg.virtualKey == 'V')
        Paste();
    else if (msg.virtualKey == 'X')
        Cut();
}

// ---- clipboard ------------------------------------------------------------------------------------

int CHUDEditBox::Copy() {
    CHUDString selected;
    // In password mode this copies the asterisks held in text_, not the typed characters.
    if (!GetSelectedText(selected)) return 0;
    CHUDManager_Instance().CopyToClipboard(selected);
    return 1;
}

int CHUDEditBox::Cut() {
    // With nothing selected, Copy fails and the text is left alone.
    if (!Copy()) return 0;
    DeleteSelection();
    return 1;
}

int CHUDEditBox::Paste() {
    std::wstring clip;
    if (!CHUDManager_Instance().PasteFromClipboard(clip)) return 0;
    std::weak_ptr<const char> alive = GetLifeToken();
    // Each character takes the same path as a typed one, so filter, length limit and password
    // handling apply, and the first one accepted replaces the selection. Only the first line is
    // taken: "ab", a line break and "cd" insert "ab".
    for (wchar_t c : clip) {
        if (c == 13 || c == 10) break;
        if (static_cast<std::uint32_t>(c) > 0xFFFF) continue; // beyond what a character message carries
        HandleChar(static_cast<std::uint16_t>(c));
        // A handler run by HandleChar may have destroyed the box, so the caret must not be
        // touched.
        if (alive.expired()) return 1;
    }
    caret_.RestartBlink();
    return 1;
}

// ---- password -------------------------------------------------------------------------------------

void CHUDEditBox::ResetCipher() {
    std::memset(passwordCipher_, ' ', sizeof passwordCipher_);
}

std::string CHUDEditBox::DecipherPassword() const {
    std::string plain(kPasswordBytes, ' ');
    const std::uint32_t length = (std::uint32_t(passwordCipher_[0]) << 24) | (std::uint32_t(passwordCipher_[1]) << 16) |
                                 (std::uint32_t(passwordCipher_[2]) << 8) | std::uint32_t(passwordCipher_[3]);
    if (length != kPasswordBytes) return plain; // never written
    std::uint8_t out[kPasswordBytes];
    // A failed decryption gives the same 32 blanks as an unwritten frame, so callers need no
    // separate error path.
    if (AesDecrypt(passwordCipher_, kCipherSize, out, sizeof out) != 0) return plain;
    plain.assign(reinterpret_cast<const char*>(out), sizeof out);
    std::memset(out, 0, sizeof out);
    return plain;
}

void CHUDEditBox::EncipherPassword(const std::string& plain) {
    std::uint8_t in[kPasswordBytes];
    std::memset(in, ' ', sizeof in);
    // Shorter passwords stay padded with blanks to 32 bytes; PasswordInsert trims this padding
    // again.
    std::memcpy(in, plain.data(), std::min(plain.size(), sizeof in));
    // On failure the frame goes back to blanks, so no partly written result is later read as a
    // password.
    if (AesEncrypt(in, passwordCipher_, sizeof in, kCipherSize) != 0) ResetCipher();
    std::memset(in, 0, sizeof in);
}

bool CHUDEditBox::PasswordInsert(int position, std::uint16_t code) {
    // Passwords are held in lower case: typing "A" stores "a".
    const wchar_t lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(code)));
    const std::string bytes = platform::WideToUtf8(std::wstring(1, lower));
    std::string plain = DecipherPassword();
    // When all bytes are blank the search returns npos, and adding 1 wraps it to 0, so the whole
    // string is erased.
    plain.erase(plain.find_last_not_of(' ') + 1); // the blanks that pad the frame
    // Character indices serve as byte positions; blanks stand in for a position past the bytes.
    if (static_cast<std::size_t>(position) > plain.size()) plain.resize(static_cast<std::size_t>(position), ' ');
    plain.insert(static_cast<std::size_t>(position), bytes);
    // The limit counts UTF-8 bytes, not characters. At 33 bytes the old frame is kept, and the
    // false result makes InsertChar drop the character.
    const bool fits = plain.size() <= kPasswordBytes;
    if (fits) EncipherPassword(plain);
    std::fill(plain.begin(), plain.end(), '\0');
    return fits;
}

void CHUDEditBox::PasswordErase(int position, int count) {
    if (text_.empty() || position >= static_cast<int>(text_.size())) return;
    std::string plain = DecipherPassword();
    if (static_cast<std::size_t>(position) < plain.size())
        plain.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
    // Once only blanks remain, the frame returns to its unwritten form instead of holding
    // enciphered blanks.
    if (plain.find_first_not_of(' ') == std::string::npos)
        ResetCipher();
    else
        EncipherPassword(plain);
    std::fill(plain.begin(), plain.end(), '\0');
}

std::string CHUDEditBox::GetPassword() const {
    if (!passwordMode || text_.empty()) return std::string();
    std::string plain = DecipherPassword();
    // A password that fills all 32 bytes has no blank; find then gives npos and substr takes
    // everything.
    const std::size_t end = plain.find(' ');
    std::string password = plain.substr(0, end);
    std::fill(plain.begin(), plain.end(), '\0');
    return password;
}

void CHUDEditBox::GetPasswordCipher(std::uint8_t out[kCipherSize]) const {
    std::memcpy(out, passwordCipher_, kCipherSize);
}

void CHUDEditBox::ClearPasswordIfEmpty() {
    MarkDrawChanged();
    if (passwordMode && text_.empty()) ResetCipher();
}

// ---- focus and mouse ------------------------------------------------------------------------------

void CHUDEditBox::SetFocus(int flag) {
    MarkDrawChanged();
    CHUDWindow::SetFocus(flag);
    CHUDManager& manager = CHUDManager_Instance();
    std::weak_ptr<const char> alive = GetLifeToken();
    if (flag) {
        manager.ShowCursor(false);
        caret_.Show(1);
        // A read-only box takes no typing, so it leaves the input method as it is.
        if (!readOnly_) manager.EnableIME(true);
        CHUDEventArgs args(this, id_, HUDEvent::FocusIn);
        FireEvent(HUDEvent::FocusIn, args);
    } else {
        manager.ShowCursor(true);
        caret_.Show(0);
        if (!readOnly_) manager.EnableIME(false);
        CHUDEventArgs args(this, id_, HUDEvent::FocusOut);
        FireEvent(HUDEvent::FocusOut, args);
    }
}

void CHUDEditBox::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    if (readOnly_) return;
    // Capture is taken before the area test, so a press on the border holds it too; the button
    // release gives it back.
    CHUDInput_Instance().SetCapture(this);
    const HUD_RECT area = GetTextArea();
    if (!area.Contains(msg.point)) return;
    // Removing the area's offset and the scroll turns the mouse point into a text position: 80
    // with an area at 10 and a scroll of -50 gives 120.
    PlaceCaret(IndexOfX(msg.point.x - area.pos.x - scroll_.x));
    Collapse();
    UpdateScroll();
}

void CHUDEditBox::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    if (readOnly_ || !(state_ & kLeftPressed)) return;
    const HUD_RECT area = GetTextArea();
    // The point is not tested against the area, so a drag can go past the edges; IndexOfX then
    // stops at the first or last boundary and UpdateScroll brings the caret into view.
    PlaceCaret(IndexOfX(msg.point.x - area.pos.x - scroll_.x));
    selActive_.index = caretIndex_;
    selActive_.point = caret_.GetPos();
    UpdateScroll();
}

void CHUDEditBox::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    if (readOnly_) return;
    // The caret rejoins the active end, so typing or arrow keys continue from where the drag
    // stopped.
    caretIndex_ = std::clamp(selActive_.index, 0, static_cast<int>(text_.size()));
    caret_.SetPos(selActive_.point);
    CHUDInput_Instance().ReleaseCapture(this);
}

void CHUDEditBox::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDblClk(msg);
    if (readOnly_) return;
    SelectAll();
}

// ---- drawing --------------------------------------------------------------------------------------

void CHUDEditBox::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const bool disabled = context.drawState == kHUDStateDisable || !enabled_;
    const int state = CHUDEditPaint::StateOf(disabled, GetFocus() != 0, IsHovered());
    const std::uint32_t colour = colorStyle_ ? colorStyle_->colors[0][state] : 0xFFFFFFFF;
    HUD_RECT area = GetTextArea();
    background_.SetState(state);
    const HUD_POSITION at = context.origin + rect_.pos;
    background_.Draw(at, context.clip);
    area.pos += at;
    // When this fails, the text, caret, sprite and hover update below are all skipped.
    if (!CHUDRenderer::ClipRect(area, context.clip)) return;

    // The piece is asked for again because clipping may have moved the corner of area; text placed
    // from that corner would shift when the box is partly hidden.
    const HUD_POSITION textOrigin = at + background_.GetPieceRect(1, 1).pos + scroll_;
    // The band is drawn before the text so that the characters stay visible on top of it.
    if (!readOnly_ && GetFocus() && !disabled && selAnchor_.index != selActive_.index)
        CHUDEditPaint::FillSelection(textOrigin, selAnchor_.point.x, selActive_.point.x, caret_.GetSize().height, area,
                                     colorStyle_ ? colorStyle_->colors[0][kSelectedState] : 0xFF0000FF);
    if (textBlock_) {
        textBlock_->SetColor(colour);
        textBlock_->Draw(textOrigin, area);
    }
    if (!readOnly_ && !disabled) caret_.Draw(textOrigin, area);
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}
