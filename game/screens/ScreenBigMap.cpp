#include "game/screens/ScreenBigMap.h"

bool ScreenBigMap::CreateDialogs() {
    return false;
}
