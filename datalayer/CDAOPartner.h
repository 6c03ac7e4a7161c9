// Partner records, talents and friends' partner briefs. Its records and message intake arrive with the features that read them.
#pragma once

class CDAOPartner {};
