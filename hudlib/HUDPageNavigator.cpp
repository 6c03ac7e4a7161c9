/*
 * Shows a row of numbered page buttons between First, Prev, Next and Last, and reports page
 * changes made through it as an event. The page count, the display count and the zero-based
 * current page drive everything: Rebuild makes the page buttons, Layout places them, Number gives
 * them their pages and UpdateNavButtons shows and enables the other four. Changing either count
 * makes new page buttons without numbering them, so SetCurPage has to follow. A page click or a Go
 * method stores the new page, refreshes the buttons and then fires the event, while SetCurPage
 * alone fires none.
 */
#include "hudlib/HUDPageNavigator.h"

#include <algorithm>
#include <string>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDStringTable.h"

CHUDPageNavigator::CHUDPageNavigator(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {
    struct Nav {
        int id;
        const char* key;
        void (CHUDPageNavigator::*handler)(CHUDEventArgs*);
    };
    const Nav navs[4] = {{kFirstId, "IDS_PAGE_NVI_FIRST", &CHUDPageNavigator::OnFirst},
                         {kPrevId, "IDS_PAGE_NVI_PREV", &CHUDPageNavigator::OnPrev},
                         {kNextId, "IDS_PAGE_NVI_NEXT", &CHUDPageNavigator::OnNext},
                         {kLastId, "IDS_PAGE_NVI_LAST", &CHUDPageNavigator::OnLast}};
    for (int i = 0; i < 4; ++i) {
        auto* button = new CHUDButton(this, navs[i].id, HUD_RECT(HUD_POSITION(), buttonSize_));
        button->SetCaption(GetHUDString(navs[i].key));
        button->BindNativeEvent(this, HUDEvent::Click, navs[i].handler);
        navButtons_[i] = button;
    }
    btnFirst_ = navButtons_[0];
    btnPrev_ = navButtons_[1];
    btnNext_ = navButtons_[2];
    btnLast_ = navButtons_[3];
    // SetSize ends in Layout, which uses the four named button pointers, so they have to be set
    // first.
    SetSize(rect.size);
    UpdateNavButtons();
}

CHUDPageNavigator::~CHUDPageNavigator() = default;

void CHUDPageNavigator::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    Layout();
}

void CHUDPageNavigator::OnKeyDown(CHUDKeyMsg& msg) {
    CHUDContainer::OnKeyDown(msg);
}

void CHUDPageNavigator::SetPageCount(int n) {
    MarkDrawChanged();
    // A negative count is no pages: the layout divides by the count plus one.
    pageCount_ = std::max(0, n);
    UpdateNavButtons();
    Rebuild();
    Layout();
}

void CHUDPageNavigator::SetDisplayPageCount(int n) {
    MarkDrawChanged();
    displayCount_ = n;
    Rebuild();
    Layout();
}

int CHUDPageNavigator::SetCurPage(int page) {
    MarkDrawChanged();
    // A page outside 0 to pageCount_ - 1 is refused and the current one stays.
    if (page >= pageCount_ || page < 0) return 0;
    curPage_ = page;
    Number();
    UpdateNavButtons();
    return 1;
}

void CHUDPageNavigator::SetButtonStyle(const CHUDColorStyle* colour, const CHUDBGStyle* background,
                                       const CHUDSplitStyle* split, const CHUDFontStyle* font) {
    MarkDrawChanged();
    for (CHUDButton* button : navButtons_) {
        if (!button || button->GetTypeID() != CHUDButton::kTypeId) continue;
        if (colour) button->SetColorStyle(colour);
        if (background) button->SetBGStyle(background);
        if (split) button->SetSplitStyle(split);
        if (font) button->SetFontStyle(font);
    }
    // Kept for the page buttons: Number applies the colour, Rebuild the other two. A null argument
    // leaves the earlier style in place.
    if (colour) colorStyle_ = colour;
    if (background) buttonBGStyle_ = background;
    if (split) buttonSplitStyle_ = split;
}

