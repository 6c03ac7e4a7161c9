/*
 * Lets every window open; both arguments are ignored.
 */
#include "scene/WindowOpenRule.h"

bool IsWindowOpenBlocked(int, bool) {
    return false;
}
