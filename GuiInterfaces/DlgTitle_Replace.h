// The title-replace panel of the sociality window (made with its parent).
#pragma once

#include "hudlib/HUDPanel.h"

class DlgTitle_Replace : public CHUDPanel {
public:
    explicit DlgTitle_Replace(CHUDWindow* parent);
};
