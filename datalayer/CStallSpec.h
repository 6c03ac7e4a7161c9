// Own and visited stalls, goods and message boards. Its records and message intake arrive with the features that read them.
#pragma once

class CStallSpec {};