void CHUDPageNavigator::SetButtonSelColor(int colorStyleId) {
    MarkDrawChanged();
    // Reaches the current page's button the next time Number runs.
    selColorStyle_ = CHUDRes_Instance().GetColorStyle(colorStyleId);
}

void CHUDPageNavigator::SetButtonSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    buttonSize_ = size;
    for (CHUDButton* button : navButtons_) button->SetSize(size);
    for (CHUDButton* button : pageButtons_) button->SetSize(size);
}

void CHUDPageNavigator::SetButtonForceBGRender(int flag) {
    MarkDrawChanged();
    forceBGRender_ = flag;
    for (CHUDButton* button : pageButtons_) button->SetForceBGRender(flag);
    for (CHUDButton* button : navButtons_) button->SetForceBGRender(flag);
}

void CHUDPageNavigator::Rebuild() {
    for (CHUDButton* button : pageButtons_) RemoveChild(button);
    pageButtons_.clear();
    // The smaller of the two counts, and no buttons at all when the display count is negative.
    const int count = std::max(0, std::min(displayCount_, pageCount_));
    for (int i = 0; i < count; ++i) {
        // Page buttons share the id -1; OnPageClick tells them apart by their window data.
        auto* button = new CHUDButton(this, -1, HUD_RECT(HUD_POSITION(), buttonSize_));
        if (buttonSplitStyle_) button->SetSplitStyle(buttonSplitStyle_);
        if (buttonBGStyle_) button->SetBGStyle(buttonBGStyle_);
        button->BindNativeEvent(this, HUDEvent::Click, &CHUDPageNavigator::OnPageClick);
        pageButtons_.push_back(button);
    }
    // Called again with the stored flag so that the new buttons get it too.
    SetButtonForceBGRender(forceBGRender_);
}

void CHUDPageNavigator::Layout() {
    // Signed arithmetic: a navigator narrower than its buttons places them at 0.
    const long long W = rect_.size.width;
    const long long b = static_cast<long long>(pageButtons_.size());
    const long long w = buttonSize_.width;
    // The step that spaces all b + 4 buttons evenly, with b + 3 steps from First to Last. With W
    // 400, w 40 and 5 page buttons it is 360 / 8 = 45: First at 0, Prev at 45, pages from 90 to
    // 270, Next at 315, Last at 360.
    const long long d = std::max(0LL, (W - w) / (b + 3));
    auto at = [](long long x) { return static_cast<int>(std::max(0LL, x)); };
    btnFirst_->SetPos(0, 0);
    btnPrev_->SetPos(at(d), 0);
    btnNext_->SetPos(at(W - w - d), 0);
    btnLast_->SetPos(at(W - w), 0);
    if (pageCount_ >= displayCount_) {
        for (long long i = 0; i < b; ++i) pageButtons_[i]->SetPos(at((i + 2) * d), 0);
    } else {
        const long long L = d + w;
        // With fewer pages than the display count, the pages are spread with equal gaps between
        // Prev's right edge L and Next's left edge. With W 400, w 40 and 3 pages, d is 60, L is
        // 100 and gap is 80 / 4 = 20, so the pages stand at 120, 180 and 240 and Next at 300.
        const long long gap = std::max(0LL, (W - 2 * d - 2 * w - pageCount_ * w) / (pageCount_ + 1));
        for (long long i = 0; i < b; ++i) pageButtons_[i]->SetPos(at(L + i * w + gap * (i + 1)), 0);
    }
}

void CHUDPageNavigator::Number() {
    const int B = displayCount_;
    const int N = pageCount_;
    const int c = curPage_;
    const int b = static_cast<int>(pageButtons_.size());
    for (int i = 0; i < b; ++i) {
        int page = i;
        // The window starts at page 0 until the current page reaches its middle, then keeps that
        // page in the middle, and stops at the last page. With B 5 and N 10, page 1 shows 0 to 4,
        // page 4 shows 2 to 6, and page 8 shows 5 to 9 because 10 < 2 + 8 + 1.
        if (c >= B / 2 && B < N) page = (N < B / 2 + c + 1) ? N - b + i : c + i - B / 2;
        CHUDButton* button = pageButtons_[i];
        button->Show(0);
        button->SetColorStyle(page == c ? selColorStyle_ : colorStyle_);
        if (page >= 0 && page < N) {
            button->Show(1);
            button->SetCaption(std::to_wstring(page + 1));
            // The zero-based page, which OnPageClick reads back; the caption is one higher.
            button->SetWindowData(page);
        }
    }
}

