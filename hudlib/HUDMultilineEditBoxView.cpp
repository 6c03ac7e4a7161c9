#include "hudlib/HUDMultilineEditBoxView.h"

#include <algorithm>

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDEditParagraph.h"
#include "hudlib/HUDEditPaint.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDStyleStates.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr int kCaretWidth = 2;
constexpr int kSelectedState = 5;
constexpr wchar_t kLineFeed = 10;
// The record of the view's notices reads this id, which no script function is bound to.
constexpr int kNoticeRecordId = HUDEvent::Enter;

bool KeyDown(int key) {
    return IsHUDKeyDown(key) != 0;
}

} // namespace

CHUDMultilineEditBoxView::CHUDMultilineEditBoxView(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(kTypeId, parent, id, rect) {
    caret_.SetOwner(this);
    Reset();
}

CHUDMultilineEditBoxView::~CHUDMultilineEditBoxView() {
    if (GetFocus()) CHUDManager_Instance().EnableIME(false);
    if (CHUDInput_Instance().GetCapture() == this) CHUDInput_Instance().ReleaseCapture(this);
    ReleaseParagraphs();
}

void CHUDMultilineEditBoxView::Reset() {
    MarkDrawChanged();
    caretParagraph_ = caretIndex_ = 0;
    selStart_ = selEnd_ = selAnchor_ = selActive_ = 0;
    readOnly = 0;
    lengthLimit = -1;
    caret_.SetSize(HUD_SIZE(kCaretWidth, FontHeight()));
    SetText(CHUDString());
    EnableKeyInput(1);
}

int CHUDMultilineEditBoxView::FontHeight() const {
    return fontStyle_ && fontStyle_->font ? fontStyle_->font->GetLineSpacing() : 0;
}

// ---- paragraphs -----------------------------------------------------------------------------------

CHUDEditParagraph* CHUDMultilineEditBoxView::NewParagraph(const CHUDString& text) {
    CHUDEditParagraph* paragraph = CHUDManager_Instance().CreateParagraph();
    if (!paragraph) return nullptr;
    if (fontStyle_) paragraph->SetFont(*fontStyle_);
    paragraph->SetWrapSize(GetSize());
    paragraph->SetText(text.c_str(), static_cast<int>(text.size()));
    return paragraph;
}

void CHUDMultilineEditBoxView::ReleaseParagraphs() {
    for (CHUDEditParagraph* paragraph : paragraphs_) CHUDManager_Instance().ReleaseParagraph(paragraph);
    paragraphs_.clear();
}

const CHUDEditParagraph* CHUDMultilineEditBoxView::GetParagraph(int index) const {
    if (index < 0 || index >= GetParagraphCount()) return nullptr;
    return paragraphs_[static_cast<std::size_t>(index)];
}

void CHUDMultilineEditBoxView::SetText(const CHUDString& text) {
    MarkDrawChanged();
    ReleaseParagraphs();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kLineFeed, start);
        const CHUDString piece = text.substr(start, end == CHUDString::npos ? CHUDString::npos : end - start);
        if (CHUDEditParagraph* paragraph = NewParagraph(piece)) paragraphs_.push_back(paragraph);
        if (end == CHUDString::npos) break;
        start = end + 1;
    }
    caretParagraph_ = caretIndex_ = 0;
    Collapse();
    UpdateCaret();
}

void CHUDMultilineEditBoxView::GetText(CHUDString& out) const {
    out.clear();
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i) out += kLineFeed;
        out += paragraphs_[i]->GetText();
    }
}

CHUDString CHUDMultilineEditBoxView::GetText() const {
    CHUDString text;
    GetText(text);
    return text;
}

void CHUDMultilineEditBoxView::AppendText(const CHUDString& text) {
    MarkDrawChanged();
    const bool empty = paragraphs_.empty() || (paragraphs_.size() == 1 && paragraphs_[0]->GetLength() == 0);
    if (empty) ReleaseParagraphs();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kLineFeed, start);
        const CHUDString piece = text.substr(start, end == CHUDString::npos ? CHUDString::npos : end - start);
        if (CHUDEditParagraph* paragraph = NewParagraph(piece)) paragraphs_.push_back(paragraph);
        if (end == CHUDString::npos) break;
        start = end + 1;
    }
    if (paragraphs_.empty()) {
        if (CHUDEditParagraph* paragraph = NewParagraph(CHUDString())) paragraphs_.push_back(paragraph);
    }
    caretParagraph_ = std::max(0, GetParagraphCount() - 1);
    caretIndex_ = paragraphs_.empty() ? 0 : paragraphs_.back()->GetLength();
    Collapse();
    UpdateCaret();
    FireChanged();
}

