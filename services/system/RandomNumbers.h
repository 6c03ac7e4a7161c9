// Random numbers on the process-wide generator of the Microsoft C runtime (maximum 32767).
#pragma once

// a + rand() mod (b - a + 1), after seeding from the wall clock when asked. For b = a - 1 (an empty
// count) it gives a when rand() is odd, else b, like RandomInt.
int RandomRange(int a, int b, bool reseed);
// a + rand() mod (b - a + 1); for b = a - 1, a when rand() is odd, else b.
int RandomInt(int a, int b);
// a + rand() / 32767 * (b - a): both ends reachable.
float RandomFloat(float a, float b);
