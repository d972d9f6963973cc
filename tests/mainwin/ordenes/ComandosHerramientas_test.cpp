// The Herramientas menu on a session: each tool window asked of the frame by
// key with its inputs, the calculation runs around their dialog (saved
// first, entry off, filter back, the destination opened), the inheritance
// run's questions and the two surface reports. (The windows themselves, the
// holders until their Final and the real dialogs are in the window's test,
// VentanaPrincipal_Herramientas_test.)
#include "mainwin/ordenes/ComandosHerramientas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

namespace fs = std::filesystem;
using Retenida = MarcoPrincipal::Retenida;

const std::string Pregunta = "No hay cálculo de superficies.\r\n¿ Desea calcular ahora ?";

struct PruebaHerramientas {
    SesionPrueba p;
    explicit PruebaHerramientas(bool archivo = true) : p(archivo) {
        RegistraComandosHerramientas(p.t, p.s, p.marco);
    }
    // A stored surface calculation of one level-1 parcel.
    void ConSuperficies() {
        p.doc.Indicadores() |= IndHaySuperficies;
        p.doc.PonNivel(0, 1, 5, 5, 100);
    }
    std::vector<std::string> Llamadas(const std::string& prefijo) const {
        std::vector<std::string> r;
        for (const auto& l : p.marco.llamadas)
            if (l.rfind(prefijo, 0) == 0) r.push_back(l);
        return r;
    }
};

}  // namespace

TEST(ComandosHerramientas, CadaVentanaConSusPropiedades) {
    PruebaHerramientas h;
    h.p.s.Rutas.PathDatImag = "/datos/imag";
    h.p.s.ModoSoloConsulta = false;
    struct Caso {
        const char* entrada;
        std::string llamada;
        std::function<void(const PropiedadesHerramienta&)> propiedades;
    };
    const Caso casos[] = {
        {"mnuHerramientasTFW_GEO", "LanzaModal:frmVondTFW::Cambio TFW,JGW,SDW,ERS <> GEO",
         [](const PropiedadesHerramienta& q) {
             EXPECT_EQ(q.PathDatImag, "/datos/imag/");  // with its final separator
             EXPECT_FALSE(q.SoloConsulta);
         }},
        {"mnuHerramientasRefOrto", "LanzaModal:frmOrtos:mnuHerramientasRefOrto:Referencias de Ortofotos",
         [](const PropiedadesHerramienta& q) { EXPECT_EQ(q.SoloConsulta, false); }},
        {"mnuHerramientasListasSLV",
         "LanzaModal:frmArchivos:mnuHerramientasListasSLV:Listas de Archivos Gráficos Selvatro (.slv)",
         [](const PropiedadesHerramienta& q) {
             EXPECT_EQ(q.SoloConsulta, false);
             EXPECT_EQ(q.AnularCatastro, false);
         }},
        {"mnuHerramientasTablas",
         "LanzaNoModal:frmTabla:" + std::to_string(int(Retenida::Tablas)) + ":Tablas de transformación de códigos:0",
         [](const PropiedadesHerramienta& q) {
             EXPECT_EQ(q.SemillaTab, "");
             EXPECT_TRUE(q.Inicio);  // it asks for its table once shown
         }},
        {"mnuHerramientasEntLineales",
         "LanzaNoModal:frmElin:" + std::to_string(int(Retenida::EntidadesLineales)) + ":Entidades Lineales:1",
         [&](const PropiedadesHerramienta& q) {
             EXPECT_EQ(q.Dat, h.p.s.Dat.get());
             EXPECT_FALSE(q.Inicio);
         }},
        {"mnuHerramientasInfoAtrs",
         "LanzaNoModal:frmInfoAtrs:" + std::to_string(int(Retenida::InformeAtributos)) + ":Informe de atributos:0",
         [](const PropiedadesHerramienta& q) {
             EXPECT_EQ(q.HayArchivoExterior, true);
             EXPECT_TRUE(q.InformesAtributos);
         }},
    };
    for (const Caso& c : casos) {
        h.p.marco.llamadas.clear();
        h.p.marco.propiedades = {};
        h.p.t.Ejecuta(c.entrada);
        const auto lanzadas = h.Llamadas("Lanza");
        ASSERT_EQ(lanzadas, std::vector<std::string>{c.llamada}) << c.entrada;
        EXPECT_EQ(h.p.marco.propiedades.CopyRight, "Selvatro") << c.entrada;
        c.propiedades(h.p.marco.propiedades);
    }
    // Cortar y pegar ortofotos: a beep alone.
    h.p.marco.llamadas.clear();
    h.p.t.Ejecuta("mnuHerramientasEdOrto");
    EXPECT_EQ(h.p.Pitidos(), 1);
    EXPECT_TRUE(h.p.marco.llamadas.empty());
}

