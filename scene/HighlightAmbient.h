// Ambient colour {r, g, b, a} of highlighted objects, read by the effect shaders; the console
// command "SetHighlightAmbient" changes it.
#pragma once

extern float g_highlightAmbient[4];
