// Own and visited stalls, goods and message boards.
#pragma once

class CStallSpec {};
