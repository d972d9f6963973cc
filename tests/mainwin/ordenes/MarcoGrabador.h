#pragma once
// The command modules' test world without a window: a session built on the
// test document builder, a frame that records what the modules ask of it
// (its gate the window's own verdict on the session), and a graphic
// window's engine on the session's document whose commands are recorded.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/estado/ComandoGraf.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/LanzadoresIntercambio.h"
#include "mainwin/MarcoPrincipal.h"
#include "mainwin/SesionPrincipal.h"
#include "mainwin/TablaComandos.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"
#include "raster/ListaOrtos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ComandosEncolados.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/LienzoGrabado.h"

// The frame's exchange windows, recorded: "Crea:<entry>", "Entrega:<entry>:<n>"
// (the property's number and the two style answers), "Icono:", "Muestra:",
// "Inicio:"; `registradas` says whether the program has the windows.
struct IntercambiosGrabados : ArchivoIntercambio::VentanasIntercambio {
    std::vector<std::string> llamadas;
    bool registradas = true;
    bool Registrada(const ArchivoIntercambio::Lanzador&) override { return registradas; }
    bool Crea(const ArchivoIntercambio::Lanzador& l) override {
        llamadas.push_back(std::string("Crea:") + l.Entrada);
        return registradas;
    }
    void Entrega(const ArchivoIntercambio::Lanzador& l, ArchivoIntercambio::Propiedad p, bool soloMUC,
                 bool pedirTabla) override {
        llamadas.push_back(std::string("Entrega:") + l.Entrada + ":" + std::to_string(int(p)) + ":" +
                           (soloMUC ? "1" : "0") + (pedirTabla ? "1" : "0"));
    }
    void Icono(const ArchivoIntercambio::Lanzador& l) override { llamadas.push_back(std::string("Icono:") + l.Entrada); }
    void Muestra(const ArchivoIntercambio::Lanzador& l) override {
        llamadas.push_back(std::string("Muestra:") + l.Entrada);
    }
    void Inicio(const ArchivoIntercambio::Lanzador& l) override { llamadas.push_back(std::string("Inicio:") + l.Entrada); }
};

// Every call the modules make of the frame, one line each ("EBarMensaje:…",
// "Marca:mnuX:1", "Boton:4:Orto:0", "Puerta:6", "Anular").
class MarcoGrabador : public MarcoPrincipal {
public:
    explicit MarcoGrabador(SesionPrincipal& s) : s_(s) {}

    std::vector<std::string> llamadas;
    std::map<std::string, bool> activas, marcadas;
    std::map<std::string, std::string> textos;
    std::map<std::pair<int, std::string>, bool> botones;
    bool codigosEditables = true;
    MotorZorvi* grafica = nullptr;
    std::string mensaje;
    int esperas = 0;  // hourglasses shown and not yet taken away

    bool Llamo(const std::string& l) const {
        for (const auto& x : llamadas)
            if (x == l) return true;
        return false;
    }

    std::string Titulo() const override { return "Quimbrel"; }
    QWidget* Propietario() override { return nullptr; }
    const QIcon* Icono() const override { return nullptr; }
    void Espera(bool activa) override { esperas += activa ? 1 : -1; }
    Impresora* valImpresora() const override { return impresora; }
    Impresora* impresora = nullptr;
    void Salir() override { Anota("Salir"); }
    void BloqueaMarco(bool b) override { Anota(std::string("BloqueaMarco:") + (b ? "1" : "0")); }
    void MuestraRecientes() override { Anota("MuestraRecientes"); }

    void EBarMensaje(const std::string& t) override { Anota("EBarMensaje:" + t), mensaje = t; }
    void EBarMensajeDefecto() override { Anota("EBarMensajeDefecto"), mensaje.clear(); }
    std::string EBarMensajeActual() const override { return mensaje; }
    void PBarInicio(const std::string& t, double a, double b) override {
        Anota("PBarInicio:" + t + ":" + std::to_string(int(a)) + ":" + std::to_string(int(b)));
    }
    void PBarValor(double) override {}
    void PBarFinal() override { Anota("PBarFinal"); }

