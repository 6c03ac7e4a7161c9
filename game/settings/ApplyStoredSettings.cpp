#include "game/settings/ApplyStoredSettings.h"

// The option pages apply their saved choices here once they exist.
void ApplyStoredSettings() {}