TEST(ComandosHerramientas, SoloConsultaYSinDocumento) {
    // Without a document: no linear-entity document; read-only reaches the lists.
    PruebaHerramientas sin(false);
    sin.p.s.ModoSoloConsulta = true;
    sin.p.t.Ejecuta("mnuHerramientasEntLineales");
    EXPECT_EQ(sin.p.marco.propiedades.Dat, nullptr);
    EXPECT_EQ(sin.p.marco.propiedades.SoloConsulta, true);
    sin.p.t.Ejecuta("mnuHerramientasListasSLV");
    EXPECT_EQ(sin.p.marco.propiedades.SoloConsulta, true);
    // The attribute report and the calculations refuse read-only mode with
    // the message, before anything else.
    PruebaHerramientas h;
    h.p.s.ModoSoloConsulta = true;
    for (const char* e : {"mnuHerramientasInfoAtrs", "mnuHerramientasTpLog", "mnuHerramientasSpfCalculo",
                          "mnuHerramientasSpfHerencia"}) {
        h.p.marco.llamadas.clear();
        h.p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
        h.p.t.Ejecuta(e);
        EXPECT_TRUE(h.p.avisos->Agotado()) << e;
        EXPECT_EQ(h.p.marco.llamadas, std::vector<std::string>{"Puerta:64"}) << e;
    }
}

TEST(ComandosHerramientas, CalculoAlrededorDeSuDialogo) {
    PruebaHerramientas h;
    GraficaGrabada& g = h.p.ConGrafica();
    h.p.Dibujo();
    h.p.doc.Codigo("281", 201).Linea("281", 201, {{0, 0}, {5, 5}});
    ASSERT_TRUE(h.p.s.Dat->Modificado());
    const std::int16_t filtro = h.p.s.Dat->ModoVisualizacion();
    struct Durante {
        bool entrada = true, noDibujar = false, visual = false, modificado = true;
    } durante;
    h.p.marco.alCalcular = [&] {
        durante.entrada = h.p.marco.EntradaActiva("mnuHerramientasTpLog");
        durante.noDibujar = g.motor.valNoDibujar();
        durante.visual = h.p.s.ModoVisualizacion;
        durante.modificado = h.p.s.Dat->Modificado();
        // The dialog's code selection changes the display filter.
        h.p.s.Dat->FijaModoVisualizacion(512);
        return MarcoPrincipal::ResultadoCalculo{.Mostrado = true};
    };
    h.p.t.Ejecuta("mnuHerramientasTpLog");
    EXPECT_FALSE(durante.entrada);
    EXPECT_TRUE(durante.noDibujar);
    EXPECT_TRUE(durante.visual);
    EXPECT_FALSE(durante.modificado);  // saved before the dialog reads the file
    EXPECT_EQ(h.p.marco.propiedades.CopyRight, "Selvatro");
    EXPECT_EQ(h.p.marco.propiedades.DatActual, h.p.s.Dat.get());
    const auto orden = h.Llamadas("");
    const auto pos = [&](const std::string& l) { return std::find(orden.begin(), orden.end(), l) - orden.begin(); };
    EXPECT_LT(pos("Anular"), pos("GuardarArchivoGrafico:1"));
    EXPECT_LT(pos("GuardarArchivoGrafico:1"), pos("EBarMensaje:Cálculo topológico en líneas..."));
    EXPECT_LT(pos("EBarMensaje:Cálculo topológico en líneas..."), pos("DialogoCalculo:frmTpLog"));
    EXPECT_LT(pos("DialogoCalculo:frmTpLog"), pos("ActualizarBotonesFiltro"));
    EXPECT_LT(pos("ActualizarBotonesFiltro"), pos("EBarMensajeDefecto"));
    // Afterwards: the filter back, the entry on, drawing on, a cancel.
    EXPECT_EQ(h.p.s.Dat->ModoVisualizacion(), filtro);
    EXPECT_TRUE(h.p.marco.EntradaActiva("mnuHerramientasTpLog"));
    EXPECT_FALSE(g.motor.valNoDibujar());
    ASSERT_FALSE(g.codigos.empty());
    EXPECT_EQ(g.codigos.back(), NumeroComando(CodigoComando::Cancela));
    EXPECT_EQ(h.p.Pitidos(), 0);

    // No dialog in the program: one beep, the entry back.
    h.p.marco.alCalcular = nullptr;
    h.p.t.Ejecuta("mnuHerramientasTpLog");
    EXPECT_EQ(h.p.Pitidos(), 1);
    EXPECT_TRUE(h.p.marco.EntradaActiva("mnuHerramientasTpLog"));

    // Its entry off (its dialog open): one beep, no dialog.
    h.p.marco.llamadas.clear();
    h.p.marco.ActivaEntrada("mnuHerramientasSpfCalculo", false);
    h.p.t.Ejecuta("mnuHerramientasSpfCalculo");
    EXPECT_EQ(h.p.Pitidos(), 2);
    EXPECT_TRUE(h.Llamadas("DialogoCalculo").empty());
}

