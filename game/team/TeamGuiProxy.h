// The team frames (at most five member frames).
#pragma once

class TeamGuiProxy {
public:
    void Rebuild() { ++rebuilds_; }
    void ClearFrames() {}
    int Rebuilds() const { return rebuilds_; }

private:
    int rebuilds_ = 0;
};

// Null while the team frames do not exist.
extern TeamGuiProxy* g_pTeamGuiProxy;
