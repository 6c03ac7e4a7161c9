// Pending friend presents.
#pragma once

class CDAOFriendPresent {};
