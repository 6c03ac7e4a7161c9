/*
 * Makes no dialogs and answers false to say so.
 */
#include "game/screens/ScreenLogin.h"

bool ScreenLogin::CreateDialogs() {
    return false;
}
