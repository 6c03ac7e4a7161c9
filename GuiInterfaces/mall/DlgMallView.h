// The mall's try-on view, read from "DlgMallView.xml" on the world screen.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDDialog.h"

class DlgMallView : public CHUDDialog {
public:
    DlgMallView();
    ~DlgMallView() override;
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
