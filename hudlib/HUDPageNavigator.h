// A row of page buttons between First, Prev, Next and Last buttons; tells its owner when the page
// changes (event 126).
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDContainer.h"

// Holds a current page, a page count and a number of page buttons to show, together with the
// buttons themselves and the styles they are given. Pages count from 0, so the last one is the
// page count less one. The click handlers for the four outer buttons only forward to the Go
// methods, so a click and a call from code take the same path.
class CHUDButton;

class CHUDPageNavigator : public CHUDContainer {
public:
    static constexpr int kTypeId = 26;
    // The four ids skip 5002, so they can't be walked as one run from first to last.
    static constexpr int kFirstId = 5000;
    static constexpr int kPrevId = 5001;
    static constexpr int kNextId = 5003;
    static constexpr int kLastId = 5004;

    CHUDPageNavigator(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDPageNavigator() override;

    // Overriding one SetSize hides the base class's other overloads; the using line below brings
    // them back.
    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    void SetPageCount(int n);
    int GetPageCount() const { return pageCount_; }
    void SetDisplayPageCount(int n);
    int GetDisplayPageCount() const { return displayCount_; }
    // 0 when page >= the page count (nothing changes); no event.
    int SetCurPage(int page);
    int GetCurPage() const { return curPage_; }
    void SetButtonStyle(const CHUDColorStyle* colour, const CHUDBGStyle* background, const CHUDSplitStyle* split,
                        const CHUDFontStyle* font);
    void SetButtonSelColor(int colorStyleId);
    void SetButtonSize(const HUD_SIZE& size);
    void SetButtonForceBGRender(int flag);

    // Each fires 126 when the page changed; answers the firing's result, or as described.
    int GoFirst();
    int GoPrev();
    int GoNext();
    int GoLast();

    // A reference to the live row, not a copy: a later change to the row shows through it and can
    // invalidate iterators.
    const std::vector<CHUDButton*>& GetPageButtons() const { return pageButtons_; }
    // The index is not checked and must be 0 to 3.
    CHUDButton* GetNavButton(int index) const { return navButtons_[index]; }

private:
    void Rebuild();
    void Layout();
    void Number();
    void UpdateNavButtons();
    int Fire(int previousPage);
    void OnPageClick(CHUDEventArgs* args);
    // The handlers drop the answer of the Go method, so it reaches only callers in code.
    void OnFirst(CHUDEventArgs*) { GoFirst(); }
    void OnPrev(CHUDEventArgs*) { GoPrev(); }
    void OnNext(CHUDEventArgs*) { GoNext(); }
    void OnLast(CHUDEventArgs*) { GoLast(); }

    std::vector<CHUDButton*> pageButtons_;
    CHUDButton* btnFirst_ = nullptr;
    CHUDButton* btnPrev_ = nullptr;
    CHUDButton* btnNext_ = nullptr;
    CHUDButton* btnLast_ = nullptr;
    CHUDButton* navButtons_[4] = {};
    int curPage_ = 0;
    // While this is 0, even page 0 is at the page count and SetCurPage refuses it.
    int pageCount_ = 0;
    int displayCount_ = 5;
    int forceBGRender_ = 0;
    HUD_SIZE buttonSize_{10, 10};
    const CHUDColorStyle* colorStyle_ = nullptr;
    const CHUDColorStyle* selColorStyle_ = nullptr;
    const CHUDSplitStyle* buttonSplitStyle_ = nullptr;
    const CHUDBGStyle* buttonBGStyle_ = nullptr;
};
