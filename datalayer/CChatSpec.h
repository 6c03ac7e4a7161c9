// The chat line being dispatched, bulletins and timed prompts. Its records and message intake arrive with the features that read them.
#pragma once

class CChatSpec {};
