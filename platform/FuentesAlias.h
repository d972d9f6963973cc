#pragma once
// The Windows font names that the program's files and lists use, resolved to
// the fonts installed here. One table serves every drawing surface.
#include <string>
#include <vector>

// The installed family that stands for a Windows font name (compared without
// regard to case and surrounding blanks): "Arial" gives "Liberation Sans".
// A name with no alias comes back trimmed and unchanged.
std::string FuenteLocal(const std::string& nombreWindows);

// The Windows font names that have an alias, as the table writes them.
std::vector<std::string> NombresConAlias();
