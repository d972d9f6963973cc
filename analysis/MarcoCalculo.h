#pragma once
// What the calculation dialogs decide without a window: the check of a
// graphic file chosen in the open dialog, the data folders they read from the
// settings, the drawing rule of their progress bars and the cap of their
// running report text.
#include <string>

// The check of a path chosen as origin: "" when it can be used, else the
// text of the Retry/Cancel box.
std::string CompruebaRutaGrafica(const std::string& ruta);

// A data folder of the settings (section "Instal", key `clave`, application
// `familia`); a stored folder that does not exist gives the folder `clave`
// under the data root. The result ends in the path separator.
std::string CarpetaCalculo(const std::string& familia, const std::string& clave);

// A progress bar drawn in positions 0..1000 that redraws only when the
// position moved by more than `umbral` or reached an end.
class BarraCalculo {
public:
    static constexpr double Llena = -999999999999.5;
    explicit BarraCalculo(int umbral) : umbral_(umbral) {}
    // The range between a and b, whatever their order (equal bounds widened).
    void Inicio(double a, double b);
    void Final() { activa_ = false; }
    bool Activa() const { return activa_; }
    // The position to draw for v (Llena fills), or -1 when nothing is drawn.
    int Valor(double v);
    int Ultimo() const { return ultimo_; }
    double Min() const { return min_; }
    double Max() const { return max_; }

private:
    int umbral_;
    bool activa_ = false;
    double min_ = 0, max_ = 1;
    int ultimo_ = 0;
};

// The running report text with one more line: beyond 24999 characters only
// its last 20000 stay before the line. Counted in characters, not bytes.
std::string TextoConLinea(const std::string& texto, const std::string& linea);