    void TextVisible(bool v) override { Anota(std::string("TextVisible:") + (v ? "1" : "0")), textoVisible = v; }
    void TextNuevo(const std::string& t) override { texto = t; }
    void TextAñadir(const std::string& t) override { texto += t; }
    void TextLimpiar() override { texto.clear(); }
    void TextFont(const std::string& n, std::int16_t t, bool b) override {
        Anota("TextFont:" + n + ":" + std::to_string(t) + ":" + (b ? "1" : "0"));
    }
    bool TextEstaVisible() override { return textoVisible; }
    void TextInicio() override { Anota("TextInicio"); }
    void MaximizaTexto() override { Anota("MaximizaTexto"); }
    void TextImprimir() override { Anota("TextImprimir"); }
    std::string texto;
    bool textoVisible = false;

    // The window's gate on the session: a beep or the read-only message.
    bool Puerta(unsigned c) override {
        Anota("Puerta:" + std::to_string(c));
        switch (EvaluaPuerta(s_, c, [&] { return codigosEditables; }, grafica != nullptr)) {
            case VeredictoPuerta::Abierta: return true;
            case VeredictoPuerta::Pitido: avisos().Pitido(); return false;
            case VeredictoPuerta::SoloConsulta: avisos().Mensaje(TextoSoloConsultaOrden, vbInformation, Titulo()); return false;
            case VeredictoPuerta::Cerrada: return false;
        }
        return false;
    }
    void mnuInfoAnular_Click() override {
        Anota("Anular");
    }
    void mnuDibujoModoDibujo_Click() override { Anota("ModoDibujo"); }
    void AnularComun() override { Anota("AnularComun"); }
    bool AplicaEstiloMUC(std::int16_t e) override {
        Anota("AplicaEstiloMUC:" + std::to_string(e));
        s_.EstiloMUC = e;
        return estiloMUC;
    }
    bool estiloMUC = true;  // what AplicaEstiloMUC answers
    void ActualizarBotonesEstiloMUC() override { Anota("ActualizarBotonesEstiloMUC"); }
    void DesactivarBotonesEstiloMUC() override { Anota("DesactivarBotonesEstiloMUC"); }
    void ActualizarModos() override { Anota("ActualizarModos"); }
    void ActualizarBotonesFiltro() override { Anota("ActualizarBotonesFiltro"); }
    void PonerModoVisualizacion(bool v) override {
        Anota(std::string("PonerModoVisualizacion:") + (v ? "1" : "0"));
        s_.ModoVisualizacion = v;
    }
    void CargarCodigoActual() override { Anota("CargarCodigoActual:" + s_.CodigoActual); }
    void SituarCodigoActual(bool b, bool a) override {
        Anota("SituarCodigoActual:" + s_.CodigoActual + ":" + (b ? "1" : "0") + (a ? "1" : "0"));
    }
    // The code chooser answers `codigoElegido` (none: it went away).
    std::optional<std::string> codigoElegido;
    bool EligeCodigo(std::string& c) override {
        Anota("EligeCodigo:" + c);
        if (!codigoElegido) return false;
        c = *codigoElegido;
        return true;
    }
    // Saves the session's document as the window does.
    bool GuardarArchivoGrafico(bool b) override {
        Anota(std::string("GuardarArchivoGrafico:") + (b ? "1" : "0"));
        if (s_.HayArchivo()) s_.Dat->GuardaSiModificado(b, false);
        return true;
    }
    void GuardarPuntosRef() override { Anota("GuardarPuntosRef"); }
    // The graphic file the user picks next ("" cancels).
    std::string archivoElegido;
    void DialogoAbrirArchivo(std::string& ruta, bool& soloLectura, bool& cancelado, const std::string&) override {
        Anota("DialogoAbrirArchivo");
        ruta = archivoElegido;
        soloLectura = false;
        cancelado = ruta.empty();
    }
    bool CerrarArchivoGrafico() override {
        Anota("CerrarArchivoGrafico");
        return cerrar;
    }
    bool cerrar = true;  // what CerrarArchivoGrafico answers
    // Opens the file in the session's document, as the window does, without a window.
    void AbrirArchivo(DatINI& d, bool nueva) override {
        Anota("AbrirArchivo:" + d.ArchivoGrafico + ":" + (nueva ? "1" : "0"));
        if (alAbrir) alAbrir(d);
    }
    std::function<void(DatINI&)> alAbrir;
    void VuelveSinArchivo(const std::exception& e) override { Anota(std::string("VuelveSinArchivo:") + e.what()); }
    void AbrirArchivoGrafico(const std::string& r, bool c) override {
        Anota("AbrirArchivoGrafico:" + r + ":" + (c ? "1" : "0"));
    }

