/*
 * Gives the engine tests a window engine whose surroundings are all recorded. Documento opens an
 * empty document with three codes in its own test folder, and Linea and Simbolo append elements to
 * it. Controles keeps whatever the engine sets on the window's controls, Oyente turns each raised
 * event into a text line, and Ejecutores turns each tool call into its name and arguments joined
 * by colons. Ventana builds these in member order, hands the listener and the recorders to the
 * engine, and starts it on the document unless told not to. A test then drives the engine and
 * compares the recorded strings and fields.
 */
#pragma once
// Helpers of the graphic window's engine tests: an opened document in a
// private folder, the window's controls and events recorded, and the
// editing and drawing procedures recorded, so that a test sees what the
// dispatcher and the point handler call.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "graphic/MotorZorvi.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/LienzoGrabado.h"
#include "tests/support/Pruebas.h"

namespace zorvi_prueba {

// Every instance reports the same fixed sizes, whatever file it stands for, so sizes computed from
// a background image are the same in every test.
struct ImagenPrueba : Imagen {
    int AnchoPixeles() const override { return 300; }
    int AltoPixeles() const override { return 200; }
    std::int32_t AnchoHimetric() const override { return 7938; }
    std::int32_t AltoHimetric() const override { return 5292; }
};
// Loads every existing file as a 300 × 200 picture.
struct CargadorPrueba : CargadorImagenes {
    // Every path asked for is kept in call order, including the ones that fail, so a test can
    // check which background files were requested.
    std::vector<std::string> pedidas;
    PtrImagen Carga(const std::string& ruta) override {
        pedidas.push_back(ruta);
        // A missing path gives nullptr, so the engine's handling of an image that fails to load
        // can be exercised. Any existing path, whatever its bytes, gives the same fixed picture.
        return std::filesystem::exists(ruta) ? std::make_shared<ImagenPrueba>() : nullptr;
    }
};


// An open, empty document with a line code "LIN" (201), a symbol code "SIM"
// (101) and a dimension code "ACO" (311).
struct Documento {
    // Members are destroyed in reverse order, so dat, and the destructor below that unlocks its
    // file, run before carpeta, and the folder still exists while the file is released.
    CarpetaPrueba carpeta;
    clMath gm;
    clDat dat;
    // With an image name the document is drawn over that background image.
    explicit Documento(const std::string& imagenFondo = "", double escala = 1000) {
        // The extent 0 to 100 by 0 to 50 is written into slot 0 of each limit array before Inicio
        // reads the settings.
        const double xMin = 0, yMin = 0, xMax = 100, yMax = 50;
        DatINI d;
        // With an empty name DatINI keeps its defaults. With a name, ModoAjuste is set to 1
        // together with the image file.
        if (!imagenFondo.empty()) {
            d.ModoAjuste = 1;
            d.ArchivoImagenFondo = imagenFondo;
        }
        // The graphic file lives in the private folder, so two Documento objects never write to
        // the same file.
        d.ArchivoGrafico = carpeta / "prueba.slv";
        d.Firma = dat.TextoTitulo();
        d.EscalaRefArchivo = escala;
        d.LimiteXMin[0] = xMin, d.LimiteYMin[0] = yMin, d.LimiteXMax[0] = xMax, d.LimiteYMax[0] = yMax;
        dat.Inicio(d, &gm, "");
        // Each pair gives a code name and its element type. All three codes get the same flags and
        // colours, and they are added only after Inicio has opened the document.
        for (const auto& [nombre, tipo] : {std::pair<std::string, std::int16_t>{"LIN", 201}, {"SIM", 101}, {"ACO", 311}}) {
            RegCodigo r;
            r.Nombre = nombre;
            r.Tipo = tipo;
            r.Banderas = 0x1000;
            r.ColorP = r.ColorI = 0x0000FF;
            dat.AñadeCodigo(r);
        }
    }
    ~Documento() {
        // Any exception from the unlock is swallowed, because an exception escaping a destructor
        // during the unwinding of a failed test would end the program.
        try {
            dat.DesbloqueaArchivo();
        } catch (...) {
        }
    }
    // Each point is stored with z = 0. An empty vector still appends an element, one with no
    // points.
    void Linea(const std::vector<PuntoXY>& puntos) {
        cldGElto e;
        e.Codigo("LIN");
        e.Tipo(201);
        for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, 0);
        dat.AñadeElto(e);
    }
    // The symbol is placed by its insertion point X0, Y0 and gets width 10. No points are added.
    void Simbolo(double x, double y) {
        cldGElto e;
        e.Codigo("SIM");
        e.Tipo(101);
        e.X0 = x;
        e.Y0 = y;
        e.Ancho(10);
        dat.AñadeElto(e);
    }
};

