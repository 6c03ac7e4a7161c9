// Relations, persons, gang titles and the duel opponent. Its records and message intake arrive with the features that read them.
#pragma once

class CSocialitySpec {};
