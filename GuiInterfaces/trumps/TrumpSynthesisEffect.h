// The effect a synthesis page plays between the player's agreement and the request: one pass of the page's
// effect sprite on the HUD clock. State 0 idle, 1 playing (request not yet sent), 2 request sent.
#pragma once

class CHUDPicture;

class TrumpSynthesisEffect {
public:
    // The picture gets the sprite, not looping, hidden; without the sprite's frames there is nothing to wait
    // for (duration 0).
    void Load(CHUDPicture* picture, const char* sprite);
    // State 1 from now, the sprite restarted and shown.
    void Start();
    // In state 1 once the sprite's pass is over: state 2 from now, the sprite hidden, true (the page sends).
    bool Finish();
    // State 0 from now, the sprite hidden.
    void Stop();
    // The state after a result: `state` from now, the sprite hidden.
    void StopAt(int state);
    int GetState() const { return state_; }

private:
    CHUDPicture* picture_ = nullptr;
    int state_ = 0;
    float startTime_ = 0.0f;
    float duration_ = 0.0f;
};
