#pragma once
// The events of the building-sketch window that the main window handles:
// progress, coordinates, the text window, the tiling and the framing menu go
// to the main window's own; the status text is the main window's alone.
#include <cstdint>
#include <string>

#include "graphic/OyenteZorvi.h"

class clGraf;
class frmVondMain;

class OyenteCU1 : public OyenteZorvi {
public:
    explicit OyenteCU1(frmVondMain& m) : m_(m) {}
    void PBarInicio(const std::string& txt, double Min, double Max) override;
    void PBarFinal() override;
    void PBarValor(double Val) override;
    void EBarMensaje(const std::string& txt) override;
    void EBarMensajeActual(std::string& txt) override;
    void EBarCoordenadas(double xc, double yc, double zc, double dc) override;
    void TextVisible(bool Visible) override;
    void TextEstaCargado(bool& Cargado) override;
    void TextNuevo(const std::string& txt) override;
    void TextAñadir(const std::string& txt) override;
    void TextLimpiar() override;
    void TextFont(const std::string& Name, std::int16_t Size, bool Bold) override;
    void Arrange(std::int16_t Tipo) override;
    void Final() override;
    void PopMenuEncuadre() override;
    void DibujaCaratulaCU1(clGraf& iGraf) override;

private:
    frmVondMain& m_;
};
