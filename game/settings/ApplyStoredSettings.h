// Re-applies the saved options (world entry).
#pragma once

void ApplyStoredSettings();
