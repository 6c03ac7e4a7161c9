// Splits a command line into words (the Windows quoting rules for quotes and backslashes) and replaces
// every "-cmdfile <file>" by the words of that file, which may name further command files.
#pragma once

class CommandLine;

// On success the words replace the process-wide CommandLine and the result is true. A command file that
// cannot be read - or that was already spliced in, which would never end - shows the message box
// "Error opening the command file <name> for reading" and gives false; the words are then unchanged.
bool ParseCommandLine(const char* text);
bool ParseCommandLine(const char* text, CommandLine& target);
