// NPC functions of world objects.
#pragma once

class CNpcSpec {};
