// Recorded teleport places.
#pragma once

class CDAOBee {};