    bool EntradaActiva(const std::string& n) const override { return Busca(activas, n, true); }
    void ActivaEntrada(const std::string& n, bool a) override { activas[n] = a; }
    bool EntradaMarcada(const std::string& n) const override { return Busca(marcadas, n, false); }
    void MarcaEntrada(const std::string& n, bool m) override { Anota("Marca:" + n + ":" + (m ? "1" : "0")), marcadas[n] = m; }
    void TextoEntrada(const std::string& n, const std::string& t) override { textos[n] = t; }
    bool BotonMarcado(int b, const std::string& k) const override {
        const auto i = botones.find({b, k});
        return i != botones.end() && i->second;
    }
    bool BotonActivo(int b, const std::string& k) const override {
        const auto i = botonesActivos.find({b, k});
        return i == botonesActivos.end() || i->second;
    }
    std::map<std::pair<int, std::string>, bool> botonesActivos;
    void ActivaBoton(int b, const std::string& k, bool a) override {
        Anota("ActivaBoton:" + std::to_string(b) + ":" + k + ":" + (a ? "1" : "0"));
        botonesActivos[{b, k}] = a;
    }
    void MarcaBoton(int b, const std::string& k, bool m) override {
        Anota("Boton:" + std::to_string(b) + ":" + k + ":" + (m ? "1" : "0"));
        botones[{b, k}] = m;
    }

    MotorZorvi* Grafica() override { return grafica; }
    Hija TipoHijaActiva() const override { return hija; }
    Hija hija = Hija::Ninguna;  // the active child window
    void ImprimeImagen() override { Anota("ImprimeImagen"); }
    MotorZorvi* GraficaActiva() override { return motorCroquis && croquisActiva ? motorCroquis : grafica; }
    OrdenesImagen* ImagenActiva() override { return imagen; }
    MotorZorvi* GraficaCroquis() override { return motorCroquis; }
    void VerImagen(bool v) override { Anota(std::string("VerImagen:") + (v ? "1" : "0")); }
    void mnuVerCroquisCatastral_Click() override { Anota("CroquisCatastral"); }
    void RestauraVentanas() override { Anota("RestauraVentanas"); }
    void LanzaHerramienta(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> v, const std::string& t) override {
        Anota(std::string("LanzaHerramienta:") + v.nombre + ":" + t);
    }
    MotorZorvi* motorCroquis = nullptr;  // the sketch window's engine
    bool croquisActiva = false;          // the sketch window is the active child
    OrdenesImagen* imagen = nullptr;     // the image window, when it is the active child
    void EnfocarVentanaGrafica() override { Anota("EnfocarVentanaGrafica"); }
    void FocoGrafica() override { Anota("FocoGrafica"); }
    void Arrange(std::int16_t t) override { Anota("Arrange:" + std::to_string(t)); }
    void Mosaico(bool v) override { Anota(std::string("Mosaico:") + (v ? "1" : "0")); }
    void MostrarInfoGeneral() override { Anota("MostrarInfoGeneral"); }
    void LocalizarParcela(const std::string& r) override { Anota("LocalizarParcela:" + r); }
    // The sketch window: shown while `croquis` holds.
    bool HayVentanaCroquis() const override { return croquis; }
    void VisualizarCroquis(const std::string& r, const std::string& p) override {
        Anota("VisualizarCroquis:" + r + ":" + p);
    }
    void CerrarCroquis() override { Anota("CerrarCroquis"), croquis = false; }
    bool croquis = false;
    // The orthophoto window answers with `ortos`.
    std::vector<RegOrtofoto> ListaOrtofotos() override {
        Anota("ListaOrtofotos");
        return ortos;
    }
    std::vector<RegOrtofoto> ortos;
    ArchivoIntercambio::VentanasIntercambio& Intercambios() override { return intercambios; }
    IntercambiosGrabados intercambios;
    // The reference points the window would give back (none: the wait cut).
    std::function<bool(DatINI&)> puntosReferencia;
    bool EsperaPuntosReferencia(DatINI& d, const std::function<bool()>& seguir) override {
        Anota("EsperaPuntosReferencia");
        return puntosReferencia && seguir() && puntosReferencia(d);
    }