TEST(ComandosHerramientas, CalculoTrasUnGuardadoFallidoNoAbreElDialogo) {
    PruebaHerramientas h;
    // The file's folder became a regular file: the save cannot write.
    const std::string bloqueo = h.p.doc.carpeta.Ruta() + "/bloqueo";
    std::ofstream(bloqueo) << "x";
    h.p.s.Dat->FijaNombreArchivo(bloqueo + "/plano.slv");
    h.p.s.Dat->MarcaModificado();
    h.p.t.Ejecuta("mnuHerramientasTpLog");
    EXPECT_TRUE(h.p.marco.Llamo("GuardarArchivoGrafico:1"));
    EXPECT_TRUE(h.Llamadas("DialogoCalculo").empty());
    EXPECT_TRUE(h.p.s.Dat->Modificado());
    EXPECT_TRUE(h.p.marco.EntradaActiva("mnuHerramientasTpLog"));
    EXPECT_EQ(h.p.marco.llamadas.back(), "EBarMensajeDefecto");
}

TEST(ComandosHerramientas, DestinoDelCalculo) {
    PruebaHerramientas h;
    const std::string otro = h.p.doc.carpeta.Ruta() + "/destino.slv";
    std::ofstream(otro) << "x";
    const std::string propio = h.p.s.Dat->NombreArchivo();
    struct Caso {
        bool abrir;
        std::string destino;
        bool abre;
    };
    const Caso casos[] = {
        {false, otro, false},
        {true, h.p.doc.carpeta.Ruta() + "/no existe.slv", false},
        {true, propio, false},
        {true, otro, true},
    };
    for (const Caso& c : casos) {
        h.p.marco.llamadas.clear();
        h.p.marco.alCalcular = [&] {
            return MarcoPrincipal::ResultadoCalculo{.Mostrado = true, .AbrirDestino = c.abrir, .Destino = c.destino};
        };
        h.p.t.Ejecuta("mnuHerramientasTpLog");
        EXPECT_EQ(!h.Llamadas("AbrirArchivoGrafico:" + otro + ":0").empty(), c.abre) << c.destino;
        EXPECT_EQ(h.Llamadas("AbrirArchivoGrafico").size(), c.abre ? 1u : 0u) << c.destino;
    }
    EXPECT_EQ(h.p.Pitidos(), 0);
}

TEST(ComandosHerramientas, HerenciaSinCalculoYDesfasado) {
    PruebaHerramientas h;
    // No: nothing else.
    h.p.avisos->EsperaMensaje(Pregunta, vbNo);
    h.p.t.Ejecuta("mnuHerramientasSpfHerencia");
    EXPECT_TRUE(h.p.avisos->Agotado());
    EXPECT_TRUE(h.Llamadas("DialogoCalculo").empty());
    // Yes, and the area run stores nothing: its reports offered again, then
    // the notice, and no inheritance dialog.
    h.p.marco.alCalcular = [] { return MarcoPrincipal::ResultadoCalculo{.Mostrado = true}; };
    h.p.avisos->EsperaMensaje(Pregunta, vbYes)
        .EsperaMensaje(Pregunta, vbNo)
        .EsperaMensaje(Pregunta, vbNo)
        .EsperaMensaje("¡ No hay cálculo de superficies !");
    h.p.t.Ejecuta("mnuHerramientasSpfHerencia");
    ASSERT_TRUE(h.p.avisos->Agotado());
    EXPECT_EQ(h.Llamadas("DialogoCalculo"), std::vector<std::string>{"DialogoCalculo:frmSpf"});
    EXPECT_EQ(h.p.avisos->mostrados[4], "Cálculo de errores de herencia|¡ No hay cálculo de superficies !");
    // A calculation changed afterwards: the warning, then the dialog.
    h.ConSuperficies();
    h.p.s.Dat->MarcaSuperficiesDesfasadas();
    h.p.marco.llamadas.clear();
    h.p.avisos->EsperaMensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !");
    h.p.t.Ejecuta("mnuHerramientasSpfHerencia");
    EXPECT_TRUE(h.p.avisos->Agotado());
    EXPECT_EQ(h.Llamadas("DialogoCalculo"), std::vector<std::string>{"DialogoCalculo:frmHerencia"});
}

