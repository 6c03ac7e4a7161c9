// The current appraisal. Its records and message intake arrive with the features that read them.
#pragma once

class CJugdeSpec {};
