// Learned item recipes.
#pragma once

class CMakeItemSpec {};
