// The player's clan.
#pragma once

class CClanSpec {};
