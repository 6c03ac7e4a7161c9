// The mall fitting model.
#pragma once

class CMallFittingSpec {};
