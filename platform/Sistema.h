#pragma once
// What the program asks of the operating system: environment, its own folder
// and command line, file attributes, time, dates, random numbers, regional
// formats and the waits that let window events run. Engine code reaches the
// system only through the object installed here; tests install a double.
#include <cstdint>
#include <string>
#include <vector>

class Sistema {
public:
    virtual ~Sistema() = default;

    // Environment entries in their order, each "NAME=value".
    virtual std::vector<std::string> EntradasEntorno() const;
    // Value of one environment variable ("" when absent).
    virtual std::string VariableEntorno(const std::string& nombre) const;
    // Folder of the running program (files such as the stroke font live there).
    virtual std::string CarpetaPrograma() const;
    // Command-line arguments after the program name.
    virtual std::vector<std::string> ArgumentosLinea() const;
    // The user's home folder (stands for the "system drive").
    virtual std::string CarpetaPersonal() const;
    // Per-user configuration folder, next to the settings file.
    virtual std::string CarpetaConfiguracion() const;

    // File attributes. Read-only means: the owner has no write permission bit
    // (read from the mode bits, since access() always says yes to root).
    virtual bool EsSoloLectura(const std::string& ruta) const;
    // Sets or clears the owner's write bit; false when the file is missing.
    virtual bool FijaSoloLectura(const std::string& ruta, bool soloLectura) const;

    // Seconds since midnight, local time.
    virtual double HoraDelDia() const;
    // Present date and time as days since 1899-12-30, local time.
    virtual double FechaHoraActual() const;

    // Uniform random value in [0, 1); the first call seeds from the clock.
    virtual double Aleatorio01();

    // Width of the screen in pixels (the screen pen takes it to be 266.6 mm wide).
    virtual int AnchoPantalla() const { return 1024; }

    // Lets pending window events run once.
    virtual void ProcesaEventos() {}
    // Waits the given seconds while letting window events run.
    virtual void Espera(double segundos);
    // Sends a TAB key press and release to the focused control, so that a
    // dialog moves on to its next control (nothing without windows).
    virtual void PulsaTab() {}
    // Starts the program at `ruta` on its own, with no arguments and no
    // shell, and does not wait for it; false when it could not be started
    // (always without a window system).
    virtual bool LanzaPrograma(const std::string& /*ruta*/) { return false; }

    // Regional formats of the user's settings (the program's own number text
    // never uses them). Decimal separator and grouped number text.
    virtual std::string SeparadorDecimalRegional() const { return "."; }
    virtual std::string NumeroRegional(double valor, int decimales) const;
    // Short date text of a day count since 1899-12-30.
    virtual std::string FechaRegional(double dias) const;
    // Percent text of a fraction (0.9524 gives "95.24%"), two decimals.
    virtual std::string PorcentajeRegional(double fraccion) const;
    // Date and time of a day count: the short date, then the time of day
    // when it is not midnight.
    virtual std::string FechaHoraRegional(double dias) const;

private:
    bool sembrado_ = false;
    std::uint64_t estado_ = 0;
};

// The installed system object (a standard one when none was installed).
Sistema& sistema();
// Installs s (not owned); nullptr goes back to the standard one.
void InstalaSistema(Sistema* s);

// Calendar helpers on day counts since 1899-12-30.
double DiasDesdeFecha(int anio, int mes, int dia);
void FechaDesdeDias(double dias, int& anio, int& mes, int& dia);
// Seconds since midnight held in a day count's fraction (0 to 86399).
int SegundosDelDia(double dias);
