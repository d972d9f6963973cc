#pragma once
// A scope in which the program's file writes still put each whole new file in
// place of the old one, but do not wait for it and its folder to reach the
// disk. For scratch files whose loss in a power cut costs nothing and that
// are written again at every step of a run (a run's report): each wait held
// the run up. Scopes nest; outside every one, writes wait as always. The
// program writes its files from one thread; a scope is as short as one store.
class SinEsperarDisco {
public:
    SinEsperarDisco();
    ~SinEsperarDisco();
    SinEsperarDisco(const SinEsperarDisco&) = delete;
    SinEsperarDisco& operator=(const SinEsperarDisco&) = delete;
    // Whether file writes wait for the disk now.
    static bool Espera();
};
