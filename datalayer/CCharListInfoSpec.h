// The account's character list (character selection).
#pragma once

class CCharListInfoSpec {};
