// A page of the stall window: the own stall page or the page of another player's stall. The window calls
// these; each does nothing here.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class HUDSlot;

class StallPage : public CHUDPanel {
public:
    explicit StallPage(CHUDWindow* parent) : CHUDPanel(parent) {}

    virtual void RefreshAll() {}
    virtual void ShowMoneyTotal(std::uint64_t) {}
    virtual void RefreshGrid() {}
    virtual void RefreshSlot(int) {}
    virtual void AskForTemplate(int, int) {}
    virtual void PutItem(HUDSlot*, int) {}
    virtual void ClearMessages() {}
    virtual void Reset() {}
};
