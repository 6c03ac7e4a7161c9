// The player's gang: members, rights, buildings, technology, activities. Its records and message intake arrive with the features that read them.
#pragma once

class CGangSpec {};
