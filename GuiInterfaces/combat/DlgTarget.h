// The target frame of the world screen ("DlgTarget.xml"): so far it follows the selected target, answers
// its id and name, and shows its name, level and hit points while there is one.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}

class CHUDLabel;
class CHUDProgressBar;

class DlgTarget : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgTarget();
    ~DlgTarget() override;
    DlgTarget(const DlgTarget&) = delete;
    DlgTarget& operator=(const DlgTarget&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The current target (0 = none).
    std::uint64_t GetTargetId() const { return targetId_; }
    // The target's name (UTF-8; empty without a target or a record).
    const std::string& GetTargetName() const { return targetName_; }

private:
    void SetTarget(std::uint64_t id);
    void Fill();

    CHUDLabel* m_pLblName = nullptr;
    CHUDLabel* m_pLblLevel = nullptr;
    CHUDProgressBar* m_pProgessBarHP = nullptr;

    std::uint64_t targetId_ = 0;
    std::string targetName_;
};

// Null while the dialog does not exist.
extern DlgTarget* g_pDlgTarget;
