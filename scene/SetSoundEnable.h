// The audio options' sound switch: the console variable "SoundEnable" that scene sounds test.
#pragma once

// Runs the console line "SoundEnable 1" or "SoundEnable 0".
void SetSoundEnable(bool on);
