#include "game/settings/ApplyStoredSettings.h"

// Applies the saved choices of the option pages; with no option page registered there is nothing to apply.
void ApplyStoredSettings() {}
