// NPC business market prices and sell factors.
#pragma once

class CBusinessSpec {};
