#pragma once
// The progress bar of a long run, as its window draws it.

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
