#pragma once
// A scope in which this thread's file writes still put each whole new file in
// place of the old one, but do not wait for it and its folder to reach the
// disk. For scratch files whose loss in a power cut costs nothing and that
// are written again at every step of a run (a run's report): each wait held
// the run up. Scopes nest; outside every one, writes wait as always.
class SinEsperarDisco {
public:
    SinEsperarDisco();
    ~SinEsperarDisco();
    SinEsperarDisco(const SinEsperarDisco&) = delete;
    SinEsperarDisco& operator=(const SinEsperarDisco&) = delete;
    // Whether this thread's file writes wait for the disk now.
    static bool Espera();
};
