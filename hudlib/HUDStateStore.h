// Where a dialog keeps its position and size between runs: integers pushed and popped in order, and
// loaded or saved as a whole under the dialog's name. The dialog's creator supplies it; the dialog
// owns it once attached.
#pragma once

class CHUDStateStore {
public:
    virtual ~CHUDStateStore() = default;
    virtual void Load(const char* name) = 0;
    virtual void Save(const char* name) = 0;
    virtual void PushInt(int value) = 0;
    virtual bool PopInt(int& value) = 0; // the next integer; false when there is none
};