struct Controles : ControlesZorvi {
    // The default 201 × 101 lienzo matches the picture size that Ventana promises.
    explicit Controles(int ancho = 201, int alto = 101) : lienzo(ancho, alto) {}
    Lienzo& Picture() override { return lienzo; }
    int EstadoForma() const override { return estadoForma; }
    void Temporizador(bool activo) override { temporizador = activo; }
    // Both the pointer number and the icon name are kept, each overwritten by the next call.
    void FijaPuntero(int p, const std::string& i) override { puntero = p, icono = i; }
    void FijaEtiqueta(const std::string& t) override { etiqueta = t; }
    // Only the last call shows: true leaves "H", false leaves "V".
    void FocoBarra(bool h) override { foco = h ? "H" : "V"; }
    void MuestraLinea(bool v, const std::string& t) override { lineaVisible = v, textoLinea = t; }
    std::string TextoLinea() const override { return textoLinea; }
    // copia and cursor stay empty until the engine asks for them. They then hold {x, y, w, h} and
    // {x, y} from the last call.
    void CopiaAlPortapapeles(int x, int y, int w, int h) override { copia = {x, y, w, h}; }
    void MueveCursor(int x, int y) override { cursor = {x, y}; }

    LienzoGrabado lienzo;
    // EstadoForma returns whatever a test stores here, so the test can play any window state.
    int estadoForma = 0;
    bool temporizador = false;
    int puntero = 0;
    std::string icono, etiqueta, foco;
    bool lineaVisible = false;
    std::string textoLinea;
    std::vector<int> copia, cursor;
};

// Events raised by the window, as text lines ("EBarMensaje:Línea: Punto 1.").
struct Oyente : OyenteZorvi {
    // Each message is recorded and also remembered, so EBarMensajeActual hands back the most
    // recent one.
    void EBarMensaje(const std::string& t) override { eventos.push_back("EBarMensaje:" + t), ultimoMensaje = t; }
    void EBarMensajeActual(std::string& t) override { t = ultimoMensaje; }
    // The vector is replaced, not appended to, so only the last coordinates remain.
    void EBarCoordenadas(double x, double y, double z, double d) override { coordenadas = {x, y, z, d}; }
    void TextEstaCargado(bool& c) override { c = textoCargado; }
    void TextLimpiar() override { eventos.push_back("TextLimpiar"); }
    void TextAñadir(const std::string& t) override { eventos.push_back("TextAñadir:" + t); }
    void Arrange(std::int16_t t) override { eventos.push_back("Arrange:" + std::to_string(t)); }
    // Paints and title blocks are only counted; their arguments are not recorded.
    void PaintGraf() override { ++pinturas; }
    void CancelaConsultaImagen() override { eventos.push_back("CancelaConsultaImagen"); }
    void Final() override { eventos.push_back("Final"); }
    void PopMenuEncuadre() override { eventos.push_back("PopMenuEncuadre"); }
    void PtsReferencia(std::int32_t m) override { eventos.push_back("PtsReferencia:" + std::to_string(m)); }
    void AsignarXYFinal() override { eventos.push_back("AsignarXYFinal"); }
    void DibujaCaratulaCU1(clGraf&) override { ++caratulas; }
    void CambiarDbCodigo(const std::string& c) override { eventos.push_back("CambiarDbCodigo:" + c); }
    void TransfButton(bool v) override { eventos.push_back(std::string("TransfButton:") + (v ? "1" : "0")); }
    void PBarInicio(const std::string& t, double a, double b) override {
        // The bounds are cut to int before printing: 2.9 is written as "2" and -0.5 as "0".
        eventos.push_back("PBarInicio:" + t + ":" + std::to_string(int(a)) + ":" + std::to_string(int(b)));
    }
    void PBarValor(double v) override { eventos.push_back("PBarValor:" + std::to_string(int(v))); }
    void PBarFinal() override { eventos.push_back("PBarFinal"); }

