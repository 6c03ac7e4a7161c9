// NPC functions of world objects. Its records and message intake arrive with the features that read them.
#pragma once

class CNpcSpec {};
