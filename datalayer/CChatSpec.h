// The chat line being dispatched, bulletins and timed prompts.
#pragma once

class CChatSpec {};