    // The match is on the whole line: "Final" matches the event "Final", but "Fin" does not.
    bool Tiene(const std::string& e) const {
        for (const auto& x : eventos)
            if (x == e) return true;
        return false;
    }
    std::vector<std::string> eventos;
    std::string ultimoMensaje;
    std::vector<double> coordenadas;
    bool textoCargado = false;
    int pinturas = 0;
    int caratulas = 0;
};

// The procedures of the editing and drawing tools, recorded by name and arguments.
struct Ejecutores : EjecutoresZorvi {
    std::vector<std::string> llamadas;
    void Anota(const std::string& s) { llamadas.push_back(s); }
    // std::to_string always prints six decimals, then trailing zeros and a dangling dot are cut.
    // For example 2.5 becomes "2.500000" and then "2.5", while 3 becomes "3.000000", then "3.",
    // then "3". Values smaller than 0.000001 print as "0", or "-0" when negative.
    static std::string N(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // Gives "" when nothing has been recorded, so a test can compare without first checking for
    // emptiness.
    std::string Ultima() const { return llamadas.empty() ? "" : llamadas.back(); }

    void EXDistancia() override { Anota("EXDistancia"); }
    void EXArea() override { Anota("EXArea"); }
    void EXEliminar() override { Anota("EXEliminar"); }
    // EXModificarMover and EXCargaPuntoRef each have two overloads. The ones without arguments
    // record the bare name, and the others add fields after a colon, so a test can tell which one
    // the engine called.
    void EXModificarMover() override { Anota("EXModificarMover"); }
    void EXBorrarUltimo() override { Anota("EXBorrarUltimo"); }
    void EXCerrarLinea() override { Anota("EXCerrarLinea"); }
    void EXEdTodo() override { Anota("EXEdTodo"); }
    void EXZoomInicial() override { Anota("EXZoomInicial"); }
    void ImprimirPantalla() override { Anota("ImprimirPantalla"); }
    // The reference arguments are only read, never changed, so the engine gets its own values back
    // unchanged.
    void EXCambiarCodigo(std::string& c, bool r) override { Anota("EXCambiarCodigo:" + c + ":" + (r ? "1" : "0")); }
    void EXCalcRefCat(std::int32_t e, std::int16_t h, bool d) override {
        Anota("EXCalcRefCat:" + std::to_string(e) + ":" + std::to_string(h) + ":" + (d ? "1" : "0"));
    }
    void EXGuardarSelBM(std::string& a, std::int16_t t) override { Anota("EXGuardarSelBM:" + a + ":" + std::to_string(t)); }
    void EXModificarSiguiente(std::int16_t s) override { Anota("EXModificarSiguiente:" + std::to_string(s)); }
    void EXModificarDuplicar(bool s) override { Anota(std::string("EXModificarDuplicar:") + (s ? "1" : "0")); }
    void EXEdUnificar(bool d) override { Anota(std::string("EXEdUnificar:") + (d ? "1" : "0")); }
    void EXCambiarAnGiro(double& a) override { Anota("EXCambiarAnGiro:" + N(a)); }
    void EXInfoElemento(std::int16_t b, double& x, double& y) override {
        Anota("EXInfoElemento:" + std::to_string(b) + ":" + N(x) + ":" + N(y));
    }
    void EXBuscar(std::string& v, std::int16_t l) override { Anota("EXBuscar:" + v + ":" + std::to_string(l)); }
    void EXCargaPuntoRef(std::int16_t p) override { Anota("EXCargaPuntoRef:" + std::to_string(p)); }
    void IniciarAjuste(bool p) override { Anota(std::string("IniciarAjuste:") + (p ? "1" : "0")); }
    void CalculoAjuste(std::int16_t c, bool i) override {
        Anota("CalculoAjuste:" + std::to_string(c) + ":" + (i ? "1" : "0"));
    }
    void SeleccionaElemento(double x, double y, bool t) override {
        Anota("SeleccionaElemento:" + N(x) + ":" + N(y) + ":" + (t ? "1" : "0"));
    }
    void PuntoDistancia(double x, double y) override { Anota("PuntoDistancia:" + N(x) + ":" + N(y)); }
    void PuntoNuevoElemento(double x, double y, double z) override {
        Anota("PuntoNuevoElemento:" + N(x) + ":" + N(y) + ":" + N(z));
    }
    void PuntoSituacion(double x, double y, double z) override {
        Anota("PuntoSituacion:" + N(x) + ":" + N(y) + ":" + N(z));
    }
    void EXModificarMover(bool p, double x, double y) override {
        Anota(std::string("EXModificarMover:") + (p ? "1" : "0") + ":" + N(x) + ":" + N(y));
    }
    void EXCargaPuntoRef(bool p, std::int16_t r, double x, double y, double z) override {
        Anota(std::string("EXCargaPuntoRef:") + (p ? "1" : "0") + ":" + std::to_string(r) + ":" + N(x) + ":" + N(y) +
              ":" + N(z));
    }
    void EXInsertarLinea(bool p, double x, double y, bool f) override {
        Anota(std::string("EXInsertarLinea:") + (p ? "1" : "0") + ":" + N(x) + ":" + N(y) + ":" + (f ? "1" : "0"));
    }
    void FinDistancia() override { Anota("FinDistancia"); }
    void FinNuevoElemento() override { Anota("FinNuevoElemento"); }
    void FinAsignarXY() override { Anota("FinAsignarXY"); }
};

// A started window on a document: 201 × 101 picture, permanent, drawing.
struct Ventana {
    // Members are built in declaration order. guion and sistema come first, then fuente sets the
    // program folder before doc exists, and v comes last, taking the already built controles.
    // Reordering the members would hand v a Controles that is not yet constructed.
    GuionAvisos guion;
    SistemaDePrueba sistema;
    // The screen pen reads its stroke font from the program folder.
    bool fuente = (sistema->carpetaPrograma = QUIMBREL_BIN, true);
    Documento doc;
    Controles controles;
    Oyente oyente;
    Ejecutores ejecutores;
    MotorZorvi v{controles};

    // The listener and recorders are attached before Form_Load. With iniciar false the engine is
    // loaded but not started, so a test can change settings and then call Inicia.
    explicit Ventana(bool iniciar = true, const std::string& imagenFondo = "") : doc(imagenFondo) {
        v.FijaOyente(&oyente);
        v.FijaEjecutores(&ejecutores);
        v.Form_Load();
        if (iniciar) Inicia();
    }
    void Inicia() {
        // valPermanecer is set before Inicio each time Inicia runs, including when a test calls it
        // late.
        v.valPermanecer(true);
        v.Inicio(&doc.dat, &doc.gm, nullptr, doc.carpeta.Ruta() + "/");
    }
    int Pitidos() { return guion->pitidos; }
    // A line code current and the drawing mode on, as the main window sets them.
    void ModoDibujo(std::int16_t tipo = 201) {
        // The state is read whole, one field is changed and the state is written back, so the
        // other fields keep their current values.
        EstadoVentana e = v.valEstado();
        e.TipoActual = tipo;
        v.valEstado(e);
        v.valModoVisualizar(false);
    }
};

}  // namespace zorvi_prueba
