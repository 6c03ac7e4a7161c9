// The frame of a box opened without a title: the dialogs' frame without its caption band.
#pragma once

#include "hudlib/HUDDialog.h"

// Gives the box the frame without the caption band when its title is empty; a box with a title keeps its
// layout's frame.
void UseUntitledFrame(CHUDDialog* box, const std::wstring& title);
