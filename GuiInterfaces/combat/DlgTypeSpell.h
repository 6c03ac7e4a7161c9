// The two stance slots beside the shortcut bar: stance 1 (book position 100) and stance 2 (200). A left
// or right click casts the stance spell.
#pragma once

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class HUDSlot;

class DlgTypeSpell : public CHUDDialog {
public:
    DlgTypeSpell();
    int OnInitDialog() override;
    HUDSlot* GetSlot(int stance) const { return stance == 1 ? slots_[0] : stance == 2 ? slots_[1] : nullptr; }

private:
    void OnCast(CHUDEventArgs* args);
    HUDSlot* slots_[2] = {};
};
