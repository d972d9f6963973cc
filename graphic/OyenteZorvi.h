#pragma once
// The events of the graphic window, in their declaration order: the window
// never calls the main window, it raises these. Every member does nothing by
// default, so an event that nobody handles has no effect and its by-reference
// values come back unchanged.
#include <cstdint>
#include <string>
#include <vector>

class cldGElto;
class clGraf;

class OyenteZorvi {
public:
    virtual ~OyenteZorvi() = default;

    virtual void PBarInicio(const std::string& txt, double Min, double Max) { (void)txt, (void)Min, (void)Max; }
    virtual void PBarFinal() {}
    virtual void PBarValor(double Val) { (void)Val; }
    virtual void EBarMensaje(const std::string& txt) { (void)txt; }
    // The text now shown in the first panel of the status bar.
    virtual void EBarMensajeActual(std::string& txt) { (void)txt; }
    virtual void EBarCoordenadas(double xc, double yc, double zc, double dc) { (void)xc, (void)yc, (void)zc, (void)dc; }
    virtual void TextVisible(bool Visible) { (void)Visible; }
    // Set True when the main window's text window exists and is visible.
    virtual void TextEstaCargado(bool& Cargado) { (void)Cargado; }
    virtual void TextNuevo(const std::string& txt) { (void)txt; }
    virtual void TextAñadir(const std::string& txt) { (void)txt; }
    virtual void TextLimpiar() {}
    virtual void TextFont(const std::string& Name, std::int16_t Size, bool Bold) { (void)Name, (void)Size, (void)Bold; }
    virtual void Arrange(std::int16_t Tipo) { (void)Tipo; }
    virtual void PaintGraf() {}
    virtual void CancelaConsultaImagen() {}
    virtual void Final() {}
    virtual void PopMenuEncuadre() {}
    virtual void NuevaImagen(const std::string& NImagen) { (void)NImagen; }
    virtual void PtsReferencia(std::int32_t Modo) { (void)Modo; }
    virtual void AsignarXYPunto(double X, double Y) { (void)X, (void)Y; }
    virtual void AsignarXYFinal() {}
    // Attribute entry; Cancelar comes back True when the user cancelled.
    virtual void Atributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) {
        (void)dGE, (void)Nuevo, (void)Edicion, (void)Cancelar, (void)Forzar;
    }
    virtual void AtributosHerencia(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) {
        (void)dGE, (void)Nuevo, (void)Edicion, (void)Cancelar, (void)Forzar;
    }
    virtual void ActualizaValAnt(std::int32_t Parcela) { (void)Parcela; }
    virtual void ActualizaRotuloLocal(cldGElto& Elto) { (void)Elto; }
    virtual void DibujaCaratulaCU1(clGraf& iGraf) { (void)iGraf; }
    virtual void PedirCodigo() {}
    virtual void SituarCodigo(const std::string& NCodigo) { (void)NCodigo; }
    virtual void CambiarDbCodigo(const std::string& DbCodigo) { (void)DbCodigo; }
    // Shows the code picker preset to EdCodigo and returns the choice in it.
    virtual void CambiarEdCodigo(std::string& EdCodigo) { (void)EdCodigo; }
    virtual void TransfButton(bool Valor) { (void)Valor; }
    virtual void TransfIDRefButton(bool Valor) { (void)Valor; }
    virtual void PonerModoGrafico(std::int16_t Modo) { (void)Modo; }
    virtual void PonerModoProximo(bool Continuo) { (void)Continuo; }
    virtual void NuevoCalculoRefCat(std::int32_t Manzana, const std::string& Plano, bool EsDiseminado,
                                    const std::string& iRefCat, std::int16_t iEstilo) {
        (void)Manzana, (void)Plano, (void)EsDiseminado, (void)iRefCat, (void)iEstilo;
    }
    virtual void PonerModoOrto(bool Modo) { (void)Modo; }
    virtual void DatosAlfaParcela(const std::string& Texto1, std::string& Texto2) { (void)Texto1, (void)Texto2; }
    virtual void NuevoTomarUnPunto(double X, double Y, double Z) { (void)X, (void)Y, (void)Z; }
    virtual void NuevoTomarUnaLinea(std::int32_t N, const std::vector<double>& X, const std::vector<double>& Y,
                                    const std::vector<double>& Z) {
        (void)N, (void)X, (void)Y, (void)Z;
    }
};
