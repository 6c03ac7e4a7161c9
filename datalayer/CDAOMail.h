// Mail boxes, the opened mail and the web call-back address. Its records and message intake arrive with the features that read them.
#pragma once

class CDAOMail {};
