// Panels of a list view's rows kept for reuse: made on demand on the list's inner window and kept there,
// they move between the free panels and the used ones (the rows' panels, in order). A row leaves the list
// only after its cells have let go of their controls, since the list detaches a control it still holds
// from its inner window and cannot take it back as a child.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"

template <class Panel>
class ListRowPool {
public:
    void SetList(CHUDListView* list) { list_ = list; }
    CHUDListView* GetList() const { return list_; }

    // The first free panel, or a new one from `make` (called with the list's inner window); it joins the
    // used panels. Null without a list or when a new one does not load.
    template <class Make>
    Panel* Take(Make&& make) {
        Panel* panel = nullptr;
        if (!free_.empty()) {
            panel = free_.front();
            free_.erase(free_.begin());
        } else {
            if (!list_) return nullptr;
            panel = make(list_->GetLVWindow());
            if (!panel) return nullptr;
            all_.push_back(panel);
        }
        used_.push_back(panel);
        return panel;
    }

    // Every row leaves the list, the panels kept; all of them are free and hidden.
    void Release() {
        if (list_) {
            for (CHUDListViewItem* head : list_->GetLVWindow()->GetRows()) LetGoOfControls(head);
            list_->DeleteAllRows(false);
        }
        used_.clear();
        free_ = all_;
        for (Panel* panel : free_) panel->Show(0);
    }

    // The used panels from `from` on leave their rows and become free again, in their order.
    void ReturnFrom(std::size_t from) {
        for (std::size_t i = from; i < used_.size(); ++i) {
            RemoveRowOf(used_[i]);
            free_.push_back(used_[i]);
        }
        if (from < used_.size()) used_.resize(from);
    }

    // Every row and every panel gone.
    void Destroy() {
        Release();
        if (list_)
            for (Panel* panel : all_) list_->GetLVWindow()->RemoveChild(panel);
        all_.clear();
        free_.clear();
    }

    const std::vector<Panel*>& GetUsed() const { return used_; }
    const std::vector<Panel*>& GetFree() const { return free_; }
    std::size_t GetCreatedCount() const { return all_.size(); }

private:
    static void LetGoOfControls(CHUDListViewItem* head) {
        for (CHUDListViewItem* cell = head; cell; cell = CHUDListViewItem::GetNext(cell, 1))
            cell->SetControl(nullptr);
    }
    void RemoveRowOf(const Panel* panel) {
        if (!list_) return;
        for (CHUDListViewItem* head : list_->GetLVWindow()->GetRows())
            if (head->GetControl() == panel) {
                LetGoOfControls(head);
                list_->DeleteRow(head, false);
                return;
            }
    }

    CHUDListView* list_ = nullptr;
    std::vector<Panel*> all_;
    std::vector<Panel*> free_;
    std::vector<Panel*> used_;
};
