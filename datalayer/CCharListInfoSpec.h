// The account's character list (character selection). Its records and message intake arrive with the features that read them.
#pragma once

class CCharListInfoSpec {};
