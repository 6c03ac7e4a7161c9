// The current appraisal.
#pragma once

class CJugdeSpec {};
