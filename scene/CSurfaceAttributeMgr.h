// The surface types of "Attributes\\Surface.txt": tags "Surface0", "Surface1", ... up to the first
// missing number, kept in that order.
#pragma once

#include <vector>

#include "scene/SurfaceType.h"
#include "services/attributes/CGameButeMgr.h"

class CSurfaceAttributeMgr : public CGameButeMgr {
public:
    ~CSurfaceAttributeMgr() override;
    bool Init(const char* fileName) override;
    void Term();
    // The first surface with the id; else logs "Could not find Surface Type: %i" and answers the default.
    const SurfaceType* GetSurface(int id);
    // The first surface with id 0, or null.
    const SurfaceType* GetDefaultSurface() const;
    const std::vector<SurfaceType>& Surfaces() const { return surfaces_; }

    static CSurfaceAttributeMgr* Instance();

private:
    void ReadSurface(const char* tag, SurfaceType& s);

    std::vector<SurfaceType> surfaces_;
};
