// The client's scene-sound play manager of "Attributes\\ClientSnd.txt" (no key of the file is read):
// hands sound requests to the engine's sound service unless sound is off or the sound is out of hearing.
#pragma once

#include "scene/CSoundPlayMgr.h"
#include "shell/ConsoleVariable.h"

class CClientSoundPlayMgr : public CSoundPlayMgr {
public:
    ~CClientSoundPlayMgr() override;
    // Loads the file and registers "SoundPlayOnlyIfHeard" (default 0).
    bool Init(const char* fileName) override;
    engine::HLTSOUND PlaySound(engine::SoundRequest& request) override;
    // The object's position; (0, 0, 0) for no object.
    engine::LTVector GetObjectPos(engine::HOBJECT object) override;
    virtual void Term();
    // The manager while it is initialised, else null.
    static CClientSoundPlayMgr* Instance();

private:
    ConsoleVariable onlyIfHeard_;
};
