// Crafting categories, learned material recipes and the crafting skill. Its records and message intake arrive with the features that read them.
#pragma once

class CMakeMaterialSpec {};
