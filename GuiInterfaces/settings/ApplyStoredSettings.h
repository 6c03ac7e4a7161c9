// Puts the stored options into effect when the player enters the world.
#pragma once

// With the display and effect pages of the options dialog: every page's stored values applied in turn
// (display, effect, voice, head labels, others, social); otherwise the built-in settings.
void ApplyStoredSettings();
// The built-in video, sound and head-label settings, for a client without its option pages.
void ApplyBuiltInSettings();
