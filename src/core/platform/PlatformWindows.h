#pragma once
// What only the Windows build needs: the conversions between the program's UTF-8 text
// and the wide characters of the Win32 calls, and the user's own folders.

#ifdef _WIN32

#include <string>
#include <vector>

namespace velmora::windows {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

// The user's local application-data folder (the known folder LocalAppData, usually
// C:\Users\<name>\AppData\Local), without a trailing separator; empty when Windows
// cannot name it.
std::string localAppDataFolder();

// The command line's arguments after the program name, in UTF-8 (the char arguments of
// main() are in the ANSI code page and lose every character outside it).
std::vector<std::string> commandLineArguments();

// Console output in UTF-8, so that accented names show as they are.
void useUtf8Console();

// The reason of the calling thread's last Win32 error, as Windows words it.
std::string lastErrorText();

} // namespace velmora::windows

#endif // _WIN32
