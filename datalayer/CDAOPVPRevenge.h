// The PvP revenge list and its transport cost.
#pragma once

class CDAOPVPRevenge {};
