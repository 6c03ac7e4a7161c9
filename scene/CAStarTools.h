// Walkability debug view.
#pragma once

class CAStarTools {
public:
    void Render() {}
};

CAStarTools& CAStarTools_Instance();
