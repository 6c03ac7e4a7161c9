// Starts a HUD effect at one of two preset points of the screen.
#pragma once

// Placement 1: (screen width / 2, 150), placement 0: (screen width / 4, 250), the width divided as an
// integer; depth is the third coordinate (callers pass 70 or 600). Nothing for a null name. The
// effect instance, or null.
void* PlayInterfaceFXAt(const char* name, int placement, float depth);
