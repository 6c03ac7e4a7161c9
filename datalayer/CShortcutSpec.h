// The server-owned shortcut bar contents. Its records and message intake arrive with the features that read them.
#pragma once

class CShortcutSpec {};
