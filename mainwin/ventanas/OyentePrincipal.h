#pragma once
// The events of the graphic window, the text window, the image window and
// the code chooser that the main window hears: each goes to the window's
// own handler.
#include <cstdint>
#include <string>

#include "codes/ventanas/frmCodNuevo.h"
#include "comunes/ventanas/VentanaImagen.h"
#include "graphic/OyenteZorvi.h"
#include "mainwin/ventanas/frmVondText.h"

class frmVondMain;

class OyentePrincipal : public OyenteTexto, public OyenteZorvi, public OyenteImagen, public EventosCodNuevo {
public:
    explicit OyentePrincipal(frmVondMain& m) : m_(m) {}

    // The text window.
    void Texto_Oculto() override;
    void Texto_Final() override;
    void Texto_Imagen() override;
    void Texto_Anular() override;

    // The status area and the text window, as the frame shows them.
    void PBarInicio(const std::string& txt, double Min, double Max) override;
    void PBarFinal() override;
    void PBarValor(double Val) override;
    void EBarMensaje(const std::string& txt) override;
    // The text exactly as shown, with its two leading blanks.
    void EBarMensajeActual(std::string& txt) override;
    void EBarCoordenadas(double xc, double yc, double zc, double dc) override;
    void EBarCoordenadas(double x, double y, double z) override;
    void TextVisible(bool Visible) override;
    void TextEstaCargado(bool& Cargado) override;
    void TextNuevo(const std::string& txt) override;
    void TextAñadir(const std::string& txt) override;
    void TextLimpiar() override;
    void TextFont(const std::string& Name, std::int16_t Size, bool Bold) override;
    void Arrange(std::int16_t Tipo) override;
    void PopMenuEncuadre() override;

    // The graphic window.
    void Final() override;
    void CancelaConsultaImagen() override;
    void NuevaImagen(const std::string& NImagen) override;
    void PtsReferencia(std::int32_t Modo) override;
    void Atributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) override;
    void AtributosHerencia(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) override;
    void ActualizaValAnt(std::int32_t Parcela) override;
    // Códigos > Cambiar código.
    void PedirCodigo() override;
    void SituarCodigo(const std::string& NCodigo) override;
    void CambiarDbCodigo(const std::string& DbCodigo) override;
    void CambiarEdCodigo(std::string& EdCodigo) override;
    void PonerModoGrafico(std::int16_t Modo) override;
    // Continuous snapping switched.
    void PonerModoProximo(bool Continuo) override;
    void NuevoCalculoRefCat(std::int32_t Manzana, const std::string& Plano, bool EsDiseminado,
                            const std::string& iRefCat, std::int16_t iEstilo) override;
    void PonerModoOrto(bool Modo) override;

    // The code chooser hides itself through its opener when it is answered.
    void Ocultar() override;

private:
    frmVondMain& m_;
};