HUD_SIZE CHUDMultilineEditBoxView::GetContentSize() const {
    HUD_SIZE size;
    for (const CHUDEditParagraph* paragraph : paragraphs_) {
        size.width = std::max(size.width, paragraph->GetSize().width);
        size.height += paragraph->GetSize().height;
    }
    return size;
}

int CHUDMultilineEditBoxView::GetWeightedLength() const {
    int length = 0;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i) ++length;
        for (wchar_t c : paragraphs_[i]->GetText()) length += static_cast<std::uint32_t>(c) > 256 ? 2 : 1;
    }
    return length;
}

// ---- positions ------------------------------------------------------------------------------------

int CHUDMultilineEditBoxView::Flat(int paragraph, int index) const {
    int position = 0;
    for (int p = 0; p < paragraph && p < GetParagraphCount(); ++p)
        position += paragraphs_[static_cast<std::size_t>(p)]->GetLength() + 1;
    return position + index;
}

void CHUDMultilineEditBoxView::FromFlat(int position, int& paragraph, int& index) const {
    paragraph = 0;
    index = 0;
    if (paragraphs_.empty()) return;
    for (int p = 0; p < GetParagraphCount(); ++p) {
        const int length = paragraphs_[static_cast<std::size_t>(p)]->GetLength();
        if (position <= length) {
            paragraph = p;
            index = std::max(0, position);
            return;
        }
        position -= length + 1;
    }
    paragraph = GetParagraphCount() - 1;
    index = paragraphs_.back()->GetLength();
}

void CHUDMultilineEditBoxView::FromPoint(const HUD_POSITION& point, int& paragraph, int& index) const {
    paragraph = 0;
    index = 0;
    if (paragraphs_.empty()) return;
    int top = 0;
    for (int p = 0; p < GetParagraphCount(); ++p) {
        const CHUDEditParagraph* para = paragraphs_[static_cast<std::size_t>(p)];
        const int bottom = top + para->GetSize().height;
        if (bottom > point.y || p + 1 == GetParagraphCount()) {
            paragraph = p;
            para->GetIndexAtPoint(index, HUD_POSITION(point.x, point.y - top));
            return;
        }
        top = bottom;
    }
}

void CHUDMultilineEditBoxView::UpdateCaret() {
    if (paragraphs_.empty()) {
        caret_.SetPos(HUD_POSITION());
        return;
    }
    caretParagraph_ = std::clamp(caretParagraph_, 0, GetParagraphCount() - 1);
    const CHUDEditParagraph* current = paragraphs_[static_cast<std::size_t>(caretParagraph_)];
    caretIndex_ = std::clamp(caretIndex_, 0, current->GetLength());
    int y = 0;
    for (int p = 0; p < caretParagraph_; ++p) y += paragraphs_[static_cast<std::size_t>(p)]->GetSize().height;
    HUD_POSITION pos;
    current->GetPosOfIndex(pos, caretIndex_);
    caret_.SetPos(HUD_POSITION(pos.x, y + pos.y));
}

void CHUDMultilineEditBoxView::Collapse() {
    MarkDrawChanged();
    selStart_ = selEnd_ = selAnchor_ = selActive_ = Flat(caretParagraph_, caretIndex_);
    for (CHUDEditParagraph* paragraph : paragraphs_) paragraph->ClearSelection();
}

int CHUDMultilineEditBoxView::SetSelection(int a, int b) {
    MarkDrawChanged();
    selStart_ = std::min(a, b);
    selEnd_ = std::max(a, b);
    if (selStart_ < 0 || selStart_ == selEnd_) {
        Collapse();
        return 0;
    }
    int start = 0;
    for (CHUDEditParagraph* paragraph : paragraphs_) {
        const int length = paragraph->GetLength();
        const int from = std::max(selStart_, start) - start;
        const int to = std::min(selEnd_, start + length) - start;
        if (selStart_ < start + length + 1 && selEnd_ > start && from < to)
            paragraph->SetSelection(from, to);
        else
            paragraph->SetSelection(0, 0);
        start += length + 1;
    }
    return 1;
}

