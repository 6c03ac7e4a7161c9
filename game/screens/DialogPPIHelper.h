// The state keeper of a dialog whose layout sets "SaveState": the integers the dialog writes (its
// position and size), kept in the order written and read back from the front.
#pragma once

#include <deque>
#include <string>

#include "hudlib/HUDStateStore.h"

class CHUDDialog;

class DialogPPIHelper : public CHUDStateStore {
public:
    explicit DialogPPIHelper(CHUDDialog* owner) : owner_(owner) {}

    bool ReadInt(int& value) override;
    void WriteInt(int value) override;

    CHUDDialog* GetOwner() const { return owner_; }
    const std::deque<std::string>& GetValues() const { return values_; }

private:
    std::deque<std::string> values_; // decimal texts, front first
    CHUDDialog* owner_;
};
