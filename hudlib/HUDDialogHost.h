// What a dialog asks of the shell above the HUD library: whether a rule bars it from showing, and the
// notice that it was activated. The shell installs one; without one every dialog may show.
#pragma once

class CHUDDialog;

class IHUDDialogHost {
public:
    virtual ~IHUDDialogHost() = default;
    virtual bool IsDialogAllowed(CHUDDialog* dialog) = 0;
    virtual void NotifyDialogActivated(CHUDDialog* dialog) = 0;
};
