// A hidden world-screen dialog whose layout names a target in "ShrinkToCtrl" flies into that control.
#pragma once

class CHUDDialog;

void ShrinkToCtrl(CHUDDialog* dialog);