    // The tool windows: "LanzaModal:<key>:<entry>:<text>",
    // "LanzaNoModal:<key>:<holder>:<text>:<waits>", "DialogoCalculo:<key>",
    // "AjustaInformeSuperficies:<text>"; the inputs handed last in
    // `propiedades`. A calculation dialog answers through `alCalcular` (none
    // registered without it); the surface report's settings window through
    // `alAjustar` (none registered without it).
    PropiedadesHerramienta propiedades;
    std::function<ResultadoCalculo()> alCalcular;
    std::function<void(AjustesInformeSuperficies&)> alAjustar;
    void LanzaModal(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> v, const std::string& e, const std::string& t,
                    const PropiedadesHerramienta& p) override {
        Anota(std::string("LanzaModal:") + v.nombre + ":" + e + ":" + t), propiedades = p;
    }
    void LanzaNoModal(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> v, Retenida r, const std::string& t,
                      bool esperas, const PropiedadesHerramienta& p) override {
        Anota(std::string("LanzaNoModal:") + v.nombre + ":" + std::to_string(int(r)) + ":" + t + ":" +
              (esperas ? "1" : "0"));
        propiedades = p;
    }
    ResultadoCalculo DialogoCalculo(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> v,
                                    const PropiedadesHerramienta& p) override {
        Anota(std::string("DialogoCalculo:") + v.nombre), propiedades = p;
        return alCalcular ? alCalcular() : ResultadoCalculo{};
    }
    bool AjustaInformeSuperficies(const PropiedadesHerramienta& p, const std::string& t,
                                  AjustesInformeSuperficies& a) override {
        Anota("AjustaInformeSuperficies:" + t), propiedades = p;
        if (!alAjustar) return false;
        alAjustar(a);
        return true;
    }

private:
    void Anota(const std::string& l) { llamadas.push_back(l); }
    static bool Busca(const std::map<std::string, bool>& m, const std::string& n, bool defecto) {
        const auto i = m.find(n);
        return i == m.end() ? defecto : i->second;
    }
    SesionPrincipal& s_;
};

// The graphic window's engine on a document, on a recorded picture, its
// commands recorded instead of run ("-999,-1100" as in the window tests).
struct GraficaGrabada : ControlesZorvi {
    LienzoGrabado lienzo{201, 101};
    MotorZorvi motor{*this};
    std::vector<int> codigos;
    std::vector<ComandoGraf> comandos;
    Lienzo& Picture() override { return lienzo; }

    GraficaGrabada(clDat& dat, clMath& gm, const std::string& carpeta) {
        motor.Form_Load();
        motor.valPermanecer(true);
        motor.Inicio(&dat, &gm, nullptr, carpeta + "/");
        motor.FijaEjecutores(nullptr);
        motor.AlEncolar = [this](const ComandoGraf& c) {
            codigos.push_back(c.Codigo);
            comandos.push_back(c);
        };
    }
    std::string Texto() const { return TextoCodigos(codigos); }
};

// A session on an open test document (reference scale 1000) with its
// command table, a recording frame and prompts, and, when asked, a
// graphic window's engine on the document.
struct SesionPrueba {
    GuionAvisos avisos;
    DocumentoPrueba doc;
    SesionPrincipal s;
    MarcoGrabador marco{s};
    TablaComandos t;
    clMath geometria;  // the graphic window's
    // The screen pen reads its stroke font from the program folder.
    std::optional<SistemaDePrueba> sistemaGrafica;
    std::optional<GraficaGrabada> grafica;

    explicit SesionPrueba(bool conArchivo = true) { Inicia(conArchivo); }
    // On a document of that origin (DocumentoPrueba's kinds).
    template <class Origen>
    explicit SesionPrueba(const Origen& origen) : doc(origen) {
        Inicia(true);
    }
    ~SesionPrueba() { (void)s.Dat.release(); }
    SesionPrueba(const SesionPrueba&) = delete;
    SesionPrueba& operator=(const SesionPrueba&) = delete;
    // The graphic window shown on the document.
    GraficaGrabada& ConGrafica() {
        sistemaGrafica.emplace();
        (*sistemaGrafica)->carpetaPrograma = QUIMBREL_BIN;
        grafica.emplace(*s.Dat, geometria, doc.carpeta.Ruta());
        marco.grafica = &grafica->motor;
        return *grafica;
    }
    // Draw mode, as the window's mode entry leaves it.
    void Dibujo() {
        s.ModoVisualizacion = false;
        if (grafica) grafica->motor.valModoVisualizar(false);
    }
    int Pitidos() { return avisos->pitidos; }

private:
    void Inicia(bool conArchivo) {
        s.TextoFamilia = "Selvatro";
        s.ModoSoloConsulta = false;
        // The builder keeps the document: the session holds it without owning it.
        if (conArchivo) s.Dat.reset(&doc.doc);
        t.FijaPuerta([this](unsigned c) { return marco.Puerta(c); });
    }
};
