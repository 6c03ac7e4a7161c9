// The dialog read from "DlgPeaceDuelTime.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgPeaceDuel : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgPeaceDuel();
    ~DlgPeaceDuel() override;
    DlgPeaceDuel(const DlgPeaceDuel&) = delete;
    DlgPeaceDuel& operator=(const DlgPeaceDuel&) = delete;

    // The character the duel about to start is fought against.
    void SetOpponent(std::uint64_t characterId) { opponent_ = characterId; }
    std::uint64_t GetOpponent() const { return opponent_; }

private:
    std::uint64_t opponent_ = 0;
};

// Null while the dialog does not exist.
extern DlgPeaceDuel* g_pDlgPeaceDuel;
