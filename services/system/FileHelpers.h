// Files, folders and ini settings. Names are Windows names ('\\' or '/' separators, any letter case);
// they go through the platform's path resolver, so relative names are taken from the client folder.
#pragma once

#include <cstddef>
#include <string>

// 1 when the path (its first 259 characters, one trailing separator ignored) names a file or folder.
int PathExists(const char* path);
// Creates every missing folder of the path in turn. 1 when the path exists afterwards, 0 when a folder
// could not be made or the path ends with ':'.
int MakeDirectories(const char* path);
// 1 when a file (not a folder) of that name exists.
int FileExists(const char* fileName);
// The ini reader of the platform: characters copied into the buffer (cut to size - 1).
std::size_t ReadIniString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::size_t size, const char* fileName);

// The text after the last '/' and then after the last '\\'. Always 1.
int GetPathFileName(const std::string& path, std::string& out);
// The path with its file name cut off the end (the separator before it stays). Always 1.
int GetPathFolder(const std::string& path, std::string& out);
// Drive and folder parts of a full file name, joined ("C:" "\\a\\" of "C:\\a\\b.txt").
std::string& GetFolderOfPath(std::string& out, const std::string& fullName);
// The folder of the host program, ending with a separator; "" when its name is not available.
std::string& GetModuleFolder(std::string& out);
