#pragma once
// What the tests of the in-use lock and their second program
// (AbridorEnUso.cpp) agree on.

// Exit status of "prueba": found the file in use (read-only, with the
// read-only message), opened it writable without a word.
inline constexpr int EncontroEnUso = 10, AbrioEscribible = 11;

// The date of saving (days since 1899-12-30) the second program gives the
// files it saves as that user, so that a test tells whose save a file holds.
inline double FechaGuardadoPrueba(int uid) { return 45000.25 + uid % 10000; }