int CHUDMultilineEditBoxView::GetSelectedText(CHUDString& out) const {
    out.clear();
    if (selStart_ >= selEnd_) return 0;
    int start = 0;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        const CHUDEditParagraph* paragraph = paragraphs_[i];
        const int length = paragraph->GetLength();
        if (i > 0 && selStart_ <= start - 1 && start - 1 < selEnd_) out += kLineFeed;
        const int from = std::max(selStart_, start) - start;
        const int to = std::min(selEnd_, start + length) - start;
        if (from < to)
            out += paragraph->GetText().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        start += length + 1;
    }
    return 1;
}

void CHUDMultilineEditBoxView::MoveCaret(int paragraph, int index) {
    MarkDrawChanged();
    caretParagraph_ = paragraph;
    caretIndex_ = index;
    UpdateCaret();
    Collapse();
    FireCaretMoved();
}

// ---- editing --------------------------------------------------------------------------------------

void CHUDMultilineEditBoxView::FireChanged() {
    CHUDEventArgs args(this, id_, kNoticeRecordId);
    FireEvent(HUDEvent::LayoutChanged, args);
}

void CHUDMultilineEditBoxView::FireCaretMoved() {
    CHUDEventArgs args(this, id_, kNoticeRecordId);
    FireEvent(HUDEvent::CaretMoved, args);
}

void CHUDMultilineEditBoxView::MergeWithNext(int index) {
    if (index < 0 || index + 1 >= GetParagraphCount()) return;
    CHUDEditParagraph* next = paragraphs_[static_cast<std::size_t>(index) + 1];
    CHUDEditParagraph* current = paragraphs_[static_cast<std::size_t>(index)];
    if (next->GetLength() > 0) current->Insert(current->GetLength(), next->GetText().c_str(), next->GetLength());
    paragraphs_.erase(paragraphs_.begin() + index + 1);
    CHUDManager_Instance().ReleaseParagraph(next);
}

bool CHUDMultilineEditBoxView::DeleteSelection() {
    MarkDrawChanged();
    if (selStart_ >= selEnd_) return false;
    int firstParagraph = 0, firstIndex = 0, lastParagraph = 0, lastIndex = 0;
    FromFlat(selStart_, firstParagraph, firstIndex);
    FromFlat(selEnd_, lastParagraph, lastIndex);
    CHUDEditParagraph* first = paragraphs_[static_cast<std::size_t>(firstParagraph)];
    if (firstParagraph == lastParagraph) {
        first->Erase(firstIndex, lastIndex - firstIndex);
    } else {
        const CHUDEditParagraph* last = paragraphs_[static_cast<std::size_t>(lastParagraph)];
        const CHUDString tail = last->GetText().substr(static_cast<std::size_t>(lastIndex));
        first->Erase(firstIndex, first->GetLength() - firstIndex);
        if (!tail.empty()) first->Insert(firstIndex, tail.c_str(), static_cast<int>(tail.size()));
        for (int p = lastParagraph; p > firstParagraph; --p) {
            CHUDManager_Instance().ReleaseParagraph(paragraphs_[static_cast<std::size_t>(p)]);
            paragraphs_.erase(paragraphs_.begin() + p);
        }
    }
    caretParagraph_ = firstParagraph;
    caretIndex_ = firstIndex;
    Collapse();
    UpdateCaret();
    return true;
}

bool CHUDMultilineEditBoxView::InsertChar(wchar_t code) {
    MarkDrawChanged();
    DeleteSelection();
    if (lengthLimit != -1 && lengthLimit < GetWeightedLength() + (static_cast<std::uint32_t>(code) > 256 ? 1 : 0) + 1) {
        caret_.RestartBlink();
        return false;
    }
    if (paragraphs_.empty()) return false;
    CHUDEditParagraph* current = paragraphs_[static_cast<std::size_t>(caretParagraph_)];
    if (code == kLineFeed) {
        const CHUDString rest = current->GetText().substr(static_cast<std::size_t>(caretIndex_));
        CHUDEditParagraph* next = NewParagraph(rest);
        if (!next) return false;
        current->Erase(caretIndex_, current->GetLength() - caretIndex_);
        paragraphs_.insert(paragraphs_.begin() + caretParagraph_ + 1, next);
        ++caretParagraph_;
        caretIndex_ = 0;
    } else {
        const wchar_t text[2] = {code, 0};
        if (!current->Insert(caretIndex_, text, 1)) return false;
        ++caretIndex_;
    }
    Collapse();
    UpdateCaret();
    return true;
}

