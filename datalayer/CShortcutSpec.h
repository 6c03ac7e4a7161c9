// The server-owned shortcut bar contents.
#pragma once

class CShortcutSpec {};
