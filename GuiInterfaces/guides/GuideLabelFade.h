// The fade of a guide label that is done: from opaque to gone in about 1.6 seconds.
#pragma once

class CHUDDialog;

// Seconds on the clock the fade runs by.
double GuideLabelFadeClock();
// The alpha `elapsed` seconds into the fade: 255 - elapsed x 160 (whole numbers), 0 from 10 s on.
int GuideLabelFadeAlpha(double elapsed);
// Gives the dialog and each of its children the alpha; a dialog faded out (alpha 0) is hidden. True
// while it is still shown.
bool ApplyGuideLabelFade(CHUDDialog* dialog, double elapsed);
// Plays the label's sound (none for sound 0), stopping a sound an earlier label still plays.
void PlayGuideLabelSound(int labelId);
