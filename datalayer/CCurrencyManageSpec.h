// Money balances, payment preferences and exchange rates.
#pragma once

class CCurrencyManageSpec {};