void CHUDMultilineEditBoxView::OnKeyDown(CHUDKeyMsg& msg) {
    CHUDWindow::OnKeyDown(msg);
    if (paragraphs_.empty()) return;
    const int key = msg.virtualKey;
    const bool ctrl = KeyDown(platform::VK_CONTROL);
    const int lastParagraph = GetParagraphCount() - 1;
    switch (key) {
        case platform::VK_END:
            if (ctrl) caretParagraph_ = lastParagraph;
            caretIndex_ = paragraphs_[static_cast<std::size_t>(caretParagraph_)]->GetLength();
            Collapse();
            UpdateCaret();
            FireCaretMoved();
            return;
        case platform::VK_HOME:
            if (ctrl) caretParagraph_ = 0;
            caretIndex_ = 0;
            Collapse();
            UpdateCaret();
            FireCaretMoved();
            return;
        case platform::VK_LEFT:
        case platform::VK_RIGHT:
        case platform::VK_UP:
        case platform::VK_DOWN: {
            if (key == platform::VK_LEFT) {
                if (caretIndex_ > 0) {
                    --caretIndex_;
                } else if (caretParagraph_ > 0) {
                    --caretParagraph_;
                    caretIndex_ = paragraphs_[static_cast<std::size_t>(caretParagraph_)]->GetLength();
                }
            } else if (key == platform::VK_RIGHT) {
                if (caretIndex_ < paragraphs_[static_cast<std::size_t>(caretParagraph_)]->GetLength()) {
                    ++caretIndex_;
                } else if (caretParagraph_ < lastParagraph) {
                    ++caretParagraph_;
                    caretIndex_ = 0;
                }
            } else {
                const HUD_POSITION at = caret_.GetPos();
                const int dy = key == platform::VK_UP ? -FontHeight() + 1 : FontHeight() + 1;
                FromPoint(HUD_POSITION(at.x, at.y + dy), caretParagraph_, caretIndex_);
            }
            if (KeyDown(platform::VK_SHIFT)) {
                selActive_ = Flat(caretParagraph_, caretIndex_);
                SetSelection(selAnchor_, selActive_);
            } else {
                Collapse();
            }
            UpdateCaret();
            FireCaretMoved();
            return;
        }
        case platform::VK_DELETE: {
            if (readOnly) return;
            if (!DeleteSelection()) {
                CHUDEditParagraph* current = paragraphs_[static_cast<std::size_t>(caretParagraph_)];
                if (caretIndex_ < current->GetLength())
                    current->Erase(caretIndex_, 1);
                else
                    MergeWithNext(caretParagraph_);
            }
            Collapse();
            UpdateCaret();
            FireChanged();
            return;
        }
        default:
            break;
    }
    if (!ctrl) return;
    if (key == 'C')
        Copy();
    else if (key == 'V')
        Paste();
    else if (key == 'X')
        Cut();
}

void CHUDMultilineEditBoxView::OnChar(CHUDKeyMsg& msg) {
    CHUDWindow::OnChar(msg);
    const wchar_t code = static_cast<wchar_t>(msg.character);
    if (code == platform::VK_ESCAPE) {
        if (auto* parent = dynamic_cast<CHUDContainer*>(parent_)) parent->SetFocusChild(nullptr);
        return;
    }
    if (readOnly || paragraphs_.empty()) return;
    if (code == platform::VK_BACK) {
        if (!DeleteSelection()) {
            if (caretIndex_ > 0) {
                paragraphs_[static_cast<std::size_t>(caretParagraph_)]->Erase(caretIndex_ - 1, 1);
                --caretIndex_;
            } else if (caretParagraph_ > 0) {
                const int join = paragraphs_[static_cast<std::size_t>(caretParagraph_) - 1]->GetLength();
                MergeWithNext(caretParagraph_ - 1);
                --caretParagraph_;
                caretIndex_ = join;
            }
            Collapse();
            UpdateCaret();
        }
        FireChanged();
        return;
    }
    if (code == platform::VK_RETURN) {
        InsertChar(kLineFeed);
        FireChanged();
        return;
    }
    if (InsertChar(code)) FireChanged();
}

// ---- clipboard ------------------------------------------------------------------------------------

int CHUDMultilineEditBoxView::Copy() {
    CHUDString selected;
    if (!GetSelectedText(selected)) return 0;
    CHUDManager_Instance().CopyToClipboard(selected);
    return 1;
}

