/*
 * Starting value of the highlight colour, a light grey at full alpha.
 */
#include "scene/HighlightAmbient.h"

float g_highlightAmbient[4] = {0.9f, 0.9f, 0.9f, 1.0f};
