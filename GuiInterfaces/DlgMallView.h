// The mall's try-on view.
#pragma once

#include <cstdint>
#include <vector>

class DlgMallView {
public:
    DlgMallView();
    ~DlgMallView();
    DlgMallView(const DlgMallView&) = delete;
    DlgMallView& operator=(const DlgMallView&) = delete;

    // Dresses the preview model in the item template.
    void TryOn(std::int32_t itemTemplateId) { triedOn_.push_back(itemTemplateId); }
    const std::vector<std::int32_t>& TriedOn() const { return triedOn_; }

private:
    std::vector<std::int32_t> triedOn_;
};

// Null until the view is created.
extern DlgMallView* g_pDlgMallView;
