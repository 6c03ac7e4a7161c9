// PvP honour counters.
#pragma once

class CHonorSpec {};
