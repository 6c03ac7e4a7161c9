// Relations, persons, gang titles and the duel opponent.
#pragma once

class CSocialitySpec {};
