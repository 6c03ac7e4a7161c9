// Where a dialog keeps its position and size between runs: four integers read and written in order.
// The dialog's creator supplies it; the dialog owns it once attached.
#pragma once

class CHUDStateStore {
public:
    virtual ~CHUDStateStore() = default;
    virtual bool ReadInt(int& value) = 0; // the next integer; false when there is none
    virtual void WriteInt(int value) = 0;
};