int CHUDMultilineEditBoxView::Cut() {
    if (readOnly || !Copy()) return 0;
    if (DeleteSelection()) FireChanged();
    return 1;
}

int CHUDMultilineEditBoxView::Paste() {
    if (readOnly) return 0;
    std::wstring clip;
    if (!CHUDManager_Instance().PasteFromClipboard(clip)) return 0;
    ReplaceAllW(clip, L"\r\n", L"\n");
    for (wchar_t c : clip) InsertChar(c);
    FireChanged();
    return 1;
}

// ---- focus, size, style ---------------------------------------------------------------------------

void CHUDMultilineEditBoxView::SetFocus(int flag) {
    MarkDrawChanged();
    CHUDWindow::SetFocus(flag);
    caret_.Show(flag ? 1 : 0);
    CHUDManager_Instance().EnableIME(flag != 0);
    const int id = flag ? HUDEvent::FocusIn : HUDEvent::FocusOut;
    CHUDEventArgs args(this, id_, id);
    FireEvent(id, args);
}

void CHUDMultilineEditBoxView::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    for (CHUDEditParagraph* paragraph : paragraphs_) paragraph->SetWrapSize(size);
    UpdateCaret();
}

void CHUDMultilineEditBoxView::SetFontStyle(const CHUDFontStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetFontStyle(style);
    caret_.SetSize(HUD_SIZE(kCaretWidth, FontHeight()));
    const int paragraph = caretParagraph_;
    const int index = caretIndex_;
    SetText(GetText());
    caretParagraph_ = paragraph;
    caretIndex_ = index;
    UpdateCaret();
    Collapse();
    FireChanged();
}

// ---- mouse ----------------------------------------------------------------------------------------

void CHUDMultilineEditBoxView::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    FromPoint(msg.point - clientOffset_, caretParagraph_, caretIndex_);
    UpdateCaret();
    Collapse();
    FireCaretMoved();
    CHUDInput_Instance().SetCapture(this);
}

void CHUDMultilineEditBoxView::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    if (!(state_ & kLeftPressed)) return;
    int paragraph = 0, index = 0;
    FromPoint(msg.point - clientOffset_, paragraph, index);
    if (paragraph == caretParagraph_ && index == caretIndex_) return;
    caretParagraph_ = paragraph;
    caretIndex_ = index;
    UpdateCaret();
    selActive_ = Flat(caretParagraph_, caretIndex_);
    SetSelection(selAnchor_, selActive_);
    FireCaretMoved();
}

void CHUDMultilineEditBoxView::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    CHUDInput_Instance().ReleaseCapture(this);
}

void CHUDMultilineEditBoxView::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDblClk(msg);
    if (paragraphs_.empty()) return;
    caretIndex_ = paragraphs_[static_cast<std::size_t>(caretParagraph_)]->GetLength();
    UpdateCaret();
    selAnchor_ = Flat(caretParagraph_, 0);
    selActive_ = Flat(caretParagraph_, caretIndex_);
    SetSelection(selAnchor_, selActive_);
    FireCaretMoved();
}

// ---- drawing --------------------------------------------------------------------------------------

void CHUDMultilineEditBoxView::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const int state =
        CHUDEditPaint::StateOf(!enabled_ || context.drawState == kHUDStateDisable, GetFocus() != 0, IsHovered());
    const std::uint32_t colour = colorStyle_ ? colorStyle_->colors[0][state] : 0xFFFFFFFF;
    const std::uint32_t selection = colorStyle_ ? colorStyle_->colors[0][kSelectedState] : 0xFF0000FF;
    HUD_RECT view = GetScreenRect();
    if (!CHUDRenderer::ClipRect(view, context.clip)) return;
    const HUD_POSITION origin = GetScreenPos() + clientOffset_;
    int top = 0;
    for (CHUDEditParagraph* paragraph : paragraphs_) {
        const HUD_RECT area(HUD_POSITION(origin.x, origin.y + top), paragraph->GetSize());
        HUD_RECT overlap;
        if (CHUDRenderer::IntersectRect(area, view, overlap)) {
            paragraph->SetTextColor(colour);
            paragraph->SetSelectionColor(selection);
            paragraph->Draw(area.pos, view);
        }
        top += paragraph->GetSize().height;
    }
    caret_.SetColor(colour);
    caret_.Draw(origin, view);
    OnHoverUpdate(HUDGetCursorPos());
}
