// Partner refining furnaces.
#pragma once

class CDAORefine {};
