// The observed player.
#pragma once

class CPlayerViewSpec {};
