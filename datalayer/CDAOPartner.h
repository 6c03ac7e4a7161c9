// Partner records, talents and friends' partner briefs.
#pragma once

class CDAOPartner {};
