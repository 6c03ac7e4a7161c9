// Money balances, payment preferences and exchange rates. Its records and message intake arrive with the features that read them.
#pragma once

class CCurrencyManageSpec {};
