// Mail boxes, the opened mail and the web call-back address.
#pragma once

class CDAOMail {};
