#pragma once
// The one wait for files: the pause that only lets a file system settle after
// a file operation (a lock, an unlock, a save, a copy). The file systems here
// finish those operations before they return, so by default the pause is
// none; window events still run around it. The setting "EsperaArchivos" of
// section "Instal" set to a number other than 0 restores the original pauses,
// for shared folders on a network that publish changes late.

enum class PausaArchivos {
    TrasBloqueo,     // a file's in-use lock taken (0.2 s)
    TrasDesbloqueo,  // the lock let go (0.4 s)
    TrasGuardar,     // a document written and closed (1 s)
    TrasCopia,       // a copy made or its attributes changed (0.3 s)
    TrasGuardarBotones,  // the code buttons' file written (0.2 s)
};

// Seconds of the original pause of that kind.
double SegundosPausaArchivos(PausaArchivos p);
// Whether the setting restores the original pauses.
bool PausasArchivosActivas();
// Lets window events run twice, waits the original pause when the setting
// asks for it, and lets window events run twice again.
void EsperaArchivos(PausaArchivos p);
