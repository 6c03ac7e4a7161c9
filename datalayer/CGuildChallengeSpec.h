// Guild challenge progress.
#pragma once

class CGuildChallengeSpec {};
