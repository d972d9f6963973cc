#pragma once
// The program's version, shown by the splash and about windows.
#include <string>

inline constexpr int VersionMayor = 1;
inline constexpr int VersionMenor = 0;
inline constexpr int VersionRevision = 0;

// "Versión 1.0.0": plain integers, no leading zeros.
inline std::string TextoVersion() {
    return "Versión " + std::to_string(VersionMayor) + "." + std::to_string(VersionMenor) + "." +
           std::to_string(VersionRevision);
}
