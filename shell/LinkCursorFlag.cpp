/*
 * Defines the shared flag, starting at zero, meaning no request.
 */
#include "shell/LinkCursorFlag.h"

std::int32_t g_hudCursorRequest = 0;