void CHUDPageNavigator::UpdateNavButtons() {
    const int B = displayCount_;
    const int N = pageCount_;
    const int c = curPage_;
    btnFirst_->Show(1);
    btnLast_->Show(1);
    if (B >= N) {
        btnFirst_->Show(0);
        btnLast_->Show(0);
    } else {
        // First and Last are hidden near their own end of the range. With B 5 and N 10, First is
        // hidden up to page 2, where the buttons already start at page 0, and Last from page 7 on,
        // where they already end at page 9.
        if (B / 2 >= c) btnFirst_->Show(0);
        if (B / 2 >= N - c - 1) btnLast_->Show(0);
    }
    // All four start disabled and only those with somewhere to go are enabled again. Prev and Next
    // are not hidden here, only disabled.
    for (CHUDButton* button : navButtons_) button->Enable(0);
    if (N > 0) {
        if (c < N - 1) {
            btnNext_->Enable(1);
            btnLast_->Enable(1);
        }
        if (c > 0) {
            btnFirst_->Enable(1);
            btnPrev_->Enable(1);
        }
    }
}

// Reads the new page from curPage_, so callers save the old page, store the new one and only then
// call this. Its constant 0 becomes the result of the Go methods after a move.
int CHUDPageNavigator::Fire(int previousPage) {
    CHUDPageEventArgs args(this, id_, HUDEvent::PageChanged);
    args.previousPage = previousPage;
    args.currentPage = curPage_;
    args.pageCount = pageCount_;
    FireEvent(HUDEvent::PageChanged, args);
    return 0;
}

void CHUDPageNavigator::OnPageClick(CHUDEventArgs* args) {
    auto* button = dynamic_cast<CHUDWindow*>(args->sender);
    if (!button) return;
    const int page = button->GetWindowData();
    if (page >= pageCount_ || page < 0) return;
    // A click on the current page is not filtered out: the event then carries the same page as
    // previous and current.
    const int previous = curPage_;
    curPage_ = page;
    Number();
    UpdateNavButtons();
    Fire(previous);
}

// Returns 0 after a move and also when there are no pages; when already on the first page it
// returns the page count and fires nothing.
int CHUDPageNavigator::GoFirst() {
    MarkDrawChanged();
    if (pageCount_ == 0) return 0;
    if (curPage_ == 0) return pageCount_;
    const int previous = curPage_;
    curPage_ = 0;
    Number();
    UpdateNavButtons();
    return Fire(previous);
}

int CHUDPageNavigator::GoPrev() {
    MarkDrawChanged();
    if (pageCount_ <= 0 || curPage_ <= 0) return 0;
    const int previous = curPage_;
    // SetCurPage renumbers the buttons before the event goes out, so handlers find the navigator
    // up to date.
    if (!SetCurPage(curPage_ - 1)) return 0;
    return Fire(previous);
}

int CHUDPageNavigator::GoNext() {
    MarkDrawChanged();
    if (pageCount_ == 0) return 0;
    // Already on the last page: returns that page's index and fires nothing.
    if (curPage_ == pageCount_ - 1) return pageCount_ - 1;
    const int previous = curPage_;
    if (!SetCurPage(curPage_ + 1)) return 0;
    return Fire(previous);
}

int CHUDPageNavigator::GoLast() {
    MarkDrawChanged();
    // Here 0 comes back both when there is nowhere to go and after a move.
    if (pageCount_ <= 0 || curPage_ == pageCount_ - 1) return 0;
    const int previous = curPage_;
    if (!SetCurPage(pageCount_ - 1)) return 0;
    return Fire(previous);
}
