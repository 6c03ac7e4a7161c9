// The account name and the server lines. Its records and message intake arrive with the features that read them.
#pragma once

class CLoginSpec {};
