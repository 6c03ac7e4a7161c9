// A page of the stall window: the own stall page or the page of another player's stall. The window calls
// these; each does nothing here. The mouse wheel over a page's message board scrolls the board.
#pragma once

#include <cstdint>

#include "game/trade/StallBoard.h"
#include "hudlib/HUDMouseMsg.h"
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

    void OnMouseWheel(CHUDMouseMsg& msg) override {
        CHUDPanel::OnMouseWheel(msg);
        if (StallBoard* board = GetWheelBoard()) board->Wheel(msg.point, msg.wheelDelta);
    }

protected:
    // The page's message board, or null.
    virtual StallBoard* GetWheelBoard() { return nullptr; }
};
