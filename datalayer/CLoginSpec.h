// The account name and the server lines.
#pragma once

class CLoginSpec {};
