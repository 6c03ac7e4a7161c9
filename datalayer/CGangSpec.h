// The player's gang: members, rights, buildings, technology, activities.
#pragma once

class CGangSpec {};
