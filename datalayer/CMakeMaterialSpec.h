// Crafting categories, learned material recipes and the crafting skill.
#pragma once

class CMakeMaterialSpec {};
