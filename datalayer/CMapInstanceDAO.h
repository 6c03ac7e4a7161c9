// The current map instance.
#pragma once

class CMapInstanceDAO {};
