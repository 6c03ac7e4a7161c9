// The client's scene-sound play manager of "Attributes\\ClientSnd.txt" (no key of the file is read).
#pragma once

#include "services/attributes/CGameButeMgr.h"

class CClientSoundPlayMgr : public CGameButeMgr {
public:
    ~CClientSoundPlayMgr() override;
    bool Init(const char* fileName) override;
    void Term();
    // The manager while it is initialised, else null.
    static CClientSoundPlayMgr* Instance();
};
