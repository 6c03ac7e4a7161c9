/*
 * Makes no dialogs and answers false to say so.
 */
#include "game/screens/ScreenLoading.h"

bool ScreenLoading::CreateDialogs() {
    return false;
}