TEST(ComandosHerramientas, InformesDeSuperficies) {
    {
        // Without a file: the mark and the button cleared, nothing else.
        PruebaHerramientas sin(false);
        sin.p.marco.MarcaEntrada("mnuHerramientasSpfSelvatro", true);
        sin.p.t.EjecutaClave("InfoSpf");
        EXPECT_FALSE(sin.p.marco.EntradaMarcada("mnuHerramientasSpfSelvatro"));
        EXPECT_FALSE(sin.p.marco.BotonMarcado(3, "InfoSpf"));
        sin.p.t.Ejecuta("mnuHerramientasSpfInfoTop");
        EXPECT_TRUE(sin.p.avisos->mostrados.empty());
    }
    PruebaHerramientas h;
    GraficaGrabada& g = h.p.ConGrafica();
    // No calculation stored: the question, titled by the report.
    h.p.avisos->EsperaMensaje(Pregunta, vbNo).EsperaMensaje(Pregunta, vbNo);
    h.p.t.Ejecuta("mnuHerramientasSpfSelvatro");
    h.p.t.Ejecuta("mnuHerramientasSpfInfoTop");
    EXPECT_EQ(h.p.avisos->mostrados[0], "Informe Gráfico de Superficies|" + Pregunta);
    EXPECT_EQ(h.p.avisos->mostrados[1], "Informe Topológico de Superficies|" + Pregunta);
    EXPECT_FALSE(h.p.marco.BotonMarcado(3, "InfoSpf"));

    h.ConSuperficies();
    // On: the settings window gets the window's drawing state and the
    // levels, and what the user chose comes back into the state.
    EstadoVentana e = g.motor.valEstado();
    e.SupNivel = -1;
    e.SupGrosor = 2;
    e.SupOpcion = true;
    e.SoloSuperficies = false;
    g.motor.valEstado(e);
    AjustesInformeSuperficies visto;
    h.p.marco.alAjustar = [&](AjustesInformeSuperficies& a) {
        visto = a;
        a.Nivel = 1;
        a.Grosor = 4;
        a.Opcion = false;
        a.SoloSuperficies = true;
    };
    h.p.t.Ejecuta("mnuHerramientasSpfSelvatro");
    EXPECT_TRUE(h.p.marco.Llamo("AjustaInformeSuperficies:Parámetros del Informe Gráfico de Superficies."));
    EXPECT_EQ(h.p.marco.propiedades.CopyRight, "Selvatro");
    EXPECT_EQ(visto.Nivel, -1);
    EXPECT_EQ(visto.Grosor, 2);
    EXPECT_TRUE(visto.Opcion);
    EXPECT_FALSE(visto.SoloSuperficies);
    EXPECT_EQ(visto.NumNiveles, 1);
    EXPECT_EQ(visto.Niveles.at(0), 1);
    e = g.motor.valEstado();
    EXPECT_TRUE(e.SupVisibles);
    EXPECT_EQ(e.SupNivel, 1);
    EXPECT_EQ(e.SupGrosor, 4);
    EXPECT_FALSE(e.SupOpcion);
    EXPECT_TRUE(e.SoloSuperficies);
    EXPECT_TRUE(h.p.marco.EntradaMarcada("mnuHerramientasSpfSelvatro"));
    EXPECT_TRUE(h.p.marco.BotonMarcado(3, "InfoSpf"));
    // Off: no settings window, the state without the report.
    h.p.marco.llamadas.clear();
    h.p.t.Ejecuta("mnuHerramientasSpfSelvatro");
    EXPECT_TRUE(h.Llamadas("AjustaInformeSuperficies").empty());
    EXPECT_FALSE(g.motor.valEstado().SupVisibles);
    EXPECT_FALSE(h.p.marco.BotonMarcado(3, "InfoSpf"));
    // The topological report in the text window, from its first line.
    h.p.t.Ejecuta("mnuHerramientasSpfInfoTop");
    EXPECT_EQ(h.p.marco.texto, h.p.s.Dat->InformeSuperficies());
    EXPECT_TRUE(h.p.marco.Llamo("TextInicio"));
    EXPECT_TRUE(h.p.avisos->Agotado());
}
